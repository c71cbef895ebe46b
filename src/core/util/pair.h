#pragma once

#include <functional>

namespace kivo {

/// Two values of one type, compared and hashed together.
template <class T>
struct Pair {
  T First{};
  T Second{};

  bool operator==(const Pair&) const = default;
};

}  // namespace kivo

template <class T>
struct std::hash<kivo::Pair<T>> {
  std::size_t operator()(const kivo::Pair<T>& pair) const {
    return std::hash<T>()(pair.First) * 397 ^ std::hash<T>()(pair.Second);
  }
};
