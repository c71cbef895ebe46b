#pragma once

#include "engine/graphics/image.h"

namespace kivo {

/// The picture of the whole screen: every enabled camera, and then the overlays. It needs no window.
class Display {
 public:
  /// Samples for each pixel, as far as the driver allows.
  static inline int AntiAliasing = 4;

  /// Draws the scene as it stands, without taking a step, at the screen's size. Opaque.
  static Image Screenshot();

  /// The window shows the screen at its own resolution, whatever the logical size.
  static void SetPixelSize(int width, int height);
  /// Copies the last picture into the window, with its lower left corner at this pixel.
  static void Present(int x, int y);
  /// Turns the samples of the last picture into the plain picture that `Present` shows, as it would.
  static void Resolve();

  /// The draw phase of a step: culling and the draw callbacks, and with `paint` the picture.
  static void Draw(bool paint);
  /// Makes the screen's picture the one that is drawn into.
  static void BindScreen();
};

}  // namespace kivo
