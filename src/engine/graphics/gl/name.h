#pragma once

namespace kivo::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

/// Owns one GL object, which it makes when it is first asked for. A copy starts without one.
class Name {
 public:
  explicit Name(Kind kind) : kind_(kind) {}
  Name(const Name& other) : kind_(other.kind_) {}
  Name& operator=(const Name&) = delete;
  ~Name() { Release(); }

  unsigned Get();
  bool Exists() const { return name_ != 0; }
  void Release();

 private:
  Kind kind_;
  unsigned name_ = 0;
};

}  // namespace kivo::gl
