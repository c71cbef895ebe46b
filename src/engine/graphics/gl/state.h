#pragma once

#include <GLES3/gl3.h>

namespace kivo::gl {

/// One integer of GL's state, such as a binding or a limit.
inline int Integer(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

}  // namespace kivo::gl
