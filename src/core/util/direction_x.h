#pragma once

namespace kivo {

enum class DirectionX { None, Left, Right, Both };

/// Left and right change places when mirrored.
constexpr DirectionX Mirrored(DirectionX side, bool mirrored) {
  if (!mirrored || side == DirectionX::None || side == DirectionX::Both) return side;
  return side == DirectionX::Left ? DirectionX::Right : DirectionX::Left;
}

}  // namespace kivo
