#pragma once

#include <algorithm>

namespace kivo {

/// Whole pixels of a picture, counted from its bottom left; the right and top edges are outside.
struct PixelBox {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  static constexpr PixelBox Whole(int width, int height) { return {0, 0, width, height}; }

  constexpr bool IsEmpty() const { return right <= left || top <= bottom; }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return top - bottom; }
  constexpr long Area() const { return IsEmpty() ? 0 : static_cast<long>(Width()) * Height(); }
  constexpr bool Overlaps(const PixelBox& other) const {
    return !IsEmpty() && !other.IsEmpty() && left < other.right && other.left < right && bottom < other.top &&
           other.bottom < top;
  }
  constexpr bool Contains(int x, int y) const { return left <= x && x < right && bottom <= y && y < top; }
  /// The smallest box that holds both; an empty one adds nothing.
  constexpr PixelBox With(const PixelBox& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
  }
  /// The part that lies in both; empty where they do not meet.
  constexpr PixelBox Meet(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
  }
  constexpr bool operator==(const PixelBox&) const = default;
};

}  // namespace kivo
