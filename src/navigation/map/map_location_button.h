#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class GlobeDistrict;
class Squash;
class TouchInputParser;
struct VTouch;

/// A place in a district where a building or its placeholder tile stands.
class MapLocationSlot : public Behaviour {
 public:
  /// When set, the building's skewed parts bend about this point.
  Ref<GameObject> OverrideLocationPivot;

  void Place(const Ref<GameObject>& building);
};

/// Marks a building that can play its appear animation on the globe.
class MapLocation : public Behaviour {
 public:
  /// The building's own way of being built; without it the map's base settings apply.
  Ref<class LocationAnimationSettings> AppearSettings;
};

/// The part of a building that takes a child into its location: a press squashes the building, a tap without
/// dragging enters, and a drag lets the globe turn instead.
class MapLocationButton : public Behaviour {
 public:
  static constexpr float kSquashX = 0.03f;
  static constexpr float kSquashY = -0.04f;
  static constexpr float kSquashSpeed = 5;

  std::string SceneTitle;
  Ref<GameObject> ZoomTransform;

  void Init(const Ref<GlobeDistrict>& owner) { district = owner; }

  // Bound to the parser of the same object; public so that tests can drive them without a screen.
  void OnPick(const VTouch& touch, bool insideArea);
  void OnMove(const VTouch& touch, bool insideArea);
  void OnRelease(const VTouch& touch, bool insideArea);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  static void PlayClip(const Ref<class AudioClip>& clip);

  Ref<TouchInputParser> touchParser;
  Ref<kivo::Squash> squash;
  Vector2 pickTouchPos;
  bool handlingValidTap = false;
  bool hasPlayedReleaseSound = false;
  Ref<GlobeDistrict> district;
};

}  // namespace kivo
