#pragma once

#include <span>

#include "engine/base/list.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/image.h"

namespace kivo {

/// The picture of the whole screen: every enabled camera, and then the overlays. It needs no window.
class Display {
 public:
  /// Samples for each pixel, as far as the driver allows.
  static inline int AntiAliasing = 4;

  /// Draws the scene as it stands, without taking a step, at the screen's size. Opaque.
  static Image Screenshot();
  /// Whether the picture being drawn is a screenshot.
  static bool TakingScreenshot();
  /// The picture as the last step left it, without drawing. Opaque.
  static Image Shown();

  /// The window shows the screen at its own resolution, whatever the logical size.
  static void SetPixelSize(int width, int height);
  /// The size of the screen's picture: the window's, or else the screen's.
  static std::pair<int, int> PictureSize();
  /// Copies the last picture into the window, with its lower left corner at this pixel: only what changed, when the
  /// window keeps what it was given that many copies ago (1 or 2; 0 copies the whole picture).
  static void Present(int x, int y, int kept_frames = 0);
  /// Turns the samples of the last picture into the plain picture that `Present` shows, as it would.
  static void Resolve();

  /// The draw phase of a step: culling and the draw callbacks, and with `paint` the picture. The picture is drawn
  /// again only where it changed, and not at all when nothing did.
  static void Draw(bool paint);
  /// Whether the last draw phase changed the picture, so that the window must be given it.
  static bool HasNewPicture();
  /// How many pictures were drawn since the start, whole or in part.
  static int64_t PicturesDrawn();
  /// How many pixels those pictures drew, counting each box drawn again once.
  static int64_t PixelsDrawn();
  /// For checking: each picture drawn in part is drawn whole too, beside it, and every pixel in which the two differ
  /// is counted.
  static inline bool CheckPartsAgainstWhole = false;
  static int64_t PixelsDrawnWrong();
  /// Pictures of a moving camera shown from its still tiles differ from the same drawn whole only where the edges of a
  /// still thing and of one drawn over the tiles share a pixel. With `CheckPartsAgainstWhole`, each such picture is
  /// drawn whole beside it too, and this tells how they differed.
  struct TileNoise {
    int64_t pictures = 0;
    int64_t pixels = 0;
    int64_t differing = 0;
    int largest = 0;
    /// Of all channels, the sum of the squared differences.
    double squares = 0;
  };
  static const TileNoise& TileNoiseSeen();
  /// Whether the picture is being drawn for that check, without tiles.
  static bool DrawingCheck();
  /// Has the next picture drawn whole.
  static void DrawWhole();
  /// Makes the screen's picture the one that is drawn into, only within the box when one is given.
  static void BindScreen(const PixelBox* within = nullptr);
  /// The same for boxes drawn all at once, which alone are shown; false, binding nothing, where the screen holds no
  /// picture of its size.
  static bool BindScreen(std::span<const PixelBox> boxes);

  /// Where two pictures differ, given the pieces that each was drawn from in order: a few boxes that hold every pixel
  /// whose pieces differ.
  static List<PixelBox> Changes(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after);
  /// The same into `boxes`, which keeps its room; boxes to be drawn `over_tiles` cost less, and are joined less. Boxes
  /// `apart` may overlap, as each is drawn whole by itself: two join only where their union is no larger than both.
  static void Changes(const std::vector<DrawnPiece>& before, const std::vector<DrawnPiece>& after,
                      List<PixelBox>& boxes, bool over_tiles = false, bool apart = false);
};

}  // namespace kivo
