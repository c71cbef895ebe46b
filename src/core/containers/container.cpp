/*
 * Decides whether a container can take an item and where in it the item comes to rest. Its rules
 * depend on whether it is a stack spot, which carries things on top, or an ordinary container.
 * Room is counted from `content` plus `pendingContent`, the items still on their way, and stale
 * pending entries are pruned before each count. Width is tested separately, and the resting point
 * is worked out from the collider, the order setting and the lip that hides low content. Attach
 * and detach events, hooked up in OnEnable, drive the changes of content.
 */
#include "core/containers/container.h"

#include "characters/pets/pet.h"
#include "core/containers/serializable_container.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(Container, ComponentContainer, myEnabled, Owner, Type, OnTopOrder, Surface, ReceiveWhileHeld,
                   IsCookingContainer, AllowsCombining, randomYOffsetAmount, CookingOn, OnRecieveItemSound,
                   OnContainedSoundLoop, OnLiquidHolderSound, OnContainedParticles, OnRemoveParticles,
                   MoveParticlesToObject, MoveParticlesTo, ParticleTransform, UseOnRemoveParticles, ContainerArea,
                   VisualBlockingArea, MaxStackCount, MaxContainedCount, OnRemoveClip, DropContentOnRecieve,
                   CanBeFertilized, IsHopper);
REGISTER_STATE(Container, HasContent, content, pendingContent, maxContentCount, ContentReceivingParticles,
               lock_ContentReceivingParticles, bouncingContents, longestBounceDelay, contentSavePos, spawnedParticles);

namespace {

/// A cooking pot's sizzle is quiet and carries only across the stove.
constexpr float kCookingLoopVolume = 0.074f;
constexpr float kCookingLoopMaxDistance = 20;
/// A messy item hangs over the rim by this share of its distance from the middle.
constexpr float kOverhangPerDistance = -0.1f;
/// Low content shows this share of its height above the lip.
constexpr float kShownAboveLip = 0.4f;

bool IsEdible(const Item& item) { return item.Trashable.Edible; }

}  // namespace

void Container::Awake() {
  if (const Ref<Item> item = Owner.As<Item>()) item->MyContainers.AddOnce(this);
  // A stack spot and an ordinary container have separate limits; the room checks below use only
  // the one chosen here.
  maxContentCount = IsStackSpot() ? MaxStackCount : MaxContainedCount;
  Surface.Type = SurfaceType::Container;
  if (IsCookingContainer) {
    OnContainedSoundLoop.Parameters.Volume = kCookingLoopVolume;
    OnContainedSoundLoop.Parameters.MaxDistance = kCookingLoopMaxDistance;
  }
  ComponentContainer::Awake();
  // A container authored shut starts out of every cast's way.
  if (!myEnabled) ApplyEnabled(false);
}

void Container::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllContainers, this);
  // Content is handled in two steps, before and after the attachment, while removal is handled
  // before the item leaves.
  Subscribed.To(DepthSorting.OnAttachPre, this, &Container::AddContentPre);
  Subscribed.To(DepthSorting.OnAttachPost, this, &Container::OnArrived);
  Subscribed.To(DepthSorting.OnDetachPre, this, &Container::RemoveContent);
}

// Pets that are inside from the start are made to match the container. When it has both tags, mud
// wins. The loop walks a copy, so a change to `content` on the way can't upset it.
void Container::Start() {
  if (HasTag(Tag::Mud) || HasTag(Tag::RemoveMud)) {
    const bool dirty = HasTag(Tag::Mud);
    for (const Ref<Item>& item : List<Ref<Item>>(content)) {
      const Ref<Pet> pet = item.As<Pet>();
      if (!pet) continue;
      if (dirty) {
        pet->Dirtiness.MakeDirty(true);
      } else {
        pet->Dirtiness.MakeClean(true);
      }
    }
  }
}

void Container::OnRoutineEnded(const Routine& routine) {
  ComponentContainer::OnRoutineEnded(routine);
  // However the shake ends, and also when it is cut short, what it marked is free again.
  if (shake_end_ && routine == shake_end_) EndShake();
}

// Room

void Container::PrunePendingContent() {
  pendingContent.RemoveIf([&](const Ref<Item>& item) { return PendingContentPruneFilter(item); });
}

