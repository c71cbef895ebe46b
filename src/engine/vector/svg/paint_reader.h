#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "engine/vector/drawing.h"

namespace kivo::svg {

struct Element;
struct ParseOptions;

/// Finds the elements that "#id" references mean.
class References {
 public:
  explicit References(const Element& root) { Add(root); }

  /// Throws SvgError if there is no such element.
  const Element& Follow(std::string_view reference) const;

 private:
  void Add(const Element& element);

  std::map<std::string_view, const Element*> by_id_;
};

/// Turns the values of "fill" and "stroke" into paints, and collects the gradients among them.
class PaintReader {
 public:
  PaintReader(const References& references, const ParseOptions& options, Vector2 viewport, RampsByHash& ramps)
      : references_(references), options_(options), viewport_(viewport), ramps_(ramps) {}

  /// None if nothing is painted. Throws SvgError.
  std::optional<Paint> Read(std::string_view value, const Shape& shape) const;

 private:
  Color32 ReadColor(std::string_view value) const;
  /// The gradient with all that it inherits through "href".
  Element Resolve(std::string_view reference) const;
  Ramp ReadRamp(const Element& gradient) const;
  /// False if the gradient has no extent.
  bool Place(const Element& gradient, const Shape& shape, Paint& paint) const;

  const References& references_;
  const ParseOptions& options_;
  Vector2 viewport_;
  RampsByHash& ramps_;
};

}  // namespace kivo::svg
