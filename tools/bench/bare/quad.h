#pragma once
// The quad that both the bare program and the bench's empty frame draw over the whole picture, from the vertex numbers
// alone, so that the two measure the same work. Needs nothing but OpenGL ES.
#include <GLES3/gl3.h>

namespace bare {

constexpr const char* kVertexShader = R"(#version 300 es
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.9, 0.8, 0.6, 1.0); })";

inline unsigned Compile(unsigned kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace bare
