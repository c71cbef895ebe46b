#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class Item;
class MeshAnimationAsset;
class MeshAnimator;
class PlaysetObject;
class TouchInputParser;

/// A scanner that beeps at things dragged over it, or a detector inside an item that beeps at what it is held over.
class ItemBeeper : public ComponentContainer {
 public:
  static constexpr float TRY_BEEP_INTERVAL_MIN = 0.5f;
  static inline List<Ref<ItemBeeper>> AllItemBeepers;

  bool ShouldOnlyBeepWhenSelfMoved = false;
  bool BeepOnItems = true;
  bool BeepOnCharacters = false;
  bool canBeepRepeatedlyOnSameThing = true;
  Ref<CollisionArea> BeepArea;
  PlayRandomClip BeepSound;
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimator> SecondaryAnimator;
  Ref<MeshAnimationAsset> Animation;
  /// Shown while beeping.
  Ref<GameObject> ToggleObject;
  float CoolDownTime = 1;
  Ref<TouchInputParser> TouchParserToLockWhileBeeping;

  bool canBeep() const { return CoolDownTime <= beepTime; }
  void Beep(Ref<PlaysetObject> object);
  /// A beep without a cause, for clips to call.
  void BeepExt();
  /// Looks for something to beep at while the beeper's own item is held.
  void TryBeep();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine BeepRoutine();
  void EndBeep();

  Routine beep_;
  float beepTime = 1.1f;
  Ref<PlaysetObject> lastBeepedObject;
  float nextTimeTryBeepIsAllowed = 0;
  Ref<Item> ownerItem;
};

}  // namespace kivo
