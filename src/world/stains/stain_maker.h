#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "world/stains/stain_receiver.h"

namespace kivo {

class Item;
class ParticleSystem;
class PlaysetObject;

/// Makes what lands on a surface leave a stain: food in its own colour, or anything in the surface's colours.
class StainMaker : public ComponentContainer {
 public:
  /// Bit numbers.
  enum class SpawnForAttachFlag { Pets, Items };
  class SerializableStainMaker;

  Ref<ComponentContainer> StainSurface;
  bool SaveStains = true;
  class StainReceiver StainReceiver;
  int SpawnFlags = -1;
  /// Every landing stains, in one of `Colors`.
  bool UseTheseStains = false;
  List<Color> Colors;
  /// Turns something up at every second landing.
  Ref<Item> ItemSpawner;
  bool SetPitchBasedOnSize = false;
  PlayRandomClip OnStainSound;

  void OnShouldCreateStain(Ref<ComponentContainer> thing);
  void CreateStain(const Ref<Item>& creator, bool didFall, const Ref<AudioClip>& sfx);
  static float GetPitchBasedOnSize(const Ref<PlaysetObject>& thing);
  bool SpawnFlagsContains(SpawnForAttachFlag flag) const { return CheckSpawnFlagsAny(1 << static_cast<int>(flag)); }
  bool CheckSpawnFlagsAny(int flags) const { return (flags & allFlagsMask & SpawnFlags) != 0; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  static constexpr int allFlagsMask = 0b11;

  bool MayStain(const Ref<Item>& creator) const;
  void SpawnAtFeetOf(const Ref<Item>& creator);
  void Splash(const Ref<Item>& creator, Vector2 position, Color color) const;
  Color PickColor(const Item& creator) const;

  bool lastTimeWasStain = false;
};

}  // namespace kivo
