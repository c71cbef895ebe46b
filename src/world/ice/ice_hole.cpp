/*
 * Sinks what is dropped into the hole and wraps it in ice. AddContent gives an arriving item a
 * jump, starts a coroutine that watches for the moment it meets the water, and ties Freeze to the
 * end of its arc. Freeze wraps the item and keeps the block in lastCreatedWrapper, by which
 * AddContent knows that block and takes it in without a jump or a splash.
 */
#include "world/ice/ice_hole.h"

#include "core/items/item.h"
#include "core/tags/tag.h"
#include "core/util/extensions.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "online/wrapping/wrapping_spot.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(IceHole, Container, WrappingPrefabReferences, easterPrefabReferences, easterTriggerText);

namespace {

constexpr float kInstantSortAt = 0.5f;

/// A small thing makes a soft, high splash and a big one a loud, low one.
struct SplashSound {
  float Width, Volume, Pitch;
};
constexpr SplashSound kSmall{0.3f, 0.5f, 1.3f};
constexpr SplashSound kBig{2.2f, 1, 0.8f};

}  // namespace

bool IceHole::IsIceWrapper(const Ref<ComponentContainer>& obj) { return obj->HasTag(Tag::IsIceWrapping); }

float IceHole::WaterLevel() const { return VisualBlockingArea->GetTopWorldPoint().y; }

bool IceHole::IsWideEnoughToContain(Ref<PlaysetObject> object) {
  return RecursiveAdditions::TotalBounds(object->GetObject(), false, false).size.x <= CalculateWidth();
}

// A block rests with its position at the water level; anything else hangs below it with its top at
// the surface. With the water at 2, an item at 5 whose bounds reach up to 6 ends at 2 - (6 - 5) =
// 1.
Vector2 IceHole::CalculateContainedPosition(Ref<Item> item) {
  const Vector2 at_surface = Container::CalculateContainedPosition(item).WithY(WaterLevel());
  if (IsIceWrapper(item)) return at_surface;
  return at_surface -
         Vector2(0, RecursiveAdditions::TotalBounds(item->GetObject(), true, true).Max().y - item->Position().y);
}

void IceHole::AddContent(Ref<ComponentContainer> arrival) {
  const Ref<Item> item = arrival.As<Item>();
  if (!item) return;
  if (item == lastCreatedWrapper) {
    Container::AddContent(item, 0, 0);
  } else {
    // A block that is loaded lies in the water already.
    if (!item->IsLoading()) StartCountedCoroutine(SpawnParticlesWhenItemHitsWater(item));
    const float depth = WaterLevel() - item->GroundBox()->GetBottomWorldPoint().y;
    // An item whose bottom is 3 under water jumps 6; at 1 under, or above the water, it gets the
    // minimum of 4.
    Container::AddContent(item, Max(ARBITRARY_MINIMUM_JUMP_HEIGHT, 2 * depth), kInstantSortAt);
  }
  landings_.For(item.Get(), item->PostArc, this, &IceHole::Freeze);
}

void IceHole::RemoveContent(Ref<ComponentContainer> leaver) {
  if (const auto item = leaver.As<Item>()) landings_.End(item.Get());
  // Once forgotten, the block is treated like any other item if it comes back.
  if (leaver == lastCreatedWrapper) lastCreatedWrapper = nullptr;
  Container::RemoveContent(leaver);
}

Routine IceHole::SpawnParticlesWhenItemHitsWater(Ref<Item> item) {
  const Ref<CollisionArea> box = item->GroundBox();
  // An item let go below the water level first jumps up; nothing counts as coming down before it has moved.
  float previous = -kInfinity;
  while (box && item->GetObject()->IsAtOrBelow(GetObject())) {
    const float bottom = box->GetBottomWorldPoint().y;
    // The exchange stands first so that previous is updated in each frame, also above the water.
    if (bottom <= std::exchange(previous, bottom) && bottom <= WaterLevel()) {
      // A width of 1.25 lies halfway, which gives a volume of 0.75 and a pitch of 1.05.
      const float size = InverseLerp(kSmall.Width, kBig.Width, box->GetWorldWidth());
      OnRecieveItemSound.Parameters.Volume = Lerp(kSmall.Volume, kBig.Volume, size);
      OnRecieveItemSound.Parameters.Pitch = Lerp(kSmall.Pitch, kBig.Pitch, size);
      // The base method is named outright because the override in this class is empty.
      Container::PlayOnReceiveSound();
      if (OnContainedParticles) Container::SpawnParticles(item);
      co_return;
    }
    co_await NextFrame();
  }
}

void IceHole::Freeze(Ref<PlaysetObject> object) {
  if (IsIceWrapper(object)) return;
  // The secret stack becomes its hat, which freezes in its stead.
  Easter::IceHoleSecret(object, easterPrefabReferences, easterTriggerText);
  if (!object) return;
  WrappingSpot::CreateWrapper(object, Random::Pick(WrappingPrefabReferences), false, false, false);
  lastCreatedWrapper = object->GetObject()->Parent()->GetComponent<Item>();
}

}  // namespace kivo
