#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class Character;
class FaceAnimator;
class Item;
class PlaysetObject;

/// What the spots for hats and masks share: a wearer, who may be asleep, and a face that reacts.
class HeadSpot : public ComponentContainer {
 public:
  Ref<kivo::FaceAnimator> FaceAnimator;
  /// A character or a pet.
  Ref<PlaysetObject> Owner;

  void OnSleep() { ownerIsSleeping = true; }
  void OnWakeUp() { ownerIsSleeping = false; }
  bool IsOwnerAsleep() const { return ownerIsSleeping; }
  void ForceSetOwnerAsleep(bool asleep) { ownerIsSleeping = asleep; }

 protected:
  void OnEnable() override;

  /// Turns a worn thing, and moves it so that its pivot lies on its parent.
  static void PlaceOnPivot(const Ref<Item>& item, float angle, const Ref<GameObject>& pivot);

  Ref<Character> character;

 private:
  bool ownerIsSleeping = false;
};

}  // namespace kivo
