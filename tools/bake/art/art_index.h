#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/math/geometry.h"
#include "engine/vector/svg/document.h"
#include "render/vector/art_bundles.h"

namespace kivo::bake {

/// The places in a drawing by their ids, in world units from the thing's origin, y up.
using ArtMarks = std::map<std::string, svg::Mark, std::less<>>;

/// A box as a rectangle, and an empty box as the empty one.
inline Rect ToRect(const svg::Box& box) { return box.IsEmpty() ? Rect() : Rect::FromMinMax(box.min, box.max); }

/// What data files may ask about one graphic: "theme/thing", "theme/thing#1", "theme/thing#front#1".
struct ArtInfo {
  std::string bundle;
  uint32_t filename32 = 0;
  /// Of the thing or part that the graphic belongs to. Frame n is "<name>#n", also for 0.
  int frame_count = 1;
  /// Around what this graphic paints, in world units from the thing's origin, y up.
  Rect bounds;
  /// The whole file's view box, likewise.
  Rect view_box;
  /// The whole file's parts and marks.
  List<std::string> parts;
  ArtMarks marks;

  /// Null if there is none.
  const svg::Mark* FindMark(std::string_view id) const;
};

/// All graphics of the game. The art step fills it; later steps get it from `bake.Shared<ArtIndex>()`.
class ArtIndex {
 public:
  /// Null if there is no such graphic.
  const ArtInfo* Find(std::string_view name) const;
  /// For suggesting the nearest to a mistyped one.
  List<std::string> Names() const;

  /// Raises if the name or its CRC-32 is taken.
  void Add(const std::string& name, ArtInfo info);

 private:
  std::map<std::string, ArtInfo, std::less<>> graphics_;
  std::map<uint32_t, std::string> names_by_crc_;
};

}  // namespace kivo::bake
