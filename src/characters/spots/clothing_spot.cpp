/*
 * Dresses a character by hiding the garment's item and showing its animations on the rig instead.
 * Attaching an item to the spot's depth sorter runs AttachClothes, which makes it the current
 * garment and drops a worn one that still lies hidden under the spot. React is the wearer's
 * response, with a smile, an effect and a sound, and can drop the old garment too. Both paths
 * share Show and SetOnSkates, so these must stand being called twice for one garment.
 * CurrentClothingObject and on_skates_ carry the state between calls until Reset clears it.
 */
#include "characters/spots/clothing_spot.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/rig/character_part_helper.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/glow_in_the_dark.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(ClothingSpot, ComponentContainer, ClothingArea, FaceAnimator, HasArms, DontRenderTag,
                   CanRecieveClothes, CurrentClothingObject, OnChangeParticles, owner);
REGISTER_STATE(ClothingSpot, myEnabled, on_skates_);

namespace {

constexpr float kHappySeconds = 2;
constexpr float kEffectZ = -3;
/// A replaced garment lands this far below its wearer's feet before it falls.
constexpr float kDropBelowWearer = 0.45f;
/// Skates lift their wearer by the height of the blades.
constexpr float kSkateHeight = 0.11f;

// Passes null through, so that a rig without one of the parts still gives a usable list in Awake.
Ref<GameObject> ObjectOf(const Ref<Component>& component) { return component ? component->GetObject() : nullptr; }

}  // namespace

void ClothingSpot::Awake() {
  ComponentContainer::Awake();
  FindOwner();
  if (!CanRecieveClothes) return;
  // Comes before the rig is used below, so that a badly set up character is reported by name.
  RequireParts();
  const Ref<kivo::CharacterPartHelper> rig = owner ? owner->CharacterPartHelper : nullptr;
  if (!rig) return;
  BackClothes = rig->ShirtBackAnimator->GetComponent<ComponentContainer>();
  // Emptied first, so that waking again does not list a glow twice.
  animatorGlows.clear();
  for (const Ref<GameObject>& part :
       {ObjectOf(rig->ShirtFrontAnimator), ObjectOf(rig->SleeveLeftAnimator), ObjectOf(rig->SleeveRightAnimator),
        ObjectOf(rig->PantLeftAnimator), ObjectOf(rig->PantRightAnimator), ObjectOf(rig->ShirtBackAnimator)}) {
    if (const Ref<GlowInTheDark> glow = part ? part->GetComponent<GlowInTheDark>() : nullptr) animatorGlows.Add(glow);
  }
}

void ClothingSpot::FindOwner() {
  if (!owner) owner = GetComponentInParent<Character>(Inactive::Include);
}

// Checks the arms only on a body that has them. The lines after the left leg's check use the rig
// without testing it, so they count on Raise not returning when there is no rig.
void ClothingSpot::RequireParts() const {
  const std::string name = GetObject()->HierarchyName();
  const Ref<GameObject> parent = GetObject()->Parent();
  const std::string parentName = parent ? parent->HierarchyName() : name;
  const Ref<kivo::CharacterPartHelper> rig = owner ? owner->CharacterPartHelper : nullptr;
  if (!FaceAnimator) Raise("{} clothing spot is missing it's faceanimator!", name);
  if (HasArms && (!rig || !rig->SleeveLeftAnimator)) Raise("{} clothing spot is missing it's left armanimator!", name);
  if (!rig || !rig->PantLeftAnimator) Raise("{} clothing spot is missing it's left leganimator!", name);
  if (HasArms && !rig->SleeveRightAnimator) Raise("{} clothing spot is missing it's right armanimator!", name);
  if (!rig->PantRightAnimator) Raise("{} clothing spot is missing it's right leganimator!", name);
  if (!rig->ShirtFrontAnimator) Raise("{} clothing spot is missing it's body animator!", name);
  if (!rig->ShirtBackAnimator) Raise("{} clothing spot is missing it's back clothes animator!", parentName);
  if (!ClothingArea) Raise("{} clothing spot is missing it's clothing area!", parentName);
}

void ClothingSpot::OnEnable() {
  ComponentContainer::OnEnable();
  FindOwner();
  if (CanRecieveClothes) Subscribed.Join(AllClothingSpots, this);
  if (owner) {
    // Sleep only clears myEnabled, which stops React. AttachClothes does not look at it, so a
    // garment that is attached to a sleeper is still put on.
    Subscribed.To(owner->GoToSleep, this, &ClothingSpot::Disable);
    Subscribed.To(owner->WakeUp, this, &ClothingSpot::Enable);
  }
  Subscribed.To(DepthSorting.OnAttachPost, this, &ClothingSpot::AttachClothes);
}

bool ClothingSpot::IsBaby() const { return owner && owner->IsBaby(); }

bool ClothingSpot::ShouldApplyClothingAnimations(const Clothing& clothing) const {
  // Tags are compared whole and not as bits: Skeleton (1) and HideLegs (5) share a bit, yet a spot
  // that leaves out Skeleton still shows HideLegs. None leaves nothing out, not even a garment
  // without a tag.
  return DontRenderTag == Clothing::ClothesTagEnum::None || DontRenderTag != clothing.ClothesTag;
}

