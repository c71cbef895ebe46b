#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Container;
class GameObject;
class Item;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class ShakeBehaviour;

/// The waffle maker on the café's counter: a tap pours the batter, shuts the lid and bakes a waffle into its tray
/// in a puff of steam; while a waffle waits there, or none are left, a tap only makes it wobble.
class WaffleMaker : public Behaviour {
 public:
  Ref<Item> spawner;
  Ref<Container> waffleContainer;
  Ref<MeshAnimator> batterAnimator;
  Ref<MeshAnimationAsset> batterAnimation;
  Ref<MeshAnimator> lidAnimator;
  Ref<MeshAnimationAsset> lidAnimation;
  Ref<MeshAnimationAsset> buttonOnAnimation;
  Ref<MeshAnimationAsset> buttonOffAnimation;
  float bakeTime = 4;
  Ref<ParticleSystem> steamParticle;
  Ref<ShakeBehaviour> shakeBehaviour;
  Ref<GameObject> touchBlocker;
  PlayRandomClip SpawnSoundClip;
  PlayRandomClip EmptySoundClip;
  bool sequenceIsPlaying = false;

  void StartAnimationSequence();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine Bake();
  bool TrayHolds() const;
  void ShowButton(const Ref<MeshAnimationAsset>& look);
  void MarkTray(bool noArc);
  void UseTapSound(const PlayRandomClip& sound);
  void Rest();
};

}  // namespace kivo
