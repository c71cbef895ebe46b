#pragma once

#include "core/objects/component_container.h"
#include "world/surfaces/surface_collider.h"

namespace kivo {

class Animator;
class AudioClip;
class Item;
class TouchInputParser;

/// A bin that swallows what is dropped into it.
class Trash : public ComponentContainer {
 public:
  static inline List<Ref<Trash>> AllTrashSpots;

  SurfaceCollider Surface;
  Ref<Animator> OptionalAnimation;
  /// How near the bottom of a falling item must be to drop in.
  float MaxDropDistance = 0.25f;
  Ref<TouchInputParser> TouchParser;
  Event<> OnEat;
  Event<Ref<Item>> OnEatItem;
  bool StandardTrash = true;
  List<Ref<AudioClip>> CustomAudioClips;
  float FlyTime = 0.25f;

  /// Squishes after `delay` seconds, and takes no touches until then.
  void Ate(Ref<Item> item, float delay);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine SquishAfter(float delay);
};

}  // namespace kivo
