#include "engine/graphics/gl/render_target.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/image.h"

#include "engine/graphics/display.h"

namespace kivo::gl {

void RenderTarget::Bind(int width, int height, const PixelBox* within) {
  const bool allocated = width != width_ || height != height_ || wanted_samples_ != Display::AntiAliasing;
  if (allocated) {
    wanted_samples_ = Display::AntiAliasing;
    width_ = width;
    height_ = height;
    Allocate();
  }
  const PixelBox whole = PixelBox::Whole(width, height);
  if (!within || allocated) {
    unresolved_.assign(1, whole);
  } else if (!within->IsEmpty()) {
    // The software driver's scissor lets the samples of the pixels just left of a box and just below it change too.
    // What was drawn there and is still to be resolved (a picture drawn whole that nothing showed yet, or a box drawn
    // before in this picture) is resolved first, so that those samples reach no resolve until they are drawn anew.
    // Each camera binds the box again as it draws into it.
    const PixelBox beside{within->left - 1, within->bottom - 1, within->right, within->top};
    if (std::ranges::any_of(unresolved_,
                            [&](const PixelBox& area) { return area != *within && area.Overlaps(beside); })) {
      Resolve();
    }
    if (std::ranges::find(unresolved_, *within) == unresolved_.end()) unresolved_.push_back(*within);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, samples_.Get());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
}

bool RenderTarget::BindBoxes(int width, int height, std::span<const PixelBox> boxes) {
  if (width != width_ || height != height_ || wanted_samples_ != Display::AntiAliasing) return false;
  // What is drawn for the boxes may reach beside them, where what was drawn before and waits for its resolve lies.
  Resolve();
  unresolved_.assign(boxes.begin(), boxes.end());
  glBindFramebuffer(GL_FRAMEBUFFER, samples_.Get());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void RenderTarget::Allocate() {
  glBindTexture(GL_TEXTURE_2D, texture_.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_FRAMEBUFFER, plain_.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Get(), 0);

  const int samples = std::min(wanted_samples_, Integer(GL_MAX_SAMPLES));
  const auto attach = [&](Name& buffer, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
  };
  glBindFramebuffer(GL_FRAMEBUFFER, samples_.Get());
  attach(sample_colors_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  attach(sample_depths_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    const std::string message = fmt::format("OpenGL cannot draw into a picture of {}x{}", width_, height_);
    Release();
    throw Error(message);
  }
}

void RenderTarget::Resolve() {
  if (unresolved_.empty()) return;
  // A material may ask for this picture in the middle of drawing another.
  const int drawing_into = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
  const bool clipping = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_.Get());
  for (const PixelBox& area : unresolved_) {
    glBlitFramebuffer(area.left, area.bottom, area.right, area.top, area.left, area.bottom, area.right, area.top,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  unshown_.insert(unshown_.end(), unresolved_.begin(), unresolved_.end());
  unresolved_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, drawing_into);
  if (clipping) glEnable(GL_SCISSOR_TEST);
}

unsigned RenderTarget::ResolvedTexture() {
  Resolve();
  return texture_.Get();
}

Image RenderTarget::Read() {
  Image image(width_, height_);
  if (!Exists()) return image;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_.Get());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  return image;
}

void RenderTarget::CopyToWindow(int x, int y, int kept_frames) {
  if (!Exists()) return;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const PixelBox whole = PixelBox::Whole(width_, height_);
  const PixelBox to{x, y, x + width_, y + height_};
  // Copying the whole picture costs a software driver more than drawing a small change.
  std::vector<PixelBox> changed = unshown_;
  if (kept_frames == 2) changed.insert(changed.end(), shown_last_.begin(), shown_last_.end());
  shown_last_ = std::exchange(unshown_, {});
  if (kept_frames < 1 || kept_frames > 2 || to != std::exchange(copied_to_, to) ||
      std::ranges::find(changed, whole) != changed.end()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    changed.assign(1, whole);
  }
  for (const PixelBox& area : changed) {
    glBlitFramebuffer(area.left, area.bottom, area.right, area.top, x + area.left, y + area.bottom, x + area.right,
                      y + area.top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

void RenderTarget::Paste(const std::function<void(unsigned plain)>& paste) {
  if (!Exists()) return;
  Resolve();
  const int drawing_into = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_.Get());
  paste(plain_.Get());
  glBindFramebuffer(GL_FRAMEBUFFER, drawing_into);
  unshown_.push_back(PixelBox::Whole(width_, height_));
}

void RenderTarget::Release() {
  for (Name* name : {&samples_, &sample_colors_, &sample_depths_, &plain_, &texture_}) name->Release();
  width_ = height_ = 0;
  unresolved_.clear();
  unshown_.clear();
  shown_last_.clear();
  copied_to_ = {};
}

}  // namespace kivo::gl
