#pragma once

#include "core/audio/play_random_clip.h"
#include "core/tags/tag.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class Container;
class EffectObject;
class Item;

/// The bank's card slot: the gold card opens the vault room (the view reaches into it, its things appear and its
/// props switch on); any other card, or none, closes it again.
class KeycardReader : public Behaviour {
 public:
  Tag tag = Tag::BankCard;
  float validationTime = 0.5f;
  Ref<Container> keycardContainer;
  /// Takes cards only while its switch is on.
  Ref<EffectObject> keycardContainerBlocker;
  List<Ref<ComponentContainer>> objectsToRevealOnSuccess;
  List<Ref<ComponentContainer>> objectsToRevealOnFail;
  List<Ref<EffectObject>> effectObjectsToTap;
  PlayRandomClip correctCardSound;
  PlayRandomClip wrongCardSound;

  Ref<Item> keycard;
  float timeAtStartValidate = 0;
  bool shouldValidateKeycard = false;
  bool shouldMoveCamera = false;

  static bool DoesAcceptKeycard(const Ref<Item>& keycard, Tag acceptedTag);
  void DoStuff();
  void OnInsertKeycard(Ref<ComponentContainer> thing);
  void OnRemoveKeycard(Ref<ComponentContainer> thing);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace kivo
