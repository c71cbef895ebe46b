/*
 * Reads and writes the settings that may differ from particle to particle, and picks a value from
 * them at emission. A number or colour is a lone value when fixed and a list of two when it is a
 * range; a choice of colours and a set of bursts are maps. Each FromNode overwrites its target
 * only after the whole node has been read.
 */
#include "engine/particles/particle_values.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/data/node.h"
#include "engine/math/random.h"

namespace kivo {

namespace {

Color ReadColor(const Node& node) {
  const std::optional<Color> color = Color::FromHex(node.Text());
  if (!color) node.Fail(fmt::format("'{}' is no colour", node.Text()));
  // Relies on Fail not coming back, as there is no colour to return after it.
  return *color;
}

Node WriteColor(Color color) { return Node::FromText(color.ToHex()); }

const List<Node>& ReadPair(const Node& node) {
  if (node.Items().size() != 2) node.Fail("expected one value or a pair");
  return node.Items();
}

}  // namespace

// A fixed value draws no random number, so it does not shift the sequence for later picks.
float ParticleValue::Pick() const { return Min == Max ? Max : Random::Range(Min, Max); }

static ParticleValue ReadParticleValue(const Node& node) {
  if (node.IsScalar()) return node.Float();
  const List<Node>& pair = ReadPair(node);
  return {pair[0].Float(), pair[1].Float()};
}

void FromNode(const Node& node, ParticleValue& value) { value = ReadParticleValue(node); }

Node ToNode(const ParticleValue& value) {
  return value.Min == value.Max ? Node::FromNumber(value.Max)
                                : Node::MakeList({Node::FromNumber(value.Min), Node::FromNumber(value.Max)});
}

Color ParticleColor::Pick() const {
  // One random number serves the whole colour, so the result lies on the straight blend from Min
  // to Max instead of mixing each channel by itself.
  if (Mode == Kind::Between) return Lerp(Min, Max, Random::Value());
  return Mode == Kind::AnyOf && !Choices.empty() ? Random::Pick(Choices) : Max;
}

static ParticleColor ReadParticleColor(const Node& node) {
  if (node.IsScalar()) return ReadColor(node);
  if (node.IsList()) {
    const List<Node>& pair = ReadPair(node);
    return {ReadColor(pair[0]), ReadColor(pair[1])};
  }
  node.AllowOnly({"any"});
  ParticleColor color;
  color.Mode = ParticleColor::Kind::AnyOf;
  for (const Node& choice : node.At("any").Items()) color.Choices.push_back(ReadColor(choice));
  return color;
}

void FromNode(const Node& node, ParticleColor& color) { color = ReadParticleColor(node); }

Node ToNode(const ParticleColor& color) {
  if (color.Mode == ParticleColor::Kind::One) return WriteColor(color.Max);
  if (color.Mode == ParticleColor::Kind::Between) return Node::MakeList({WriteColor(color.Min), WriteColor(color.Max)});
  Node node = Node::MakeMap();
  Node& choices = node.Set("any", Node::MakeList());
  for (const Color choice : color.Choices) choices.Items().push_back(WriteColor(choice));
  return node;
}

static ParticleBursts ReadParticleBursts(const Node& node) {
  // A bare 10 or [5, 10] means one burst at time 0, the same as a map whose only key is 0.
  if (!node.IsMap() && !node.IsNull()) return {{{0, ReadParticleValue(node)}}};
  ParticleBursts bursts;
  for (const auto& [key, count] : node.Entries()) {
    const std::optional<double> time = ParseNumber(key);
    if (!time) count.Fail(fmt::format("'{}' is no time", key));
    bursts.All.push_back({static_cast<float>(*time), ReadParticleValue(count)});
  }
  return bursts;
}

void FromNode(const Node& node, ParticleBursts& bursts) { bursts = ReadParticleBursts(node); }

Node ToNode(const ParticleBursts& bursts) {
  Node node = Node::MakeMap();
  // Written as a map in any case, so a burst read from a bare 10 comes out under the key 0.
  for (const ParticleBursts::Burst& burst : bursts.All) node.Set(fmt::format("{}", burst.Time), ToNode(burst.Count));
  return node;
}

}  // namespace kivo
