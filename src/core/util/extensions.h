#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/game_object.h"

namespace kivo {

class Camera;

namespace Extensions {

constexpr Vector3 ReplaceXY(Vector3 v, Vector2 xy) { return {xy, v.z}; }

/// "RRGGBB"
std::string ToHex(Color color);
/// Drops that many characters, without comparing them.
std::string RemovePrefix(std::string_view text, std::string_view prefixToRemove);

constexpr int AddOrRemoveLayers(int mask, int layers, bool add) { return add ? mask | layers : mask & ~layers; }
/// Layer 31 first.
std::string GetBinaryString(int mask);

/// Depth first, starting with the object itself.
Ref<GameObject> FindRecursively(const Ref<GameObject>& object, std::string_view name);
/// A hundredth along each edge counts as outside.
bool IsScreenPosInsideCameraView(const Ref<Camera>& camera, Vector2 screenPos);

}  // namespace Extensions

namespace RecursiveAdditions {

/// Depth first, starting with the object itself.
void PerformActionRecursively(const Ref<GameObject>& obj, const std::function<void(const Ref<GameObject>&)>& action,
                              bool includeInactive);
/// In the world, around all that the object shows.
Bounds TotalBounds(const Ref<GameObject>& obj, bool includeInactive, bool includeParticleSystems);

}  // namespace RecursiveAdditions

}  // namespace kivo