// A pending item holds its place only while it is a child of this container. One that was
// destroyed or moved elsewhere gives the place back.
bool Container::PendingContentPruneFilter(Ref<Item> item) const {
  return !item || item->GetObject()->Parent() != GetObject();
}

// Asks without a particular item in mind, and never shakes. With two items inside, one pending and
// a limit of three, the answer is no.
bool Container::HasRoomForSomething() {
  if (IsStackSpot() && ContainsNonEdibleStackable()) return false;
  PrunePendingContent();
  return static_cast<long long>(content.Count()) + pendingContent.Count() < static_cast<long long>(maxContentCount);
}

// Looks for an inedible item that has a stack spot of its own. One of these closes a stack spot to
// further items, whatever the count says.
bool Container::ContainsNonEdibleStackable() const {
  return std::ranges::any_of(content, [](const Ref<Item>& item) {
    return item && !item->MyContainers.empty() && !IsEdible(*item) &&
           std::ranges::any_of(item->MyContainers, [](const Ref<Container>& own) { return own && own->IsStackSpot(); });
  });
}

bool Container::ContainEdible() const {
  return std::ranges::any_of(content, [](const Ref<Item>& item) { return item && IsEdible(*item); });
}

bool Container::TakesAsFertilizer(const Ref<Item>& item) const {
  return CanBeFertilized && item && item->Seed.IsFertilizer;
}

// A grower found further up counts only if it shares this container's base object, so one that
// belongs to something else around it is ignored.
Ref<CropGrower> Container::FindGrowerOnParent() const {
  const Ref<CropGrower> grower = GetComponentInParent<CropGrower>(Inactive::Include);
  if (!grower) return nullptr;
  const Ref<ComponentContainer> base = const_cast<Container*>(this)->GetBaseObject();
  return grower->GetBaseObject() == base ? grower : nullptr;
}

// Unlike HasRoomForSomething, this may play the shake as a refusal, unless `forceNoShake` is set.
// `item` may be null, and then only the general rules apply.
bool Container::HasRoomFor(Ref<Item> item, bool forceNoShake) {
  PrunePendingContent();
  long long count = static_cast<long long>(content.Count()) + pendingContent.Count();
  // An item already on its way must not be blocked by its own reservation: with a limit of one and
  // only this item pending, the count is zero and it fits.
  if (item && pendingContent.Contains(item)) --count;
  bool result = count < static_cast<long long>(maxContentCount);

  if (!IsStackSpot()) {
    // Fertilizer gets in even when the count is full. For other items a grower's answer replaces
    // the count altogether, so a free place is no use if nothing can be seeded.
    if (TakesAsFertilizer(item)) {
      result = true;
    } else if (const Ref<CropGrower> grower = FindGrowerOnParent()) {
      result = grower->CanBeSeeded();
    }
    if (result || forceNoShake) return result;
    PlayShakeAnimation(0.03f);
    return false;
  }

  // A stack spot never shakes.
  if (ContainsNonEdibleStackable()) return false;
  // On top of food, an item with containers of its own must be edible as well. An inedible one is
  // refused even when there is room by count.
  if (ContainEdible() && item && !item->MyContainers.empty()) return result && IsEdible(*item);
  return result;
}

// Width and placement

Ref<BoxCollider> Container::GetCollider2D() {
  if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
  return boxCollider;
}

// Gives the width at the item's original scale, so a passing stretch or mirroring doesn't change
// what fits. Without a collider it is zero.
float Container::CalculateWidth() {
  const Ref<BoxCollider> collider = GetCollider2D();
  if (!collider) return 0;
  const Ref<Item> item = Owner.As<Item>();
  if (!item || !item->ScaleComponent.Enabled || !item->ScaleComponent.ScaleTransform) {
    return collider->WorldBounds().size.x;
  }
  Scale& scale = item->ScaleComponent;
  const bool mirrored = scale.Mirrored;
  // Mirroring is switched off just for the measurement and put back right after it.
  if (mirrored) scale.Mirror(false);
  float width = collider->WorldBounds().size.x;
  if (mirrored) scale.Mirror(true);

  Ref<GameObject> measured = scale.ScaleTransform;
  // The outermost object's scale is preferred, as this item may stand inside something that is
  // being scaled.
  if (const Ref<PlaysetObject> outer = item->GetBasiestObject().As<PlaysetObject>();
      outer && outer->ScaleComponent.ScaleTransform) {
    measured = outer->ScaleComponent.ScaleTransform;
  }
  const float local_x = Abs(measured->LocalScale().x);
  // A measured width of 3 at a scale of 1.5, with an original scale of 1, gives 2. A scale of zero
  // is skipped to avoid dividing by it.
  if (local_x != 0) width *= item->OriginalScale.x / local_x;
  return width;
}

