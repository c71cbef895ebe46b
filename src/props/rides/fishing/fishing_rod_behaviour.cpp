/*
 * The rod goes from None or Up to Down, from there to Bite if the lure has a matching catch, and
 * back to Up when reeled in. Tapped starts the casts and the reeling, while Update notices the end
 * of the cast, counts towards the bite and repeats the bite animation. ThrowLine picks lure and
 * fish together, and SpawnFish later puts the fish in the lure's place. Start rebuilds what a
 * restored Bite or Down state needs.
 */
#include "props/rides/fishing/fishing_rod_behaviour.h"

#include "core/assets/prefab_path_lookup.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "interactions/animation/animation_timers.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/world/zell_extensions.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(FishingRodBehaviour::FishingCombination, lurePrefab, catchPrefab);
REGISTER_COMPONENT(FishingRodBehaviour, FishingBehaviour, fishingCombinations, animator, rippleAnimator, DownAnimation,
                   BiteAnimation, UpAnimation, RippleAnimation, downPositions, upPositions, hook, biteSound);
REGISTER_STATE(FishingRodBehaviour, lure, fish, biteCounter, pauseCounter);

void FishingRodBehaviour::OnEnable() {
  FishingBehaviour::OnEnable();
  if (rippleAnimator) rippleAnimator->SetAnimation(RippleAnimation);
}

void FishingRodBehaviour::PlayOnRod(const Ref<MeshAnimationAsset>& animation) {
  if (!animator || !animation) return;
  animator->SetAnimation(animation);
  animator->SetLoop(0);
  animator->Play(0, 1.0f);
}

Ref<Item> FishingRodBehaviour::OnHook() const {
  if (!hook) return nullptr;
  // Inactive items are passed over because SpawnFish switches the eaten lure off; after a bite the
  // fish is what should be found.
  for (const Ref<Item>& item : hook->GetComponentsInChildren<Item>()) {
    if (item->GetObject()->ActiveInHierarchy()) return item;
  }
  return nullptr;
}

KivoPrefabReference FishingRodBehaviour::GetFishFromLure(const Ref<Item>& item) const {
  if (!item) return {};
  // A lure made during play knows its template itself; one of the place is found by its identity.
  const std::string guid = item->MySaveState.Instantiated && !item->MySaveState.PrefabGUID.empty()
                               ? item->MySaveState.PrefabGUID
                               : PrefabPathLookup::GetSharedInstance()->GetGUID(item->ID());
  // An empty identity must stop here, or it would match a combination whose own lure identity is
  // empty.
  if (guid.empty()) return {};
  // The first match wins, so a second entry for the same lure has no effect. An empty result means
  // that nothing will bite.
  for (const FishingCombination& combination : fishingCombinations) {
    if (combination.lurePrefab.KivoPrefabGUID == guid) return combination.catchPrefab;
  }
  return {};
}

void FishingRodBehaviour::ThrowLine() {
  if (followAnimation) {
    followAnimation->SetPositions(downPositions);
    followAnimation->SetStartFrame(0);
  }
  // The state is left as it is here; Update changes it to Down when this animation is complete.
  PlayOnRod(DownAnimation);
  downSound.Play();
  biteDelay = biteDelayRange.GetRandomValueInRange();
  lure = OnHook();
  fish = GetFishFromLure(lure);
  biteCounter = 0;
  // With a bite on its way the touch parser is marked busy; Update clears the mark when the fish
  // bites or the lure is taken away.
  if (fish.HasReference() && touchParser) touchParser->TouchBusy = true;
}

void FishingRodBehaviour::ReelIn() {
  if (followAnimation) {
    followAnimation->SetPositions(upPositions);
    followAnimation->SetStartFrame(kReelFromFrame);
  }
  PlayOnRod(UpAnimation);
  upSound.Play();
  if (rippleAnimator) rippleAnimator->Stop(0);
  state = FishingState::Up;
}

void FishingRodBehaviour::Tapped() {
  // The bite comes before the check for a playing animation, because the bite animation keeps
  // being replayed and would otherwise swallow taps.
  if (state == FishingState::Bite) {
    ReelIn();
    KillParticle();
    return;
  }
  if (animator && animator->IsPlaying) return;
  if (state == FishingState::None || state == FishingState::Up) {
    ThrowLine();
  } else if (state == FishingState::Down) {
    ReelIn();
  }
}

bool FishingRodBehaviour::LureStillOnHook() const {
  if (!lure || !hook || !lure->GetObject()->ActiveInHierarchy()) return false;
  // The whole chain of parents is searched, so a lure deeper below the hook still counts.
  for (Ref<GameObject> up = lure->GetObject()->Parent(); up; up = up->Parent()) {
    if (up == hook) return true;
  }
  return false;
}

