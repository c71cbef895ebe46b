#pragma once

#include "engine/graphics/gl/name.h"
#include <vector>

#include "engine/graphics/pixel_box.h"

namespace kivo {
struct Image;
}

namespace kivo::gl {

/// An anti-aliased picture to draw into, with depth and stencil, and the plain texture that it resolves to.
class RenderTarget {
 public:
  /// Makes it the one that is drawn into, at this size. A new size loses the picture. With a box, only that part of
  /// the picture is to be resolved anew.
  void Bind(int width, int height, const PixelBox* within = nullptr);

  /// Whether it was ever bound, and so holds a picture.
  bool Exists() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// The texture with all that was drawn so far.
  unsigned ResolvedTexture();
  Image Read();

  /// Shows the picture in the window, with its lower left corner at this pixel and black all around.
  void CopyToWindow(int x, int y);

  void Release();

 private:
  void Allocate();
  void Resolve();

  int width_ = 0;
  int height_ = 0;
  int wanted_samples_ = 0;
  /// What was drawn since the last resolve, box by box: the software driver's scissor lets a row of samples beside a
  /// box change too, and those are drawn anew before any resolve shows them.
  std::vector<PixelBox> unresolved_;
  Name samples_{Kind::Framebuffer};
  Name sample_colors_{Kind::Renderbuffer};
  Name sample_depths_{Kind::Renderbuffer};
  Name plain_{Kind::Framebuffer};
  Name texture_{Kind::Texture};
};

}  // namespace kivo::gl
