#pragma once

#include "engine/math/geometry.h"

namespace kivo {

/// The logical screen that the game sees, in pixels from the bottom left.
class Screen {
 public:
  static constexpr float kMinAspect = 4.0f / 3;
  static constexpr float kMaxAspect = 2.17f;

  static int Width();
  static int Height();
  static Vector2 Size() { return Vector2(Width(), Height()); }
  static float Aspect() { return Size().x / Size().y; }
  static float Dpi();
  /// The part that no notch or rounded corner hides.
  static Rect SafeArea();

  /// Takes effect at once: for start-up and tests. A size outside the allowed aspects is cut down to fit.
  static void SetSize(int width, int height);
  /// Scenes lay themselves out once, so a resized window only counts from the next scene on.
  static void RequestSize(int width, int height);
  /// Called between two scenes.
  static void ApplyRequestedSize();
  static void SetDpi(float dpi);
  static void SetSafeInsets(float left, float bottom, float right, float top);

  /// Where the screen is shown, as large as fits and centred, in a window of that size.
  static Rect Letterbox(Vector2 window_size);
  /// From a window position counted from the top left.
  static Vector2 FromWindow(Vector2 position, Vector2 window_size);
};

}  // namespace kivo
