/*
 * Each hold or move of the item runs TiltAndPour, which fills from a source if it can and
 * otherwise looks for mouths and containers under the spout, tilts the item and hands the liquid
 * over. The two targets, lastTimeFilled and rotateRoutine carry the state from one pass to the
 * next. Letting go forgets the targets and turns a tilted item back.
 */
#include "characters/face/mouth.h"
#include "core/items/item.h"
#include "props/machines/cooking/cooking_area.h"
#include "world/collision/collision_area.h"
#include "world/liquids/liquid_container.h"
#include "world/liquids/liquid_source.h"

namespace kivo {

namespace {

constexpr float kTiltSeconds = 0.75f;
constexpr float kRightingSeconds = 0.3f;
constexpr float kRightingSecondsOnRelease = 0.7f;
constexpr float kAngleTolerance = 0.5f;

bool Meet(const Ref<CollisionArea>& one, const Ref<CollisionArea>& other) {
  return one && other && one->Touches(other);
}

}  // namespace

/// The first thing found stays the target for as long as it is touched.
template <class T>
LiquidContainer::Contact LiquidContainer::Target<T>::Look(const List<Ref<T>>& all, auto is_touched) {
  if (!all.Contains(Thing)) Thing = nullptr;
  Contact contact;
  // A target no longer touched is dropped when its turn in the list comes, so a candidate before
  // it waits for the next look. With A and B in the list and B the target, a move from B to A
  // first gives Any without New; the next look takes A as New.
  for (const Ref<T>& candidate : all) {
    if (!is_touched(*candidate)) {
      if (Thing == candidate) Thing = nullptr;
      continue;
    }
    contact.Any = true;
    if (Thing) continue;
    contact.New = true;
    Thing = candidate;
    Since = Time::Now();
  }
  return contact;
}

void LiquidContainer::OnHeldInHand() {
  if (itemOwner && Filled()) LiquidComponent.UpdateAllParticles();
}

void LiquidContainer::OnOwnerMove() {
  if (Enabled && itemOwner) CookingArea::OnItemMoved(itemOwner);
  TiltAndPour();
}

void LiquidContainer::OnOwnerHold() { TiltAndPour(); }

void LiquidContainer::TiltAndPour() {
  if (!Enabled || !itemOwner || TryFillFromSource()) return;
  const Contact mouth = FindMouths();
  const Contact container = FindContainers();
  // Only a new contact starts the turn, so it is not restarted at every pass while the touch
  // lasts.
  if (mouth.New || container.New) TurnTo(PourAngle(), kTiltSeconds, true);

  // Since counts from the first touch, not from the end of the turn, so both the 0.75 seconds and
  // the angle must be reached. A mouth goes before a container.
  if (mouth.Any && lastMouthTouched.Thing && IsTiltedFor(lastMouthTouched.Since, TIME_TO_DRINK)) {
    // The target is cleared as it is used, so the next touch counts as new with a fresh Since. The
    // liquid must be handed over before Empty.
    std::exchange(lastMouthTouched.Thing, nullptr)->ReactToDrinking(LiquidComponent);
    lastTimeFilled = Time::Now();
    Empty(false);
  } else if (container.Any && lastContainerTouched.Thing && IsTiltedFor(lastContainerTouched.Since, TIME_TO_POUR)) {
    std::exchange(lastContainerTouched.Thing, nullptr)->AddLiquid(LiquidComponent);
    Empty(false);
    // This holds off both searches for a while, so the next pass finds no contact and turns the
    // item back.
    lastTimeFilled = Time::Now();
  } else if (!mouth.Any && !container.Any && rotateRoutine) {
    ForgetTargets();
    TurnTo(resetAngle, kRightingSeconds, false);
  }
}

void LiquidContainer::OnOwnerRelease() {
  if (!Enabled || !itemOwner) return;
  ForgetTargets();
  ResetAngle();
}

void LiquidContainer::ResetAngle() {
  if (rotateRoutine) TurnTo(resetAngle, kRightingSecondsOnRelease, false);
}

bool LiquidContainer::AlmostEqualAngles(float a, float b) { return Abs(DeltaAngle(a, b)) <= kAngleTolerance; }

bool LiquidContainer::TryFillFromSource() {
  if (Unfillable || Time::Now() - lastTimeFilled < TIME_BETWEEN_FILLS) return false;
  for (int i = 0; i < LiquidSource::AllLiquidSources.Count(); ++i) {
    const Ref<LiquidSource> source = LiquidSource::AllLiquidSources[i];
    // Sources that dispense independently are skipped, since their own routine fills what is in
    // their area.
    if (source->DispensesIndependently || !Meet(source->ContainerArea, MouthDetectionArea)) continue;
    source->TurnOn(true, false, false);
    AddLiquid(source->LiquidComponent);
    return true;
  }
  return false;
}

LiquidContainer::Contact LiquidContainer::FindMouths() {
  if (!Drinkable || !Filled() || Time::Now() - lastTimeFilled < TIME_BETWEEN_FILLS) return {};
  const Ref<CollisionArea> spout = PouringArea ? PouringArea : MouthDetectionArea;
  return lastMouthTouched.Look(Mouth::AllMouths, [&](const Mouth& mouth) { return Meet(spout, mouth.MouthArea); });
}

LiquidContainer::Contact LiquidContainer::FindContainers() {
  if (!CanFillOthers || !Filled() || Time::Now() - lastTimeFilled < TIME_TO_POUR) return {};
  const Ref<CollisionArea> spout = itemOwner->ScaleComponent.Mirrored ? PouringAreaMirrored : PouringArea;
  return lastContainerTouched.Look(LiquidContainers, [&](const LiquidContainer& other) {
    return &other != this && !other.Unfillable && Meet(other.MouthDetectionArea, spout);
  });
}

float LiquidContainer::PourAngle() const { return itemOwner->ScaleComponent.Mirrored ? -FillAngle : FillAngle; }

bool LiquidContainer::IsTiltedFor(float since, float seconds) const {
  const Ref<GameObject> art = itemOwner->ScaleComponent.ScaleTransform;
  return Time::Now() - since >= seconds && art && AlmostEqualAngles(art->EulerAngles().z, PourAngle());
}

// The earlier turn is stopped first, so that two never pull the item to different angles.
void LiquidContainer::TurnTo(float angle, float seconds, bool in_world) {
  rotateRoutine.Stop();
  rotateRoutine = itemOwner->StartCountedCoroutine(itemOwner->LerpAngle(angle, seconds, in_world, true));
}

void LiquidContainer::ForgetTargets() {
  lastMouthTouched = {};
  lastContainerTouched = {};
}

}  // namespace kivo
