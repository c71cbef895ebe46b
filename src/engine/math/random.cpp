/*
 * Draws repeatable random numbers and shapes them into ranges, circles and spheres. Every draw
 * goes through NextBits, which moves the state on by one step. Random shares one generator, built
 * on first use from the run's seed; SeedFor reads that seed without drawing.
 */
#include "engine/math/random.h"

#include <bit>
#include <random>

namespace kivo {

RandomGenerator::RandomGenerator(uint64_t seed) : state_(seed) {
  // Neighbouring seeds would otherwise begin alike.
  NextBits();
  NextBits();
}

uint32_t RandomGenerator::NextBits() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  return std::rotr(static_cast<uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

float RandomGenerator::Value() {
  // A float holds 24-bit whole numbers exactly, so both 0 and 1 can come up.
  constexpr uint32_t kSteps = (1 << 24) - 1;
  return static_cast<float>(NextBits() & kSteps) / kSteps;
}

int RandomGenerator::IntRange(int from, int to) {
  // 64 bits, since the span of two ints can overflow an int.
  const int64_t span = int64_t{to} - from;
  // Scales 32 random bits to 0 up to span - 1. From 5 to 2 the steps are 0 to 2, giving 5, 4 or 3.
  const auto step = static_cast<int64_t>(NextBits() * static_cast<uint64_t>(Abs(span)) >> 32);
  return static_cast<int>(span < 0 ? from - step : from + step);
}

float RandomGenerator::FloatRange(float from, float to) {
  return Clamp(LerpUnclamped(from, to, Value()), Min(from, to), Max(from, to));
}

namespace {

uint64_t& RunSeed() {
  static uint64_t seed = std::random_device{}();
  return seed;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  RunSeed() = seed;
  Generator() = RandomGenerator(seed);
}

uint64_t Random::SeedFor(std::string_view name) {
  // FNV-1a over the name, from the run's seed.
  uint64_t hash = 14695981039346656037ULL ^ RunSeed();
  // The cast gives the same hash whether char is signed or not.
  for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ULL;
  return hash;
}

RandomGenerator& Random::Generator() {
  static RandomGenerator generator(RunSeed());
  return generator;
}

Vector2 Random::InsideUnitCircle() {
  // Area grows with the radius squared: a quarter of the points belong within radius 0.5, and
  // sqrt(0.25) is 0.5.
  const float radius = std::sqrt(Value());
  return Rotated({radius, 0}, Range(0.0f, 360.0f));
}

Vector3 Random::OnUnitSphere() {
  // Bands of equal height on a sphere have equal area, so an even z spreads points evenly.
  const float z = Range(-1.0f, 1.0f);
  return {Rotated({std::sqrt(1 - z * z), 0}, Range(0.0f, 360.0f)), z};
}

Vector3 Random::InsideUnitSphere() {
  const float radius = std::cbrt(Value());
  return OnUnitSphere() * radius;
}

}  // namespace kivo
