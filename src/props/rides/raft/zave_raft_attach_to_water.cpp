/*
 * Switches an item between a land shape and a water shape, both through SetShape. Water events,
 * departing passengers or contents, and a check one frame after enabling lead there. Being in
 * water or holding something keeps the water shape, so folding needs both dry ground and an empty
 * raft.
 */
#include "props/rides/raft/zave_raft_attach_to_water.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ZaveRaftAttachToWater, Behaviour, inWaterObject, onLandObject, defaultWorldCollisionArea,
                   alternateWorldCollisionArea);

namespace {

constexpr int kShelfLayerMask = 1 << 8;

}  // namespace

void ZaveRaftAttachToWater::OnEnable() {
  item = GetComponent<Item>();
  touchParser = GetComponent<TouchInputParser>();
  if (!item) return;
  // Read just once, since SetShape overwrites AttachToHand: re-enabled while afloat, the raft
  // would otherwise take false for its authored value.
  if (!fits_in_hand_) fits_in_hand_ = item->Attachable.AttachToHand;
  Subscribed.To(item->OnAttachedToWater, this, &ZaveRaftAttachToWater::AttachedToWater);
  Subscribed.To(item->OnDetachedFromWater, this, &ZaveRaftAttachToWater::DetachedFromWater);
  childContainer = GetComponentInChildren<Container>(Inactive::Include);
  childSurfaces = GetComponentsInChildren<WorldSurface>(Inactive::Include);
  for (const auto& surface : childSurfaces)
    Subscribed.To(surface->OnDetachPost, this, &ZaveRaftAttachToWater::DetachedThing);
  if (childContainer) Subscribed.To(childContainer->OnRemoveContent, this, &ZaveRaftAttachToWater::DetachedThing);
  // Not only at the start: a raft that comes out of a suitcase shows both looks too.
  StartRoutine(TakeShapeNextFrame());
}

void ZaveRaftAttachToWater::OnDisable() {
  if (!item) return;
  // Both looks are switched on here, and TakeShapeNextFrame picks one again after the next enable.
  for (const auto& look : {inWaterObject, onLandObject}) {
    if (look) look->SetActive(true);
  }
}

Routine ZaveRaftAttachToWater::TakeShapeNextFrame() {
  co_await NextFrame();
  SetShape(item->IsInWater() || HasContent());
}

bool ZaveRaftAttachToWater::HasContent() const {
  const auto is_occupied = [](const Ref<WorldSurface>& surface) {
    return surface && surface->AttachedThingsCount() > 0;
  };
  return (childContainer && childContainer->HasContent) || std::ranges::any_of(childSurfaces, is_occupied);
}

void ZaveRaftAttachToWater::AttachedToWater() { SetShape(true); }

void ZaveRaftAttachToWater::DetachedFromWater() {
  // Ashore with something aboard, the raft keeps its water shape until DetachedThing finds it
  // empty.
  if (!HasContent()) SetShape(false);
}

void ZaveRaftAttachToWater::DetachedThing() {
  if (!item->IsInWater()) DetachedFromWater();
}

void ZaveRaftAttachToWater::SetShape(bool afloat) {
  inWaterObject->SetActive(afloat);
  onLandObject->SetActive(!afloat);
  if (touchParser && afloat) touchParser->ActivateAlternativeArea();
  if (touchParser && !afloat) touchParser->ActivateDefaultTouchArea();
  item->WorldCollisionDetector.GroundCollisionBox = afloat ? alternateWorldCollisionArea : defaultWorldCollisionArea;
  item->WorldCollisionDetector.ModifyLayermask(!afloat, false, kShelfLayerMask);
  // Afloat, the raft attaches to neither container nor hand. Folded, the hand still depends on the
  // authored value, which OnEnable stores before it subscribes to anything that can lead here.
  item->Attachable.AttachToContainer = !afloat;
  item->Attachable.AttachToHand = !afloat && *fits_in_hand_;
}

}  // namespace kivo
