#include "engine/graphics/gl/warm_up.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <tuple>

#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/name.h"
#include "engine/graphics/gl/state.h"

namespace kivo::gl {
namespace {

/// Copies a picture with samples, of the given size, into textures of the same size: its colour, and with
/// `with_depth` its depth and stencil as well, as the still tiles are copied.
void Copy(int width, int height, int samples, bool with_depth) {
  Name sampled{Kind::Framebuffer};
  Name colours{Kind::Renderbuffer};
  Name depths{Kind::Renderbuffer};
  Name plain{Kind::Framebuffer};
  Name colour_texture{Kind::Texture};
  Name depth_texture{Kind::Texture};

  glBindFramebuffer(GL_FRAMEBUFFER, sampled.Get());
  for (auto [buffer, format, attachment] : {std::tuple{&colours, GL_RGBA8, GL_COLOR_ATTACHMENT0},
                                            std::tuple{&depths, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT}}) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer->Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer->Get());
  }

  glBindFramebuffer(GL_FRAMEBUFFER, plain.Get());
  glBindTexture(GL_TEXTURE_2D, colour_texture.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_texture.Get(), 0);
  if (with_depth) {
    glBindTexture(GL_TEXTURE_2D, depth_texture.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_texture.Get(), 0);
  }

  glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.Get());
  // Nothing of this is needed for drawing: a driver that cannot make such a picture is left without an error.
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
      glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return;
  const GLbitfield copied = GL_COLOR_BUFFER_BIT | (with_depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, copied, GL_NEAREST);
}

}  // namespace

void WarmUpCopies(int screen_height, int samples) {
  if (!HasContext()) return;
  const int drawing_into = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
  const int reading_from = Integer(GL_READ_FRAMEBUFFER_BINDING);
  const int renderbuffer = Integer(GL_RENDERBUFFER_BINDING);
  const int texture = Integer(GL_TEXTURE_BINDING_2D);
  const bool clipping = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);

  samples = std::min(samples, Integer(GL_MAX_SAMPLES));
  // Only whether a side is a power of two counts, so the smallest sides of each kind do.
  constexpr int kPowerOfTwo = 2;
  constexpr int kOther = 3;
  const int tile_height = std::has_single_bit(static_cast<unsigned>(std::max(screen_height, 1))) ? kPowerOfTwo : kOther;
  Copy(kPowerOfTwo, tile_height, samples, true);
  Copy(kPowerOfTwo, kPowerOfTwo, samples, false);

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawing_into);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, reading_from);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (clipping) glEnable(GL_SCISSOR_TEST);
}

}  // namespace kivo::gl
