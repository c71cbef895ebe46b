#pragma once

#include <functional>
#include <span>
#include <vector>
#include "engine/graphics/gl/name.h"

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
  /// Makes it the one that is drawn into, where only these boxes are to be resolved anew, drawn all at once: what is
  /// drawn beside them is never shown. False, binding nothing, where it holds no picture of this size.
  bool BindBoxes(int width, int height, std::span<const PixelBox> boxes);

  /// Whether it was ever bound, and so holds a picture.
  bool Exists() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// The texture with all that was drawn so far.
  unsigned ResolvedTexture();
  Image Read();

  /// Shows the picture in the window, with its lower left corner at this pixel and black all around. When the window
  /// keeps what it was given `kept_frames` copies ago (1 or 2; 0 when it keeps nothing), only what changed since is
  /// copied.
  void CopyToWindow(int x, int y, int kept_frames = 0);

  /// Lets `paste` copy pixels straight into the plain picture, whose framebuffer it is given bound for drawing; what
  /// was drawn with samples before is resolved first. The window is then given the whole picture.
  void Paste(const std::function<void(unsigned plain)>& paste);

  void Release();

 private:
  void Allocate();
  void Resolve();

  int width_ = 0;
  int height_ = 0;
  int wanted_samples_ = 0;
  /// What was drawn since the last resolve, box by box: the software driver's scissor lets a row of samples beside a
  /// box change too, and those are drawn anew before any resolve shows them, or resolved before they change.
  std::vector<PixelBox> unresolved_;
  /// What was resolved since the last copy into the window, and in the copy before.
  std::vector<PixelBox> unshown_;
  std::vector<PixelBox> shown_last_;
  /// Where the last copy went, and how large it was.
  PixelBox copied_to_;
  Name samples_{Kind::Framebuffer};
  Name sample_colors_{Kind::Renderbuffer};
  Name sample_depths_{Kind::Renderbuffer};
  Name plain_{Kind::Framebuffer};
  Name texture_{Kind::Texture};
};

}  // namespace kivo::gl
