#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/math/vector.h"

namespace kivo {

/// A small sequence of random numbers (PCG) that is the same on every machine for one seed.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0);

  uint32_t NextBits();
  /// In [0, 1].
  float Value();
  /// Whole numbers exclude `to`, and an empty range gives `from`. Floats include both ends.
  template <Arithmetic A, Arithmetic B>
  auto Range(A from, B to) {
    if constexpr (std::integral<A> && std::integral<B>) {
      return IntRange(static_cast<int>(from), static_cast<int>(to));
    } else {
      return FloatRange(static_cast<float>(from), static_cast<float>(to));
    }
  }

 private:
  int IntRange(int from, int to);
  float FloatRange(float from, float to);

  uint64_t state_;
};

/// The game's shared source of chance. It differs from run to run unless seeded.
class Random {
 public:
  static void Seed(uint64_t seed);
  /// The seed of a generator of one's own, from this run's seed and a name, drawing nothing from the shared source:
  /// what draws from such a generator never moves the shared source, and differs from run to run unless seeded.
  static uint64_t SeedFor(std::string_view name);
  /// Copy it, and assign it back later, to keep a seeded stretch from disturbing the rest.
  static RandomGenerator& Generator();

  /// In [0, 1].
  static float Value() { return Generator().Value(); }
  /// Whole numbers exclude `to`, and an empty range gives `from`. Floats include both ends.
  static auto Range(Arithmetic auto from, Arithmetic auto to) { return Generator().Range(from, to); }
  static bool Chance(float probability) { return probability >= 1 || Value() < probability; }
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();

  /// One of the items; raises when there are none.
  static decltype(auto) Pick(auto&& items) {
    if (std::size(items) == 0) throw std::out_of_range("Nothing to pick from");
    return *std::next(std::begin(items), Range(0, std::size(items)));
  }

  static void Shuffle(auto& items) {
    const auto first = std::begin(items);
    for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) {
      std::ranges::iter_swap(first + i, first + Range(0, i + 1));
    }
  }
};

/// While it lives, the shared source is a generator of its own, seeded as given, so that what it draws is the same
/// every time for one seed; afterwards the shared source goes on where it was.
class OwnChance {
 public:
  explicit OwnChance(uint64_t seed) : saved_(Random::Generator()) { Random::Generator() = RandomGenerator(seed); }
  ~OwnChance() { Random::Generator() = saved_; }
  OwnChance(const OwnChance&) = delete;
  OwnChance& operator=(const OwnChance&) = delete;

 private:
  RandomGenerator saved_;
};

}  // namespace kivo
