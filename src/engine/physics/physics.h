#pragma once

#include <cstdint>

#include "engine/base/list.h"
#include "engine/physics/collider.h"

namespace kivo {

/// What a cast met; false when it met nothing.
struct RaycastHit {
  Ref<kivo::Collider> Collider;
  Vector2 Point;
  Vector2 Normal;
  float Distance = 0;

  explicit operator bool() const { return static_cast<bool>(Collider); }
};

/// Questions about where colliders are; nothing is simulated. A cast that starts inside a collider hits it at the
/// cast's origin. Bit n of `layers` admits layer n.
class Physics {
 public:
  static constexpr Vector2 kGravity{0, -9.81f};
  static constexpr int kIgnoredLayer = 2;
  static constexpr uint32_t kAllLayers = ~0U;
  static constexpr uint32_t kDefaultLayers = ~(1U << kIgnoredLayer);

  static RaycastHit Raycast(Vector2 origin, Vector2 direction, float length = kInfinity,
                            uint32_t layers = kDefaultLayers);
  /// Against this collider alone, whatever its layer. A disabled one is missed.
  static RaycastHit Raycast(const Ref<Collider>& collider, Vector2 origin, Vector2 direction, float length = kInfinity);
  /// One hit for each collider, nearest first. The form that refills a list allocates nothing once that has grown.
  static List<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction, float length = kInfinity,
                                     uint32_t layers = kDefaultLayers);
  static void RaycastAll(List<RaycastHit>& hits, Vector2 origin, Vector2 direction, float length = kInfinity,
                         uint32_t layers = kDefaultLayers);

  /// Moves a box of `size` around `origin`, turned by `angle` degrees.
  static RaycastHit BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float length = kInfinity,
                            uint32_t layers = kDefaultLayers);
  static List<RaycastHit> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                     float length = kInfinity, uint32_t layers = kDefaultLayers);
};

}  // namespace kivo
