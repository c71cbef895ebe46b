#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class Item;

/// A place to hang one garment or other hangable item.
class Hook : public ComponentContainer {
 public:
  static inline List<Ref<Hook>> AllHooks;

  bool canHangClothes = true;
  bool canHangMisc = true;
  float additionToHangRotation = 0;
  /// Without one, the hook's own position must lie inside the item's detection area.
  Ref<CollisionArea> HookArea;
  Ref<GameObject> DisableWhenHasObject;
  bool IgnoreBlockerAreas = false;
  PlayRandomClip OnHangSound;
  PlayRandomClip OnUnhangSound;
  Event<Ref<ComponentContainer>> OnHangObject;
  Event<Ref<ComponentContainer>> OnUnhangObject;

  virtual void HangObject(Ref<ComponentContainer> object);
  virtual void UnhangObject(Ref<ComponentContainer> object);
  void Hang(Ref<Item> item);

 protected:
  void OnEnable() override;

 private:
  Routine PlayHangSoundOnArrival(Ref<Item> item);
};

}  // namespace kivo
