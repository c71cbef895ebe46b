#include "characters/spots/hat_spot.h"

#include <optional>

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/upright.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(HatSpot, HeadSpot, HatArea);
REGISTER_STATE(HatSpot, currentHat);

namespace {

/// A hat enabled this recently came with its wearer, and makes no sound.
constexpr float kQuietAfterEnable = 0.1f;
constexpr float kSurprisedSeconds = 1;

}  // namespace

void HatSpot::Awake() {
  ComponentContainer::Awake();
  HatArea = GetSafeComponent<CollisionArea>();
  RememberTemplateScale();
}

void HatSpot::RememberTemplateScale() { templateScaleX = GetObject()->LocalScale().x; }

void HatSpot::OnEnable() {
  HeadSpot::OnEnable();
  Subscribed.Join(AllHatSpots, this);
  Subscribed.To(DepthSorting.OnAttachPost, this, &HatSpot::AddHat);
  Subscribed.To(DepthSorting.OnDetachPost, this, &HatSpot::RemoveHat);
  if (Owner && Owner->Drag.MirrorInDragDirection != MirrorDirection::Nope) {
    Subscribed.To(Owner->ScaleComponent.OnMirrored, this, &HatSpot::CounterMirror);
  }
}

void HatSpot::SetCurrentHat(const Ref<Item>& hatItem) {
  currentHat = hatItem;
  if (character) character->UpdateCurrentHatID(hatItem);
}

void HatSpot::AddHat(const Ref<ComponentContainer>& newHat) {
  const Ref<Item> newHatAsItem = newHat.As<Item>();
  if (!newHatAsItem) return;
  SetCurrentHat(newHatAsItem);
  if (Time::Now() - newHatAsItem->TimeEnabled > kQuietAfterEnable) {
    if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
      AudioManager::Play(AudioParams::Create(package->Sfx_AttachHat, newHatAsItem->GetObject()));
    }
  }
  // A hat that is being loaded keeps the pose that the save restores.
  std::optional<Upright> upright;
  if (!newHatAsItem->IsLoading()) {
    upright.emplace(GetObject());
    PlaceHat(newHatAsItem);
  }
  newHatAsItem->Attachable.Hatimate(static_cast<int>(ItemAnimator::StateEnum::Held));
  if (character && character->FrontHairSpot && !newHatAsItem->Attachable.ShouldHatShowHairAndEars) {
    character->FrontHairSpot->SetHairVisibleByHat(false);
  }
  React();
}

void HatSpot::PlaceHat(const Ref<Item>& hat) {
  if (!Application::IsPlaying()) return SetHatPositionAndRotationImmediately(hat);
  hat->StartCountedCoroutine(
      hat->MoveToPivotAndRotate(hat->Attachable.HatRotation, hat->Attachable.HatPivotTransform, nullptr));
}

void HatSpot::SetHatPositionAndRotationImmediately(const Ref<Item>& hatItem) {
  PlaceOnPivot(hatItem, hatItem->Attachable.HatRotation, hatItem->Attachable.HatPivotTransform);
}

void HatSpot::RemoveHat(const Ref<ComponentContainer>& newHat) {
  const Ref<Item> newHatAsItem = newHat.As<Item>();
  // A hat that this head no longer wears changes nothing: a body that went back to the pool forgot its hat, and may
  // wear another one before that hat's detach reaches it.
  if (!newHatAsItem || newHatAsItem != currentHat) return;
  if (character && character->FrontHairSpot && !newHatAsItem->Attachable.ShouldHatShowHairAndEars) {
    character->FrontHairSpot->SetHairVisibleByHat(true);
  }
  SetCurrentHat(nullptr);
}

void HatSpot::React() {
  if (FaceAnimator) FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Surprised, kSurprisedSeconds);
}

void HatSpot::CounterMirror(bool mirror) {
  // The event also comes without a change, at start and at load, so the spot follows the value, not the event.
  const Vector3 scale = GetObject()->LocalScale();
  GetObject()->SetLocalScale({mirror ? -templateScaleX : templateScaleX, scale.y, scale.z});
}

void HatSpot::Reset() {
  if (character && character->FrontHairSpot) character->FrontHairSpot->SetHairVisibleByHat(true);
  currentHat = nullptr;
  CounterMirror(false);
}

}  // namespace kivo
