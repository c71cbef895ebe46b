/*
 * Runs the mailbox from lid to belt. The lid state and one shared cooldown steer it: OpenLid sets
 * both, Update counts the cooldown down and then enables the claim button, and CloseLid disables
 * it again. A claim receives a gift, plays its sound and passes it to InstantiateAndPlaceGift,
 * which also serves the lost gifts placed at the start. That method checks the template's copy
 * before it marks the gift as active.
 */
#include "online/post_office/post_office_gift_button.h"

#include <stdexcept>

#include "analytics/growtool/facade.h"
#include "core/items/item.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "online/gifts/gift_behaviour.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_service_manager.h"
#include "render/video/tv_animation.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(PostOfficeGiftButton, ComponentContainer, claimButton, tapSounds, openLidSound, closeLidSound,
                   lidButton, lidTransform, spawnOwner, lidAnimation, lidAnimationUp, lidAnimationDown, tv,
                   tvSceneObject, state, lidTransformZ, animationCooldown);
REGISTER_SWITCHES(PostOfficeGiftButton, tvSceneObject);

namespace {

/// Gifts appear this far left of the spawn area's origin, at the start of its belt.
constexpr float kSpawnLocalX = -12;

}  // namespace

// Common, for example, gives "TvAnimations/GiftVideos/GiftSpawn_Common.mp4". The switch has no
// default, so a compiler can warn of a rarity added without a film; a number cast from outside the
// enum reaches the throw.
std::string PostOfficeGiftButton::GetGiftVideoPath(Gift::GiftRarity rarity) {
  switch (rarity) {
    case Gift::GiftRarity::Common: return std::string(GIFT_VIDEO_PATH) + "Common.mp4";
    case Gift::GiftRarity::Legendary: return std::string(GIFT_VIDEO_PATH) + "Legendary.mp4";
    case Gift::GiftRarity::Christmas: return std::string(GIFT_VIDEO_PATH) + "Christmas.mp4";
  }
  throw std::out_of_range("rarity");
}

void PostOfficeGiftButton::OnEnable() {
  if (claimButton) Subscribed.To(claimButton->StatelessTappable.OnTapped, this, &PostOfficeGiftButton::ReceiveNextGift);
  if (lidButton) Subscribed.To(lidButton->StatelessTappable.OnTapped, this, &PostOfficeGiftButton::OpenLid);
}

void PostOfficeGiftButton::Start() {
  // The player plays the two clips by name.
  if (lidAnimation) {
    if (lidAnimationUp) lidAnimation->Clips["LidUp"] = lidAnimationUp;
    if (lidAnimationDown) lidAnimation->Clips["LidDown"] = lidAnimationDown;
  }
  StartRoutine(PlaceLostGifts());
}

Routine PostOfficeGiftButton::PlaceLostGifts() {
  // Off until Update finds the lid open and the cooldown below zero, which also covers a lid whose
  // stored state is already open.
  SetClaimEnabled(false);
  for (const GiftSaveState& lost : GiftSerializationManager::GetAllResetAndUnopened()) {
    // An ID that no longer yields a gift is passed over. Placing directly skips the sound and the
    // tracking event of ReceiveNextGift, which belong to a fresh claim.
    if (const Ref<Gift> gift = GiftSerializationManager::GetGiftFromID(lost.GiftID)) InstantiateAndPlaceGift(gift);
  }
  co_await NextFrame();
  if (lidTransform) lidTransformZ = lidTransform->LocalPosition().z;
}

void PostOfficeGiftButton::SetClaimEnabled(bool enabled) {
  if (claimButton) claimButton->StatelessTappable.MyEnabled = enabled;
}

void PostOfficeGiftButton::Update() {
  // Zero still counts as running, so a cooldown of 0 takes one Update to fall below zero and the
  // next one enables the claim.
  if (animationCooldown >= 0) {
    animationCooldown -= Time::Delta();
  } else if (state == InteractionState::Open) {
    SetClaimEnabled(true);
  }
}

void PostOfficeGiftButton::LateUpdate() {
  // The lid's clips never change its depth.
  if (lidTransform) lidTransform->SetLocalPosition(lidTransform->LocalPosition().WithZ(lidTransformZ));
}

