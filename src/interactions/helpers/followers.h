#pragma once

#include "engine/scene/component.h"

namespace kivo {

class Item;

/// Bobs a thing gently up and down, or to and fro, on top of whatever else moves it.
class BobSelf : public Component {
 public:
  bool BobX = false;
  bool BobY = true;
  float BobHeight = 1;
  float BobSpeed = 1;
  /// When set, it bobs only while the item is switched on.
  Ref<Item> MyItem;
  /// Bobs this instead of its own object.
  Ref<GameObject> overrideBobTransform;
  bool shouldBob = true;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LateUpdate() override;
  void RemoveOffset();

  Vector2 localPos;
  Vector2 delta;
  Ref<GameObject> bobTransform;
};

/// Stays over another thing, at its own depth.
class FollowObject : public Component {
 public:
  Ref<GameObject> ObjectToFollow;

  void SetObjectToFollow(Ref<GameObject> t) { ObjectToFollow = std::move(t); }

 private:
  void LateUpdate() override;
};

/// Keeps its size while the thing it sits on is rescaled.
class DontScaleMe : public Component {
 public:
  Ref<GameObject> reference;

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  Vector3 initScale = Vector3::One();
  Vector3 initRefScale = Vector3::One();
};

}  // namespace kivo
