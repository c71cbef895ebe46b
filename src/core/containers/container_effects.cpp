/*
 * Runs what a container shows and sounds: cooking and boiling, particles on arrival and removal,
 * shaking, and filling from dispensers. TurnOnCooking goes through all held items, while
 * StopEffectsIfDone ends sounds and particles once a removal leaves nothing to keep them going.
 * spawnedParticles holds the running particles, and a null there lets cooking start new ones. A
 * shake lasts from PlayShakeAnimation to EndShake and locks out a second one until then.
 */
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/base/enum_name.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "interactions/handout/dispenser.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

/// Particles without a container to sort them sit just in front of their parent.
constexpr float kParticlesInFront = -0.1f;
constexpr float kRemovalParticlesTilt = -90;
constexpr float kShakeBounceTime = 0.2f;
constexpr float kShakeBounceHeight = 0.5f;
/// Shaken things ignore touches until this long after the last of them bounced.
constexpr float kShakeCalmDown = 1;

/// Exactly an item with a cookable part, or anything that holds or could hold a liquid.
bool StillCooks(const Ref<Item>& item) {
  return item && ((item->IsPlainItem() && item->CookableComponent.Enabled) || item->LiquidHolder.Enabled ||
                  item->LiquidHolder.Filled());
}

}  // namespace

// Cooking

void Container::TurnOnCooking(bool on) {
  // Set even when nothing is held, because arrivals read it to decide whether to start cooking.
  CookingOn = on;
  const List<Ref<Item>> items = content;
  if (on) {
    for (const Ref<Item>& item : items) {
      if (!item) continue;
      // A cookable part comes first: such an item is not boiled here, even with a filled liquid
      // holder.
      if (item->CookableComponent.Enabled) {
        StartCookEffects();
        item->CookableComponent.IsCooking = true;
      } else if (item->LiquidHolder.Enabled && item->LiquidHolder.Filled()) {
        if (!item->LiquidHolder.IsBoiling) StartBoilEffects();
        item->LiquidHolder.Boil();
      }
    }
    return;
  }
  // Switching off does not ask what kind of item it is; cooking and boiling both end for each.
  for (const Ref<Item>& item : items) {
    if (!item) continue;
    item->CookableComponent.IsCooking = false;
    item->LiquidHolder.StopBoil();
  }
  StopCookEffects();
  if (OnLiquidHolderSound.Enabled) OnLiquidHolderSound.Stop();
}

void Container::StartCookEffects() {
  // Called once for each cookable item, so both lines guard against a second start: three eggs
  // share one set of particles and one sound loop.
  if (OnContainedParticles && !spawnedParticles) SpawnParticles(nullptr);
  if (OnContainedSoundLoop.Enabled && !OnContainedSoundLoop.IsPlaying) OnContainedSoundLoop.Play();
}

void Container::StartBoilEffects() {
  // Played from here only if its current parameters do not loop; without any parameters it is left
  // alone.
  const Ref<AudioParams>& last = OnContainedSoundLoop.AudioParams;
  if (OnContainedSoundLoop.Enabled && !OnContainedSoundLoop.IsPlaying && last && !last->Loop) {
    OnContainedSoundLoop.Play();
  }
  if (OnLiquidHolderSound.Enabled && !OnLiquidHolderSound.IsPlaying) OnLiquidHolderSound.Play();
}

void Container::StopCookEffects() {
  if (spawnedParticles) Destroy(spawnedParticles->GetObject());
  spawnedParticles = nullptr;
  if (OnContainedSoundLoop.Enabled) OnContainedSoundLoop.Stop();
}

void Container::StopBoilEffects() {
  if (OnLiquidHolderSound.Enabled) OnLiquidHolderSound.Stop();
}

void Container::StopEffectsIfDone() {
  // A plain container keeps its effects while anything is left. A cooking one needs something that
  // still cooks: take the egg from a pan that also holds a dry plate, and the effects stop. Empty
  // content stops them in either kind.
  if (!content.empty() && !IsCookingContainer) return;
  if (std::ranges::any_of(content, StillCooks)) return;
  if (spawnedParticles) Destroy(spawnedParticles->GetObject());
  spawnedParticles = nullptr;
  if (OnContainedSoundLoop.Enabled) OnContainedSoundLoop.Stop();
  if (OnLiquidHolderSound.Enabled) OnLiquidHolderSound.Stop();
}

bool Container::IsPartOfGrower() { return static_cast<bool>(FindGrowerOnParent()); }

// Sounds and particles

void Container::PlayOnReceiveSound() { OnRecieveItemSound.Play(); }

