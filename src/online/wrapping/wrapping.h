#pragma once

#include <limits>

#include "core/audio/play_random_clip.h"
#include "core/objects/kivo_component.h"

namespace kivo {

class AudioClip;
class Item;
class PlaysetObject;
class ParticleSystem;

/// Makes an item a gift wrapper, which gives up what is inside it when tapped.
class Wrapping : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  /// The scrap of paper that unwrapping may leave behind.
  Ref<GameObject> TrashObject;
  /// Inactive while they are wrapped.
  List<Ref<GameObject>> ContainedItems;
  Ref<ParticleSystem> UnwrapParticles;
  Ref<GameObject> OverrideWrapParticlesPrefab;
  PlayRandomClip UnwrapSound;
  Ref<AudioClip> OverrideWrapSound;

  /// The first of the contained objects.
  Ref<GameObject> ContainedItem() const { return ContainedItems.empty() ? nullptr : ContainedItems.front(); }
  void SetContainedItem(Ref<GameObject> object);

  void Awake(const Ref<ComponentContainer>& container) override;
  /// True when it did.
  bool UnWrap();
  void OnOwnerUpdate() override;

 private:
  static constexpr int kNever = std::numeric_limits<int>::max();

  void DestroyOwnContainers();
  void Release(Ref<PlaysetObject> item);
  void LeaveTrash();

  Ref<Item> owner;
  bool spawnAllowed = false;
  int markDestroyFrame = kNever;
};

}  // namespace kivo