void PostOfficeGiftButton::OpenLid() {
  if (state == InteractionState::Open || animationCooldown > 0) return;
  state = InteractionState::Open;
  if (lidAnimation && lidAnimationUp) lidAnimation->Play("LidUp");
  openLidSound.Play(-1, false);
  // Half the clip: with a lid clip of one second, claims open after about half a second. Without a
  // clip there is next to no wait.
  animationCooldown = lidAnimationUp ? lidAnimationUp->Length() / 2 : 0;
}

void PostOfficeGiftButton::CloseLid() {
  // Must change along with the claim button: were the state still open, Update would enable the
  // button again.
  state = InteractionState::Closed;
  if (lidAnimation && lidAnimationDown) lidAnimation->Play("LidDown");
  closeLidSound.Play(-1, false);
  SetClaimEnabled(false);
}

void PostOfficeGiftButton::ReceiveNextGift() {
  // A claim with nothing pending (offline, or after the last gift) only closes the lid: a child's ordinary pair of
  // taps is no error.
  if (!GiftServiceManager::HasUnlockableGifts()) {
    CloseLid();
    return;
  }
  if (const Ref<Gift> gift = GiftSerializationManager::ReceiveNextGift()) {
    KivoGrowTool::EventProperties properties;
    properties["Gift Name"] = gift->Name();
    KivoGrowTool::Facade::TrackEvent("Gift Redemption", properties, true);
    // Silences the sound of an earlier claim, whatever its rarity, before the new one starts.
    for (PlayRandomClip& sound : tapSounds) sound.Stop();
    const int rarity = static_cast<int>(gift->Rarity);
    // The rarity's number is the index into the list; one without an entry stays silent.
    if (rarity >= 0 && rarity < tapSounds.Count()) tapSounds[rarity].Play(-1, false);
    InstantiateAndPlaceGift(gift);
    // When this was the last gift, the lid closes with these two seconds still running, and
    // OpenLid refuses taps until they are over.
    animationCooldown = kClaimCooldown;
  }
  // Asked again after the receipt, so the tap that takes the last gift also closes the lid.
  if (!GiftServiceManager::HasUnlockableGifts()) CloseLid();
}

Ref<GameObject> PostOfficeGiftButton::InstantiateAndPlaceGift(const Ref<Gift>& gift) {
  const Ref<GameObject> original = gift->Prefab.GetPrefab();
  if (!original || !spawnOwner) {
    Log::Warning("The gift {} has no template to place", gift->Name());
    return nullptr;
  }
  Ref<GameObject> copy = ZellExtensions::SpawnUnique(original, spawnOwner->GetObject()->Position(), Quaternion(),
                                                     gift->Prefab.KivoPrefabGUID);
  const Ref<Item> item = copy->GetComponent<Item>();
  const Ref<GiftBehaviour> behaviour = copy->GetComponent<GiftBehaviour>();
  // Checked before the copy gets a parent or its gift is marked, so a failure leaves nothing
  // behind but the warning.
  if (!item || !behaviour) {
    Log::Warning("The template of gift {} is no item with a gift behaviour", gift->Name());
    Destroy(copy);
    return nullptr;
  }
  // Comes before the placing below, since the local position is relative to this parent.
  copy->SetParent(spawnOwner->GetObject());
  const Ref<Collider> area = spawnOwner->GetComponent<Collider>();
  // Half the area's height, so r falls anywhere between its lower and upper edge when the area is
  // centred on the owner; without a collider r is 0.
  const float e = area ? area->WorldBounds().size.y / 2 : 0;
  const float r = Random::Range(-e, e);
  const float bottom = item->GroundBox() ? item->GroundBox()->GetBottomWorldPoint().y : copy->Position().y;
  // Adding the distance from the item's bottom to its origin puts the bottom, not the origin, at
  // r. With the origin at 4, the bottom at 2.5 and r at -0.5, the local y is 1, which leaves the
  // bottom at -0.5 under an unscaled parent.
  copy->SetLocalPosition(Vector3(kSpawnLocalX, r + (copy->Position().y - bottom), 0));
  item->DepthSorting.AttachToParentDepthSorter(spawnOwner->GetObject(), false, -1);
  GiftSerializationManager::MarkGiftAsActive(behaviour->GiftID);
  // The screen has to be on before the film starts; one that is on already is not switched again.
  if (tvSceneObject && !tvSceneObject->Tappable.IsOn()) tvSceneObject->Tappable.TurnOn(false, false);
  if (tv) tv->PlayOnceVideoAndReturnToNormal(GetGiftVideoPath(gift->Rarity));
  item->LoadedThis = LoadType::LOADED;
  return copy;
}

}  // namespace kivo
