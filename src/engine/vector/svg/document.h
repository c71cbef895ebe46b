#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

inline constexpr float kSvgUnitsPerWorldUnit = 100;

/// Why a file is malformed or outside the subset of SVG that the engine draws.
struct SvgError : std::runtime_error {
  explicit SvgError(const std::string& reason, int line = 0) : std::runtime_error(reason), line(line) {}
  int line;
};

/// A place in a drawing that is never drawn, such as where a hand grips it.
struct Mark {
  enum class Kind { Point, Area, Outline };

  Kind kind = Kind::Point;
  /// A point lies at its centre.
  Box box;
  /// An outline's corners.
  std::vector<Vector2> points;
};

/// One SVG file, in world units with y up.
struct Document {
  /// What one top-level element draws.
  struct Layer {
    /// Empty for the thing itself.
    std::string part;
    /// None for what is in every frame.
    std::optional<int> frame;
    Drawing shapes;
  };

  Box view_box;
  /// In pixels; the view box's own size if the file names none.
  Vector2 size;
  std::vector<Layer> layers;
  /// The thing itself is the part "". A part without frame groups has one frame.
  std::map<std::string, int> frame_counts;
  std::map<std::string, Mark> marks;
  RampsByHash ramps;

  Drawing Graphic(std::string_view part, int frame) const;
  /// The first frame of every part, as the file stacks them.
  Drawing Assembled() const;
};

/// What ParseSvg changes or checks while it reads.
struct ParseOptions {
  /// Colours to replace, as 0xrrggbb.
  std::map<uint32_t, uint32_t> recolor;
  /// Takes a class that is no user type for a typing error.
  bool only_user_type_classes = false;
};

/// Throws SvgError.
Document ParseSvg(std::string_view text, const ParseOptions& options = {});

}  // namespace kivo::svg
