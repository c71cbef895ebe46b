/*
 * Answers ray and box casts by sweeping a shape against the enabled colliders one after another.
 * Each public call builds a Cast; its Against tests a single collider, and ForEachHit passes the
 * hits on admitted layers to First or All.
 */
#include "engine/physics/physics.h"

#include <array>

#include "engine/scene/game_object.h"

namespace kivo {
namespace {

/// A point or a box on its way.
struct Cast {
  // Only a view of the caller's origin or of a temporary box array. The array dies at the end of
  // the statement that builds the Cast, so a box Cast must be used there and not stored.
  Outline shape;
  Vector2 origin;
  Vector2 direction;
  float length;

  RaycastHit Against(Collider* collider) const {
    // Normalizing makes Distance comparable with length: direction (0, -5) with length 3 reaches 3
    // units, not 15.
    const auto contact = Sweep(shape, origin, direction.Normalized(), collider->WorldOutline());
    if (!contact || contact->Distance > length) return {};
    return {collider, contact->Point, contact->Normal, contact->Distance};
  }

  void ForEachHit(uint32_t layers, auto visit) const {
    for (Collider* collider : Collider::All()) {
      // Layer 2 shifts bit 2 down to the lowest place; kDefaultLayers has a 0 there, so the
      // collider is skipped.
      if (!(layers >> collider->GetObject()->Layer() & 1)) continue;
      if (const RaycastHit hit = Against(collider)) visit(hit);
    }
  }

  RaycastHit First(uint32_t layers) const {
    RaycastHit first;
    ForEachHit(layers, [&](const RaycastHit& hit) {
      // Strictly nearer, so that at equal distances the collider enabled first wins.
      if (!first || hit.Distance < first.Distance) first = hit;
    });
    return first;
  }

  void All(uint32_t layers, List<RaycastHit>& hits) const {
    hits.clear();
    ForEachHit(layers, [&](const RaycastHit& hit) {
      // Inserting after equal distances keeps ties in order of enabling, in agreement with First.
      hits.insert(std::ranges::upper_bound(hits, hit.Distance, {}, &RaycastHit::Distance), hit);
    });
  }
};

std::array<Vector2, 4> BoxCorners(Vector2 center, Vector2 size, float angle) {
  const Vector2 right = Rotated({size.x / 2, 0}, angle);
  const Vector2 up = Rotated({0, size.y / 2}, angle);
  return {center - right - up, center + right - up, center + right + up, center - right + up};
}

}  // namespace

RaycastHit Physics::Raycast(Vector2 origin, Vector2 direction, float length, uint32_t layers) {
  return Cast{{&origin, 1}, origin, direction, length}.First(layers);
}

RaycastHit Physics::Raycast(const Ref<Collider>& collider, Vector2 origin, Vector2 direction, float length) {
  // Against does not look at the enabled state, and a disabled collider would still give its
  // outline.
  if (!collider || !collider->IsActiveAndEnabled()) return {};
  return Cast{{&origin, 1}, origin, direction, length}.Against(collider.Get());
}

List<RaycastHit> Physics::RaycastAll(Vector2 origin, Vector2 direction, float length, uint32_t layers) {
  List<RaycastHit> hits;
  RaycastAll(hits, origin, direction, length, layers);
  return hits;
}

void Physics::RaycastAll(List<RaycastHit>& hits, Vector2 origin, Vector2 direction, float length, uint32_t layers) {
  Cast{{&origin, 1}, origin, direction, length}.All(layers, hits);
}

RaycastHit Physics::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float length,
                            uint32_t layers) {
  return Cast{BoxCorners(origin, size, angle), origin, direction, length}.First(layers);
}

List<RaycastHit> Physics::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float length,
                                     uint32_t layers) {
  List<RaycastHit> hits;
  Cast{BoxCorners(origin, size, angle), origin, direction, length}.All(layers, hits);
  return hits;
}

}  // namespace kivo
