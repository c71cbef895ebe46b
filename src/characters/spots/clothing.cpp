/*
 * Lets an item be worn: it finds a clothing spot under the garment, hands itself over, and keeps
 * the animations that a character shows for it. Awake ties it to its item and OnOwnerStart caches
 * the detection area, and Dress does nothing until both have run. The look travels as
 * ClothingAnimations, copied in and out through one table of layers. Saving and loading go through
 * the record at the end, which also restores the glow.
 */
#include "characters/spots/clothing.h"

#include <tuple>
#include <utility>

#include "characters/spots/clothing_spot.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/effects/glow_in_the_dark.h"
#include "scenes/records/kept_fields.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Clothing, KivoComponent, ShirtAnimation, LeftSleeveAnimation, LeftPantAnimation,
                      RightSleeveAnimation, RightPantAnimation, BackClothesAnimation, ClothesTag, ForBabies, IsWorn);
REGISTER_STRUCT(ClothingAnimations, ShirtFrontAnimation, ShirtBackAnimation, LeftSleeveAnimation, LeftPantAnimation,
                RightSleeveAnimation, RightPantAnimation, HidesLegs);

// Owner is set before the base class wakes, so it is already there for anything that runs from
// that call.
void Clothing::Awake(const Ref<ComponentContainer>& owner) {
  Owner = owner.As<Item>();
  KivoComponent::Awake(owner);
}

void Clothing::OnOwnerStart() {
  if (!Enabled) return;
  // A garment that is disabled at this point never gets its area, so Dress keeps returning false.
  clothesDetectionArea = Owner ? Owner->Attachable.AttachDetectionArea : nullptr;
  if (Owner && Owner->MyContainers.empty()) Log::Error("{} is missing it's Container Component!", Owner->Name());
}

void Clothing::OnOwnerLoadSync() { SetUpGlowInTheDark(Owner); }

bool Clothing::Dress() {
  if (!Enabled || !Owner || !clothesDetectionArea) return false;
  // Every refusal comes before the first change, so a failed attempt leaves the garment as it was.
  if (Owner->HasContent()) return false;

  List<Ref<ClothingSpot>> candidates;
  for (const Ref<ClothingSpot>& spot : ClothingSpot::AllClothingSpots) {
    if (!spot || !spot->ClothingArea || !spot->ClothingArea->Touches(clothesDetectionArea)) continue;
    // Sizes must match both ways: baby clothes go only on babies, and other clothes never do.
    if (spot->CanRecieveClothes && spot->IsEnabled() && spot->IsBaby() == ForBabies) candidates.Add(spot);
  }
  if (candidates.empty()) return false;
  const Ref<ClothingSpot> target = ComponentContainer::GetComponentContainerWithLowestZ(candidates);

  // A worn garment takes nothing in, so its containers are switched off before the spot reacts.
  for (const Ref<Container>& container : Owner->MyContainers) container->SetEnabled(false);
  target->React(*this, true, true);
  Owner->DepthSorting.AttachToParentDepthSorter(target->GetObject(), false, -1);
  IsWorn = true;
  return true;
}

void Clothing::UnFold() {
  if (!Enabled || !Owner || Owner->HasContent()) return;
  // Only a change of state starts an animation, so repeated calls don't restart it.
  if (Owner->Animator && Owner->Animator->State != ItemAnimator::StateEnum::Held) {
    Owner->Animator->Animate(ItemAnimator::StateEnum::Held);
  }
}

// Unlike UnFold, this works on a garment that has something in it.
void Clothing::Fold() {
  if (!Enabled || !Owner) return;
  if (Owner->Animator && Owner->Animator->State != ItemAnimator::StateEnum::Default) {
    Owner->Animator->Animate(ItemAnimator::StateEnum::Default);
  }
}

// Takes the component away entirely; SetUpGlowInTheDark adds a new one when the garment glows
// again.
void Clothing::RemoveGlow() {
  if (ClothesTag != ClothesTagEnum::GlowInTheDark || !MyTransform) return;
  if (const Ref<GlowInTheDark> glow = MyTransform->GetComponent<GlowInTheDark>()) {
    glow->SetGlow(false);
    Destroy(glow);
  }
}

namespace {

// The six layers of a garment, each as the look names it and as the garment keeps it.
constexpr std::tuple kLayers{std::pair{&ClothingAnimations::ShirtFrontAnimation, &Clothing::ShirtAnimation},
                             std::pair{&ClothingAnimations::ShirtBackAnimation, &Clothing::BackClothesAnimation},
                             std::pair{&ClothingAnimations::LeftSleeveAnimation, &Clothing::LeftSleeveAnimation},
                             std::pair{&ClothingAnimations::LeftPantAnimation, &Clothing::LeftPantAnimation},
                             std::pair{&ClothingAnimations::RightSleeveAnimation, &Clothing::RightSleeveAnimation},
                             std::pair{&ClothingAnimations::RightPantAnimation, &Clothing::RightPantAnimation}};

}  // namespace

ClothingAnimations Clothing::GetClothingAnimations() const {
  ClothingAnimations animations;
  CopyInto(animations, *this, kLayers);
  // Not a stored layer but derived from the tag, which is why it is missing from kLayers.
  animations.HidesLegs = ClothesTag == ClothesTagEnum::HideLegs;
  return animations;
}

// Writes the six layers only. HidesLegs is ignored, so passing true on a garment without the
// HideLegs tag still reads back as false.
void Clothing::SetClothingAnimations(const ClothingAnimations& animations) { CopyBack(animations, *this, kLayers); }

namespace {

/// The bake stores a garment as worn where it lies on a clothing spot; play keeps what the garment says. The glow
/// stays: a pause save keeps the scene live, and the clothes pool takes the glow off what it parks.
bool WornWhereItLies(const Clothing& clothing, const Item& item) {
  if (Application::IsPlaying()) return clothing.IsWorn;
  const Ref<GameObject> parent = item.GetObject()->Parent();
  return parent && parent->GetComponent<ClothingSpot>();
}

}  // namespace

// IsWorn is written through WornWhereItLies but read straight into the field. The load hook
// depends on ClothesTag, so the tag has to be restored before it runs.
KEPT_RECORD_FIELDS_IN(Clothing::SerializableClothing, Clothing, Item, records::Kept(&_::IsClothing, &Clothing::Enabled),
                      records::Kept(&_::IsWorn, &WornWhereItLies, &Clothing::IsWorn),
                      records::Kept(&_::ClothesTag, &Clothing::ClothesTag),
                      records::OnLoad([](Clothing&, Item& item) { Clothing::SetUpGlowInTheDark(Ref<Item>(&item)); }));

// Reached from both OnOwnerLoadSync and the load hook; GetOrAddComponent keeps that to a single
// glow component.
void Clothing::SetUpGlowInTheDark(const Ref<Item>& owner) {
  if (!owner || owner->ClothingComponent.ClothesTag != ClothesTagEnum::GlowInTheDark) return;
  const Ref<GlowInTheDark> glow = owner->GetObject()->GetOrAddComponent<GlowInTheDark>();
  glow->applyToAllChildSVGs = true;
  glow->UpdateSvgs();
  glow->SetGlow(true);
}

}  // namespace kivo