void FishingRodBehaviour::Update() {
  const float step = Time::Delta();
  // The animation is compared as well because the state is already Up while the line is reeled in;
  // a completed UpAnimation must not put the rod back to Down.
  if (animator && animator->IsComplete && animator->Animation() == DownAnimation &&
      (state == FishingState::None || state == FishingState::Up)) {
    state = FishingState::Down;
  }
  if (state == FishingState::Down) {
    if (rippleAnimator && !rippleAnimator->IsPlaying) rippleAnimator->Play(0, 1.0f);
    if (fish.HasReference()) {
      // A lure taken off the hook before the bite takes the bite with it.
      if (!LureStillOnHook()) {
        fish = {};
        lure = nullptr;
        if (touchParser) touchParser->TouchBusy = false;
      } else {
        biteCounter += step;
        // The counter runs only in the Down state. With a delay of 3 seconds and a DownAnimation
        // of 2, the bite comes once more than 5 seconds have been counted there.
        if (biteCounter > biteDelay + (DownAnimation ? DownAnimation->Duration() : 0)) {
          if (followAnimation) followAnimation->SetStartFrame(-1);
          SpawnFish();
          biteCounter = 0;
          state = FishingState::Bite;
          if (touchParser) touchParser->TouchBusy = false;
        }
      }
    }
  }
  if (state == FishingState::Bite) {
    if (animator && !animator->IsPlaying && pauseCounter <= 0) {
      PlayOnRod(BiteAnimation);
      biteSound.Play();
      // The pause is counted from the start of the animation, hence the added duration: an
      // animation of 1 second starts again after 1 to 2.25 seconds.
      pauseCounter = Random::Range(0.0f, kMostPause) + (BiteAnimation ? BiteAnimation->Duration() : 0);
    }
    pauseCounter -= step;
  }
}

void FishingRodBehaviour::PutFishOnHook(const Ref<Item>& caught) {
  // The hang point goes onto the hook's origin, whatever the rod and the fish are turned to.
  const Ref<GameObject> object = caught->GetObject();
  const Ref<GameObject>& hang = caught->Attachable.HangTransform;
  if (!hang) {
    const Vector3 at = object->LocalPosition();
    object->SetLocalPosition({0, 0, at.z});
    return;
  }
  // The offset is measured in the hook's space, so the fish must already be attached to the hook.
  // A fish at (2, 1) whose hang point lies at (2, 4) moves to (0, -3), which brings the hang point
  // to (0, 0); z is kept.
  const Vector3 onHook = hook->InverseTransformPoint(hang->Position());
  const Vector3 at = object->LocalPosition();
  object->SetLocalPosition({at.x - onHook.x, at.y - onHook.y, at.z});
}

void FishingRodBehaviour::SpawnFish() {
  if (!fish.HasReference() || !hook) return;
  const Ref<GameObject> original = fish.GetPrefab();
  if (!original) return;
  const Vector3 at = lure ? lure->GetObject()->Position() : hook->Position();
  const Ref<GameObject> made = ZellExtensions::SpawnUnique(original, at, Quaternion(), fish.KivoPrefabGUID);
  const Ref<Item> caught = made ? made->GetComponent<Item>() : nullptr;
  if (!caught) return;
  SpawnParticle();
  caught->DepthSorting.AttachToParentDepthSorter(hook);
  PutFishOnHook(caught);
  const Vector3 angles = made->LocalEulerAngles();
  made->SetLocalEulerAngles({angles.x, angles.y, caught->Attachable.HangRotation});
  if (lure) {
    // The lure is handed to the fish before it is switched off, so it goes wherever the fish goes.
    lure->DepthSorting.AttachToParentDepthSorter(made);
    lure->GetObject()->SetActive(false);
  }
  // The catch is used up; the next cast looks it up afresh from whatever hangs on the hook.
  fish = {};
}

void FishingRodBehaviour::AdjustHookAndFish() {
  // A restored bite has not played the reeling or casting that moves the hook, so the hook is set
  // onto the first up position, keeping its own depth.
  if (!hook || upPositions.empty() || !upPositions[0]) return;
  const Vector3 first = upPositions[0]->Position();
  const Vector3 at = hook->Position();
  hook->SetPosition({first.x, first.y, at.z});
  // A bite saved with nothing on the hook has no fish to place.
  if (const Ref<Item> caught = OnHook()) PutFishOnHook(caught);
}

void FishingRodBehaviour::Start() {
  FishingBehaviour::Start();
  if (state == FishingState::Bite) {
    AdjustHookAndFish();
    if (rippleAnimator) rippleAnimator->Play(0, 1.0f);
    if (followAnimation) followAnimation->SetStartFrame(-1);
    if (animator && BiteAnimation) animator->SetAnimation(BiteAnimation);
    SpawnParticle();
  } else if (state == FishingState::Down) {
    if (animator && DownAnimation) {
      // The cast is shown as finished by jumping to its last frame, so the line is not thrown
      // again.
      animator->SetAnimation(DownAnimation);
      animator->Jump(animator->LastIndex(), 0);
    }
    // The wait starts over with a new random delay, and lure and fish are worked out from what is
    // on the hook.
    biteDelay = biteDelayRange.GetRandomValueInRange();
    lure = OnHook();
    fish = GetFishFromLure(lure);
    biteCounter = 0;
    if (fish.HasReference() && touchParser) touchParser->TouchBusy = true;
  }
}

}  // namespace kivo
