/*
 * Generates a GL object of the stored kind on the first Get and deletes it in Release while a
 * context exists. Zero stands for no object, so Get after Release generates a new one.
 */
#include "engine/graphics/gl/name.h"

#include <GLES3/gl3.h>

#include "engine/graphics/gl/context.h"

namespace kivo::gl {

unsigned Name::Get() {
  if (name_ != 0) return name_;
  EnsureContext();
  switch (kind_) {
    case Kind::Buffer: glGenBuffers(1, &name_); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
    case Kind::Texture: glGenTextures(1, &name_); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
  }
  return name_;
}

void Name::Release() {
  if (name_ != 0 && HasContext()) {
    switch (kind_) {
      case Kind::Buffer: glDeleteBuffers(1, &name_); break;
      case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
      case Kind::Texture: glDeleteTextures(1, &name_); break;
      case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
      case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
    }
  }
  // Cleared even without a context, so Exists turns false and a second Release does nothing.
  name_ = 0;
}

}  // namespace kivo::gl
