/*
 * These functions change a single axis, or x and y together, of an object's position, rotation or
 * scale and leave the rest as it was. Position and angles come in world and local forms, scale in
 * local form only. The versions that take two floats pack them into a Vector2 and forward to the
 * matching function, so the test for a missing object stays in one place.
 */
#pragma once

#include "engine/scene/game_object.h"

/// Setters for one part of a pose. All but Reset do nothing for a missing object.
namespace kivo::CSTransform {

void SetX(const Ref<GameObject>& transform, float x);
void SetY(const Ref<GameObject>& transform, float y);
void SetZ(const Ref<GameObject>& transform, float z);
void SetXAndY(const Ref<GameObject>& transform, Vector2 xy);
// The braces build the Vector2 that selects the other overload, so this does not call itself.
inline void SetXAndY(const Ref<GameObject>& transform, float x, float y) { SetXAndY(transform, {x, y}); }

void SetLocalX(const Ref<GameObject>& transform, float x);
void SetLocalY(const Ref<GameObject>& transform, float y);
void SetLocalZ(const Ref<GameObject>& transform, float z);
void SetLocalXAndY(const Ref<GameObject>& transform, Vector2 xy);
inline void SetLocalXAndY(const Ref<GameObject>& transform, float x, float y) { SetLocalXAndY(transform, {x, y}); }

void SetLocalEulerAngleX(const Ref<GameObject>& transform, float degrees);
void SetLocalEulerAngleY(const Ref<GameObject>& transform, float degrees);
void SetLocalEulerAngleZ(const Ref<GameObject>& transform, float degrees);

void SetWorldEulerAngleX(const Ref<GameObject>& transform, float degrees);
void SetWorldEulerAngleY(const Ref<GameObject>& transform, float degrees);
void SetWorldEulerAngleZ(const Ref<GameObject>& transform, float degrees);

void SetLocalScaleX(const Ref<GameObject>& transform, float x);
void SetLocalScaleY(const Ref<GameObject>& transform, float y);
void SetLocalScaleZ(const Ref<GameObject>& transform, float z);
void SetLocalScaleXAndY(const Ref<GameObject>& transform, Vector2 xy);
inline void SetLocalScaleXAndY(const Ref<GameObject>& transform, float x, float y) {
  SetLocalScaleXAndY(transform, {x, y});
}

// The caller must pass an existing object.
void Reset(const Ref<GameObject>& transform);

}  // namespace kivo::CSTransform
