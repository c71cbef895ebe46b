/*
 * Small helpers for text, scene trees and cameras, each free of stored state. The tree helpers
 * build on each other: TotalBounds hands a collecting action to PerformActionRecursively, which
 * lists the objects before it acts on them.
 */
#include "core/util/extensions.h"

#include "engine/graphics/camera.h"
#include "engine/particles/particle_system_renderer.h"

namespace kivo {

// Alpha is left out: bytes 255, 128, 0 give "FF8000".
std::string Extensions::ToHex(Color color) {
  const Color32 bytes = color;
  return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

// "abcdef" with a prefix of "xy" gives "cdef". A prefix longer than the text makes substr throw
// std::out_of_range.
std::string Extensions::RemovePrefix(std::string_view text, std::string_view prefixToRemove) {
  return std::string(text.substr(prefixToRemove.size()));
}

// The cast makes a negative mask print its bits instead of a minus sign: -1 gives 32 ones.
std::string Extensions::GetBinaryString(int mask) { return fmt::format("{:032b}", static_cast<uint32_t>(mask)); }

// The first match wins, inactive objects included; null means no match.
Ref<GameObject> Extensions::FindRecursively(const Ref<GameObject>& object, std::string_view name) {
  if (object->Name() == name) return object;
  for (const Ref<GameObject>& child : object->Children()) {
    if (const Ref<GameObject> found = FindRecursively(child, name)) return found;
  }
  return nullptr;
}

// Only x and y are tested, so depth plays no part.
bool Extensions::IsScreenPosInsideCameraView(const Ref<Camera>& camera, Vector2 screenPos) {
  const Vector3 point = camera->ScreenToViewportPoint(screenPos);
  return Min(point.x, point.y) >= 0.01f && Max(point.x, point.y) <= 0.99f;
}

void RecursiveAdditions::PerformActionRecursively(const Ref<GameObject>& obj,
                                                  const std::function<void(const Ref<GameObject>&)>& action,
                                                  bool includeInactive) {
  // Gathered first, since the action may rearrange them.
  List<Ref<GameObject>> objects;
  const auto gather = [&](const auto& self, const Ref<GameObject>& object) -> void {
    // An inactive object takes its whole subtree out with it.
    if (!includeInactive && !object->ActiveSelf()) return;
    objects.Add(object);
    for (const Ref<GameObject>& child : object->Children()) self(self, child);
  };
  gather(gather, obj);
  for (const Ref<GameObject>& object : objects) action(object);
}

Bounds RecursiveAdditions::TotalBounds(const Ref<GameObject>& obj, bool includeInactive, bool includeParticleSystems) {
  const bool was_active = obj->ActiveSelf();
  // Switched on for the walk, which would otherwise drop an inactive root and everything below it;
  // the old state is put back afterwards.
  obj->SetActive(true);
  Bounds total;
  const auto include = [&](const Ref<GameObject>& object) {
    for (const Ref<Renderer>& renderer : object->GetComponents<Renderer>()) {
      if (!includeParticleSystems && renderer.Is<ParticleSystemRenderer>()) continue;
      const Bounds bounds = renderer->GetBounds();
      if (bounds.size == Vector3::Zero()) continue;
      // The first real bounds replace the empty box, which would otherwise stay part of the total.
      // If none are found, the result has size zero.
      if (total.size == Vector3::Zero()) total = bounds;
      total.Encapsulate(bounds);
    }
  };
  PerformActionRecursively(obj, include, includeInactive);
  obj->SetActive(was_active);
  return total;
}

}  // namespace kivo