Vector3 Container::ParticlePointAt(const PlaysetObject& thing) const {
  const Ref<CollisionArea>& box = thing.GroundBox();
  // Stands as it is, depth included, when the thing has no ground box. The points taken from a box
  // have depth 0.
  Vector3 point = Position();
  if (box) {
    using enum WorldSurface::MoveParticlesEnum;
    switch (MoveParticlesTo) {
      case None:
      case AttachedCenter: point = Vector3(box->GetWorldCenter(), 0); break;
      case AttachedBottom: point = Vector3(box->GetBottomCenterWorldPoint(), 0); break;
      default: Log::Error("{} hasn't been properly implemented yet!", EnumName(MoveParticlesTo)); break;
    }
  }
  // Never hidden behind the lip.
  if (VisualBlockingArea) point.y = Max(point.y, VisualBlockingArea->GetTopCenterWorldPoint().y);
  return point;
}

void Container::SpawnParticles(Ref<PlaysetObject> thing) {
  if (!OnContainedParticles) return;
  const Ref<GameObject> parent = ParticleTransform ? ParticleTransform : GetObject();
  const Ref<ComponentContainer> sorted_by = parent->GetComponent<ComponentContainer>();
  // Cooking passes no thing, so its particles start at the parent even when they are set to move
  // to objects.
  const Vector3 at = MoveParticlesToObject && thing ? ParticlePointAt(*thing) : parent->Position();

  const Ref<GameObject> spawned =
      ZellExtensions::SpawnUnique(OnContainedParticles->GetObject(), at, Quaternion::Identity(), "");
  spawnedParticles = spawned->GetComponentInChildren<ParticleSystem>();
  spawned->SetParent(parent);
  if (sorted_by) {
    // Comes after SetParent, so that the particles already belong to the parent when its thickness
    // is calculated.
    sorted_by->DepthSorting.CalculateBaseThickness();
  } else {
    CSTransform::SetLocalZ(spawned, kParticlesInFront);
  }
  if (spawnedParticles) spawnedParticles->Play();
}

void Container::PlayRemovalParticles(Ref<Item> item) {
  if (!OnRemoveParticles || UseOnRemoveParticles == EnabledState::Disabled) return;
  if (!ContentReceivingParticles.Contains(item)) return;
  // The particles are parented to the leaving item, so they travel with it.
  const Ref<GameObject> spawned = Instantiate(OnRemoveParticles->GetObject(), item->Position(),
                                              Quaternion::Euler(kRemovalParticlesTilt, 0, 0), item->GetObject());
  spawned->SetLocalScale(Vector3::One());
  OnRemoveClip.Play();
  ContentReceivingParticles.Remove(item);
  if (!ContentReceivingParticles.empty()) return;
  // EnabledOnce covers a whole filling, not a single item: with two noted items both removals give
  // particles, and the second, which empties the list, switches them off.
  if (UseOnRemoveParticles == EnabledState::EnabledOnce) UseOnRemoveParticles = EnabledState::Disabled;
  lock_ContentReceivingParticles = false;
}

// Shaking

void Container::PlayShakeAnimation(float upperDelay) {
  if (bouncingContents) return;
  bouncingContents = true;
  for (const Ref<Item>& item : List<Ref<Item>>(content)) {
    if (item && !item->Falling) StartCountedCoroutine(ShakeItem(item, Random::Range(0.0f, upperDelay)));
  }
  // Started after the items, as it waits for the longest delay that they drew: with 0.1 and 0.3
  // the shake ends after about 1.3 seconds.
  shake_end_ = StartCountedCoroutine(EndShakeLater());
}

Routine Container::ShakeItem(Ref<Item> item, float delay) {
  longestBounceDelay = Max(longestBounceDelay, delay);
  if (item->TouchParser) item->TouchParser->TouchBusy = true;
  shaken_.AddOnce(item);
  co_await Seconds(delay);
  if (item) StartCountedCoroutine(item->Bounce(this, kShakeBounceTime, kShakeBounceHeight));
}

Routine Container::EndShakeLater() {
  co_await Seconds(longestBounceDelay);
  co_await Seconds(kShakeCalmDown);
  // The end itself comes with the routine's end, which is heard of also when the shake is cut short.
}

void Container::EndShake() {
  shake_end_ = nullptr;
  // Goes by the list of shaken items and not by the contents, so an item that left during the
  // shake can be touched again too.
  for (const Ref<Item>& item : std::exchange(shaken_, {})) {
    if (item && item->TouchParser) item->TouchParser->TouchBusy = false;
  }
  bouncingContents = false;
  longestBounceDelay = 0;
}

// Dispensers

void Container::OnMove() {
  if (!ContainerArea) return;
  // Walks a copy, so that dispensing may change the shared list meanwhile.
  for (const Ref<Dispenser>& dispenser : List<Ref<Dispenser>>(Dispenser::AllDispensers)) {
    if (dispenser && dispenser->AutoDispenseArea && dispenser->AutoDispenseArea->Touches(ContainerArea)) {
      dispenser->DispenseAndRelease(this);
    }
  }
}

}  // namespace kivo
