#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace kivo {

/// The screen shapes that a view can be given a size and place for.
enum class KivoAspectRatio : uint8_t { None, iPhone16x9, iPad4x3, iPhoneX812x375 };

/// A view's size and place on one screen shape; views between two shapes blend them.
struct KivoAspectOverride {
  KivoAspectRatio aspectRatio = KivoAspectRatio::None;
  Vector2 size;
  Vector2 uiPosition;
};

/// The aspect ratios as numbers, and the one of the screen.
class KivoAspectRatioExtensions {
 public:
  /// Width over height; raises for None.
  static float FloatValue(KivoAspectRatio ratio);
  /// The shape of the main camera's view, or None with one warning for each new aspect that matches none.
  static KivoAspectRatio GetCurrentAspectRatio();

 private:
  static inline float _previousFailedAspectRatio = 0;
};

}  // namespace kivo
