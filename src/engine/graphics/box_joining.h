#pragma once

#include <cstddef>
#include <vector>

#include "engine/graphics/pixel_box.h"

namespace kivo {

/// How a box joins the few that `JoinBox` keeps.
struct BoxJoining {
  /// Beyond this many boxes, the two whose union grows least become one.
  size_t most = 0;
  /// What a box costs beside its pixels, in pixels: two boxes join where they overlap, or where their union is larger
  /// than both by no more than this.
  long box_cost = 0;
  /// Each box is drawn whole by itself, so that boxes may overlap: two join only where they overlap and their union is
  /// no larger than both.
  bool may_overlap = false;
};

/// Adds a box to a few that hold all that was added, joined as `joining` says.
void JoinBox(std::vector<PixelBox>& boxes, PixelBox box, const BoxJoining& joining);

}  // namespace kivo