bool Container::IsWideEnoughToContain(Ref<PlaysetObject> object) {
  const Ref<CollisionArea> area = object->WorldCollisionDetector.GetWidthTestArea();
  if (!area) return true;
  // A stack spot lets things stick out: at a width of 2 it takes items up to 3 wide, an ordinary
  // container only up to 2.
  const float factor = IsStackSpot() ? 1.5f : 1;
  return area->GetWorldWidth() <= CalculateWidth() * factor;
}

Vector2 Container::CalculateContainedPositionWithoutAdjustingForVisibility(Ref<Item> item, Ref<Collider> collider,
                                                                           Ref<CollisionArea> width_box) {
  const Bounds bounds = collider->WorldBounds();
  const Vector2 drop{item->Position().x, bounds.Max().y};
  const Ref<Item> owner_item = Owner ? Owner->GetComponent<Item>() : nullptr;
  const bool mirrored = owner_item && owner_item->ScaleComponent.Enabled && owner_item->ScaleComponent.Mirrored;

  Vector2 point;
  // Only an item at least as wide as the container takes this looser path. With the centres 2
  // apart the offset is -0.2, so the overhang follows from where it was dropped.
  if (OnTopOrder == OnTopOrderEnum::Messy && width_box && width_box->GetWorldWidth() >= bounds.size.x) {
    const float offset = kOverhangPerDistance * Abs(bounds.center.x - width_box->GetWorldCenter().x);
    point = item->WorldCollisionDetector.GetNonStrictClampedPosition(collider, drop, offset, width_box, mirrored).XY();
  } else {
    point = item->WorldCollisionDetector.GetClampedPosition(collider, drop, width_box, mirrored).XY();
    // Only x is replaced; the height still comes from the clamping.
    if (OnTopOrder == OnTopOrderEnum::Centered) point.x = bounds.center.x;
  }
  if (randomYOffsetAmount > 0) point.y += Random::Range(-randomYOffsetAmount, randomYOffsetAmount);
  return point;
}

Vector2 Container::CalculateContainedPosition(Ref<Item> item) {
  const Ref<Collider> collider = GetComponent<Collider>();
  const Ref<CollisionArea> width_box = item->WorldCollisionDetector.GetWidthTestArea();
  if (!collider) {
    Log::Warning("{} has no collider to put things in", GetObject()->HierarchyName());
    return item->Position().XY();
  }
  Vector2 point = CalculateContainedPositionWithoutAdjustingForVisibility(item, collider, width_box);
  if (IsStackSpot() || !width_box || !VisualBlockingArea) return point;

  // Whatever would sink below the lip is lifted until a little of it shows.
  const Ref<GameObject> object = item->GetObject();
  // The item is moved for a moment so that its area can be measured at the new place, and is put
  // back before returning.
  const Vector3 was = object->Position();
  object->SetPosition({point.x, point.y, 0});
  // This shifts the item until the centre of its area lies at the point's height. With the point
  // at 1 and the centre at 1.4, the item goes to 0.6.
  CSTransform::SetY(object, object->Position().y + (object->Position().y - width_box->GetWorldCenter().y));
  const float lip = VisualBlockingArea->GetTopWorldPoint().y;
  // A centre at or above the lip is left alone, since half of the item shows already. Otherwise,
  // with the lip at 2 and a height of 1, the point becomes 1.9: an area centred there reaches 2.4,
  // and 0.4 shows.
  if (lip > width_box->GetWorldCenter().y) {
    const float height = width_box->GetWorldHeight();
    point.y = lip - 0.5f * height + kShownAboveLip * height;
  }
  object->SetPosition(was);
  return point;
}

}  // namespace kivo
