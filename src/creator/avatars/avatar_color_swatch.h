#pragma once

#include "creator/features/feature_categories.h"
#include "engine/math/color.h"
#include "engine/scene/asset.h"

namespace kivo {

/// A range of colours in the creator's palette.
class AvatarColorSwatch : public Asset {
 public:
  /// Stored in the avatar file: never change or reuse one.
  int ID = 0;
  AvatarColorCategory Category = AvatarColorCategory::None;
  Color ColorA;
  Color ColorB;
};

/// A swatch and a place between its two colours.
struct AvatarColorSelection {
  Ref<AvatarColorSwatch> ColorSwatch;
  float LerpAmount = 0;

  Ref<AvatarColorSwatch> GetSwatch() const { return ColorSwatch; }
  Color GetColor() const { return Lerp(ColorSwatch->ColorA, ColorSwatch->ColorB, LerpAmount); }
};

}  // namespace kivo
