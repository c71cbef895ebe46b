#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/data/node.h"

namespace kivo {

/// The relative `path`, for use from an object that lies `levels` deeper.
std::string ClimbingPath(std::string path, int levels);

/// The parameters that one object of a data file sees: its own, then those of the objects above it.
class Scope {
 public:
  using ArtFacts = std::map<std::string, Node, std::less<>>;

  /// Works out every parameter, formula, condition and repetition in the object and below it.
  static Node Evaluate(const Node& object, const ArtFacts& art);

  /// Raises, blaming `asker`, when there is none of that name.
  Node Parameter(const std::string& name, const Node& asker) const;
  /// Null when there is no such graphic.
  const Node* FindArt(std::string_view name) const;
  const Node& Art(const std::string& name, const Node& asker) const;

 private:
  Scope(const Scope* outer, const Node* parameters, const ArtFacts& art, int depth)
      : outer_(outer), parameters_(parameters), art_(art), depth_(depth) {}

  Node Object(const Node& source) const;
  void AddChildren(const Node& source, Node& children) const;
  /// None for what drops out: a formula that gives nothing, or a map whose "if" fails.
  std::optional<Node> Value(const Node& source) const;
  Node Text(const Node& source) const;

  const Scope* outer_;
  const Node* parameters_;
  const ArtFacts& art_;
  int depth_;
  /// A parameter that names itself means the outer one.
  mutable List<std::string> evaluating_;
};

}  // namespace kivo