// When the old clothes are to be dropped, this has to run before the new garment is attached,
// because AttachClothes overwrites CurrentClothingObject, through which the old one is found.
void ClothingSpot::React(const Clothing& clothing, bool dropOldClothes, bool playEffect) {
  if (!myEnabled) return;
  if (FaceAnimator) FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
  if (dropOldClothes) {
    if (!CurrentClothingObject) {
      ErrorHandlingUtils::SendDiagnosticsEvent(
          "Naked character",
          GetObject()->HierarchyName() + " has no CurrentClothingObject\nCharacter scene: " + MySaveState.CurrentScene);
    } else {
      // The worn item was hidden by AttachClothes. It is shown again here, which is why
      // DropClothes is told not to activate it.
      CurrentClothingObject->SetActive(true);
      const Ref<Item> old = CurrentClothingObject->GetComponent<Item>();
      if (old && old->ClothingComponent.IsWorn) DropClothes(old, false);
    }
    SetOnSkates(clothing.ClothesTag == Clothing::ClothesTagEnum::IceSkates);
  }
  Show(clothing);
  if (playEffect) {
    if (OnChangeParticles) {
      const Ref<ParticleSystem> effect = Instantiate(OnChangeParticles, Position(), Quaternion());
      effect->GetObject()->SetParent(GetObject());
      const Vector3 local = effect->GetObject()->LocalPosition();
      // Set after the parenting, since this depth counts from the spot and not from the world.
      effect->GetObject()->SetLocalPosition({local.x, local.y, kEffectZ});
      effect->Play();
    }
    if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
      AudioManager::Play(AudioParams::Create(package->Sfx_HairChange, GetObject()));
    }
  }
}

void ClothingSpot::Show(const Clothing& clothing) {
  ClothingAnimations animations;
  // A garment that is not to be shown leaves the set empty. The empty set still goes to the rig,
  // so the look of the garment before it does not stay on.
  if (ShouldApplyClothingAnimations(clothing)) animations = clothing.GetClothingAnimations();
  if (owner && owner->CharacterPartHelper) owner->CharacterPartHelper->SetClothingAnimations(animations, HasArms);
  DepthSorting.CalculateBaseThickness();
}

void ClothingSpot::AttachClothes(const Ref<ComponentContainer>& container) {
  const Ref<Item> garment = container.As<Item>();
  if (!garment || !garment->ClothingComponent.Enabled) return;
  CurrentClothingObject = garment->GetObject();
  if (owner) owner->UpdateCurrentClothesID(garment);
  Show(garment->ClothingComponent);
  garment->GetObject()->SetActive(false);
  // Walks a copy, because dropping a garment can change the list of children. A child that is
  // active is not worn out of sight, so one that React has already dropped is passed over.
  for (const Ref<GameObject>& child : List<Ref<GameObject>>(GetObject()->Children())) {
    if (child == garment->GetObject() || child->ActiveSelf()) continue;
    const Ref<Item> other = child->GetComponent<Item>();
    if (other && other->ClothingComponent.Enabled && other->ClothingComponent.IsWorn) DropClothes(other, true);
  }
  const Clothing::ClothesTagEnum tag = garment->ClothingComponent.ClothesTag;
  SetGlowing(tag == Clothing::ClothesTagEnum::GlowInTheDark);
  // Also for a garment that was loaded, or put on a body that wore nothing.
  SetOnSkates(tag == Clothing::ClothesTagEnum::IceSkates);
}

void ClothingSpot::SetGlowing(bool glowing) {
  for (const Ref<GlowInTheDark>& glow : animatorGlows) {
    if (glow) glow->SetGlow(glowing);
  }
}

void ClothingSpot::SetOnSkates(bool onSkates) {
  // The box is moved by a step and not set to a fixed place, so a repeated call must do nothing.
  // With BlPos.y at -1, skates take it to -1.11, and taking them off brings it back to -1.
  if (onSkates == on_skates_ || !owner) return;
  const Ref<CollisionArea> box = owner->GroundBox();
  // Leaves the flag as it was when there is no box, so that the flag keeps telling whether the box
  // has been moved.
  if (!box) return;
  on_skates_ = onSkates;
  box->BoxTestRect.BlPos.y += onSkates ? -kSkateHeight : kSkateHeight;
}

void ClothingSpot::DropClothes(const Ref<Item>& garment, bool activate) {
  // Starts from the spot's own origin. SetSpawnPos then corrects the height, and the cast down
  // comes last because it needs the final starting place.
  garment->GetObject()->SetLocalPosition({});
  garment->ClothingComponent.IsWorn = false;
  if (activate) garment->GetObject()->SetActive(true);
  SetSpawnPos(garment);
  garment->BoxCastDown();
}

void ClothingSpot::SetSpawnPos(const Ref<Item>& garment) {
  garment->DepthSorting.DetachFromParentDepthSorter();
  const Ref<CollisionArea> wearerArea = owner ? owner->DepthSorting.SortArea : nullptr;
  const Ref<CollisionArea> garmentArea = garment->DepthSorting.SortArea;
  if (!wearerArea || !garmentArea) return;
  // With the wearer's bottom at 1 and the garment's at 2, the shift is 1 - 2 - 0.45 = -1.45, which
  // puts the garment's bottom at 0.55.
  const float shift = wearerArea->GetBottomWorldPoint().y - garmentArea->GetBottomWorldPoint().y - kDropBelowWearer;
  garment->SetPosition(garment->Position() + Vector3(0, shift, 0));
}

void ClothingSpot::Reset() {
  CurrentClothingObject = nullptr;
  SetGlowing(false);
  // Raises the lowered ground box again, or the next user of this body would start with the offset
  // of the skates.
  SetOnSkates(false);
}

}  // namespace kivo
