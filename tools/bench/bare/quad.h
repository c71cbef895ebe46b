#pragma once
// The empty frame F, which both the bare program and the bench draw, so that the two measure the same work: a picture
// with samples, depth and stencil like the game's screen, cleared, one quad over all of it, and resolved into the plain
// picture that a window shows. A shown frame is always resolved, so F is too. Needs nothing but OpenGL ES.
#include <GLES3/gl3.h>

#include <algorithm>

namespace bare {

constexpr int kSamples = 4;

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

class EmptyFrame {
 public:
  /// Needs a current context. `Ready` tells whether the driver could make it.
  EmptyFrame(int width, int height) : width_(width), height_(height) {
    program_ = glCreateProgram();
    glAttachShader(program_, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program_);
    glGenVertexArrays(1, &vertex_array_);

    int most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glGenRenderbuffers(2, buffers_);
    glGenFramebuffers(1, &samples_);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    const GLenum formats[] = {GL_RGBA8, GL_DEPTH24_STENCIL8};
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    for (int i = 0; i < 2; ++i) {
      glBindRenderbuffer(GL_RENDERBUFFER, buffers_[i]);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(kSamples, most), formats[i], width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, buffers_[i]);
    }
    ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &plain_);
    glBindFramebuffer(GL_FRAMEBUFFER, plain_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    int linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    ready_ = ready_ && linked && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  EmptyFrame(const EmptyFrame&) = delete;
  EmptyFrame& operator=(const EmptyFrame&) = delete;

  bool Ready() const { return ready_; }

  /// The whole frame, without waiting for the driver.
  void Draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(program_);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  /// Copies the resolved picture into the window's own framebuffer, black around it, as the game shows its screen.
  void Show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

 private:
  int width_;
  int height_;
  bool ready_ = false;
  unsigned program_ = 0;
  unsigned vertex_array_ = 0;
  unsigned buffers_[2] = {};
  unsigned samples_ = 0;
  unsigned plain_ = 0;
  unsigned texture_ = 0;
};

}  // namespace bare
