#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace kivo {
struct DrawCall;
}

namespace kivo::gl {

struct Program;

/// Turns a run of draw calls into GL calls, sending only the state that differs from the call before.
class Painter {
 public:
  enum class Depth { Tested, Ignored };

  Painter(const Matrix4& world_to_clip, Depth depth) : world_to_clip_(world_to_clip), depth_(depth) {}

  void Draw(const DrawCall& call);

  /// Clears depth and stencil of the bound target, and its colour when one is given.
  static void Clear(std::optional<Color> color);

 private:
  struct State {
    bool blends = false;
    bool adds = false;
    bool colors = false;
    bool tests_depth = false;
    bool writes_depth = false;
    bool reads_stencil = false;
    bool writes_stencil = false;
    int stencil_value = 0;
    int stencil_mask = 0;

    bool operator==(const State&) const = default;
  };

  State StateFor(const DrawCall& call, bool translucent) const;
  void Apply(const State& state);
  void SendValues(const DrawCall& call);

  Matrix4 world_to_clip_;
  Depth depth_;
  Program* program_ = nullptr;
  std::optional<State> state_;
};

}  // namespace kivo::gl
