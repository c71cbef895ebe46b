#pragma once

#include <string>

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "online/gifts/gift.h"

namespace kivo {

class Animation;
class AnimationClip;
class EffectObject;
class SceneObject;
class TvAnimation;

/// The post office's mailbox: a tap opens its lid, and each tap of the claim button then hands out the next gift
/// that the game's server made available, with its sound and a short film on the screen, wrapped, onto the belt.
/// With nothing left the lid closes. Gifts that were received but lost, still wrapped, come back when it starts.
class PostOfficeGiftButton : public ComponentContainer {
 public:
  enum class InteractionState { Closed = 0, Open = 1 };
  static constexpr const char* GIFT_VIDEO_PATH = "TvAnimations/GiftVideos/GiftSpawn_";
  static constexpr float kClaimCooldown = 2;

  Ref<EffectObject> claimButton;
  /// One for each rarity.
  List<PlayRandomClip> tapSounds;
  PlayRandomClip openLidSound;
  PlayRandomClip closeLidSound;
  Ref<EffectObject> lidButton;
  Ref<GameObject> lidTransform;
  Ref<ComponentContainer> spawnOwner;
  Ref<Animation> lidAnimation;
  Ref<AnimationClip> lidAnimationUp;
  Ref<AnimationClip> lidAnimationDown;
  Ref<TvAnimation> tv;
  Ref<SceneObject> tvSceneObject;
  InteractionState state = InteractionState::Closed;
  float lidTransformZ = 0;
  float animationCooldown = 0;

  void OpenLid();
  void ReceiveNextGift();
  void CloseLid();
  Ref<GameObject> InstantiateAndPlaceGift(const Ref<Gift>& gift);
  /// Raises std::out_of_range, naming "rarity", for a value outside the three.
  static std::string GetGiftVideoPath(Gift::GiftRarity rarity);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Routine PlaceLostGifts();
  void SetClaimEnabled(bool enabled);
};

}  // namespace kivo
