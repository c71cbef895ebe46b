#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;

/// A key of a gate: it answers fingers itself, since the world takes none while a gate is open, and calls its bound
/// method when a finger that went down on it lifts on it. Disabled, it takes no fingers.
class GateKey : public Behaviour {
 public:
  /// How far a pressed key sinks in.
  static constexpr float kPressedScale = 0.9f;

  Ref<CollisionArea> area;
  /// What the key calls, by name, with its argument.
  Ref<GameObject> target;
  std::string method = "OnButtonPressed";
  std::string argument;

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Holds(Vector2 screenPoint) const;
  void Release();

  int finger_ = -1;
  Vector3 scale_ = Vector3::One();
};

/// What a gate shows: its children are there while it is enabled, and gone while it is not.
class GateCanvas : public Behaviour {
 public:
  /// Also before the canvas has woken.
  void SetShown(bool shown);
};

}  // namespace kivo
