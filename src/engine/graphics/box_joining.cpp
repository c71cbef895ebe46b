/*
 * Merges a new box into the list until no box there qualifies to join it, then joins the cheapest
 * pairs while there are too many.
 */
#include "engine/graphics/box_joining.h"

namespace kivo {

void JoinBox(std::vector<PixelBox>& boxes, PixelBox box, const BoxJoining& joining) {
  if (box.IsEmpty()) return;
  for (size_t at = 0; at < boxes.size();) {
    // Two boxes of 10 by 10 with a gap of 2 between them have a union of 220, so the growth is 20.
    const long growth = box.With(boxes[at]).Area() - box.Area() - boxes[at].Area();
    if (joining.may_overlap ? !boxes[at].Overlaps(box) || growth > 0
                            : !boxes[at].Overlaps(box) && growth > joining.box_cost) {
      ++at;
      continue;
    }
    box = box.With(boxes[at]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(at));
    // The grown box may now reach boxes already passed.
    at = 0;
  }
  boxes.push_back(box);
  while (boxes.size() > joining.most) {
    size_t best_a = 0, best_b = 1;
    long best = -1;
    for (size_t a = 0; a < boxes.size(); ++a) {
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        const long growth = boxes[a].With(boxes[b]).Area() - boxes[a].Area() - boxes[b].Area();
        if (best < 0 || growth < best) best = growth, best_a = a, best_b = b;
      }
    }
    const PixelBox joined = boxes[best_a].With(boxes[best_b]);
    // The later one goes first, so that best_a still points at its box.
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best_b));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best_a));
    JoinBox(boxes, joined, joining);
  }
}

}  // namespace kivo
