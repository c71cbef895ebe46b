#pragma once

#include <cstdint>

namespace kivo {

/// A new number for every change of what pictures are drawn from (a mesh, a texture), unique across all of them, so
/// that one made where another was freed never passes for the old one. Drawing on the main thread only.
inline uint64_t NewDrawStamp() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace kivo
