/*
 * Moves what lies on a surface: floating things swing on a sine wave about a stored origin, and
 * with sinking enabled the rest slide down to a computed bottom. The owner's DepthSorting events,
 * subscribed in OnEnable, fill and empty the two lists that LateUpdate walks. A new arrival is
 * merely listed; its origin, phase and faces are settled on the first frame it can bob, or sooner
 * if something is attached to it.
 */
#include "world/bobbing/bob_stuff_on_surface.h"

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "interactions/animation/animate_on_bob_surface.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(BobStuffOnSurface, Behaviour, BobX, BobY, BobHeight, BobSpeed, ClampMode, ForceFacialExpression,
                   FacialExpression, isSinkingEnabled, sinkSpeed, owner);

namespace {

/// What is here this soon was here from the start, and is out of step with the rest.
constexpr float kStartupSeconds = 1;
constexpr float kLargestPhase = 10;
constexpr float kSinkPerFrame = 0.02f;

/// Infinite where the outline does not reach.
float LowestHeightAt(const List<Vector2>& points, float x) {
  float lowest = kInfinity;
  for (int i = 1; i < points.Count(); ++i) {
    const Vector2 from = points[i - 1];
    const Vector2 to = points[i];
    // An edge may run either way, so its ends are put in order before the test. On an edge from
    // (0, 0) to (4, -2), x = 1 lies a quarter of the way along and gives -0.5.
    if (x < Min(from.x, to.x) || x > Max(from.x, to.x)) continue;
    lowest = Min(lowest, Lerp(from.y, to.y, InverseLerp(from.x, to.x, x)));
  }
  return lowest;
}

void ShowAfloat(const PlaysetObject& object, bool afloat) {
  if (const auto look = object.GetComponent<AnimateOnBobSurface>()) look->Animate(afloat);
}

}  // namespace

void BobStuffOnSurface::OnEnable() {
  startupTime = Time::Now();
  if (!owner) owner = GetComponent<ComponentContainer>();
  collider = GetComponent<Collider>();
  // Kept in local space because SetUp compares them with local positions.
  if (collider) {
    localBoundsMin = GetObject()->InverseTransformPoint(collider->WorldBounds().Min());
    localBoundsMax = GetObject()->InverseTransformPoint(collider->WorldBounds().Max());
  }
  DepthSort& sorter = owner->DepthSorting;
  Subscribed.To(sorter.OnAttachPost, this, &BobStuffOnSurface::OnAttachToSurface);
  Subscribed.To(sorter.OnDetachPost, this, &BobStuffOnSurface::OnDetachFromSurface);
  Subscribed.To(sorter.OnAttachedToChildPost, this, &BobStuffOnSurface::OnAttachToChildOfSurface);
  // BobberAround looks for a bobber at or above the thing, so this handler needs it still in
  // place; hence Pre here and Post for the others.
  Subscribed.To(sorter.OnDetachedFromChildPre, this, &BobStuffOnSurface::OnDetachFromChildOfSurface);
}

void BobStuffOnSurface::LateUpdate() {
  if (isPaused) return;
  // Bob uses the object without a check, so entries whose object is gone must leave first.
  bobbingObjects.RemoveIf([](const Bobber& bobber) { return !bobber.PlaysetObject; });
  for (Bobber& bobber : bobbingObjects) Bob(bobber);
  if (isSinkingEnabled) SinkObjects();
}

void BobStuffOnSurface::Bob(Bobber& bobber) {
  const Ref<GameObject> object = bobber.PlaysetObject->GetObject();
  // Setup waits behind this test too, so the origin is not taken in the middle of a fall or a
  // drag. BobTime stands still meanwhile.
  if (object->Parent() != owner->GetObject() || bobber.PlaysetObject->Falling ||
      bobber.PlaysetObject->IsBeingTouched()) {
    return;
  }
  if (!bobber.HasBeenSetup) {
    // Enabled at 20 s, a thing set up at 20.5 s gets a random phase, as 20 > 19.5; one set up at
    // 22 s starts at phase 0, where the sine is 0 and the swing begins without a jump.
    SetUp(bobber, startupTime > Time::Now() - kStartupSeconds);
    ForceFaces(bobber);
  }
  bobber.BobTime += Time::Delta() * BobSpeed;
  const float swing = std::sin(bobber.BobTime) * BobHeight;
  Vector3 position = object->LocalPosition();
  if (BobX) position.x = bobber.OriginLocalX - swing;
  if (BobY) position.y = bobber.OriginLocalY - swing;
  object->SetLocalPosition(position);
}

void BobStuffOnSurface::SinkObjects() {
  sinkingObjects.RemoveIf([](const Sinker& sinker) { return !sinker.Object; });
  for (const auto& [object, bottom] : sinkingObjects) {
    const Vector3 position = object->LocalPosition();
    // With sinkSpeed 1 the step is 0.02: from 0.03 above the bottom it goes to 0.01, then Max
    // stops it exactly at the bottom. A thing already lower is not lifted.
    if (position.y > bottom)
      object->SetLocalPosition(position.WithY(Max(position.y - sinkSpeed * kSinkPerFrame, bottom)));
  }
}

void BobStuffOnSurface::SetUp(Bobber& bobber, bool shouldRandomizeTimeOffset) const {
  const Vector3 position = bobber.PlaysetObject->GetObject()->LocalPosition();
  bobber.HasBeenSetup = true;
  bobber.OriginLocalX = position.x;
  bobber.OriginLocalY = position.y;
  bobber.BobTime = shouldRandomizeTimeOffset ? Random::Range(0, kLargestPhase) : 0;
  if (BobHeight > 0 && ClampMode == ClampModeEnum::ClampToTop) {
    // The offset is negative when the ground box reaches below the object's position: a top of 2
    // and an offset of -0.5 put the origin at 2.5.
    bobber.OriginLocalY = localBoundsMax.y - bobber.PlaysetObject->GroundBox()->GetOffsetToBottom().y;
  } else if (BobHeight > 0 && collider) {
    // Leaves room for the full swing inside the collider. With bounds from -3 to 3 and a BobHeight
    // of 1 the origin stays between -2 and 2, so 2.6 becomes 2.
    const float highest = localBoundsMax.y - BobHeight;
    bobber.OriginLocalY = position.y > highest ? highest : Max(position.y, localBoundsMin.y + BobHeight);
  }
  bobber.AddHierarchy(bobber.PlaysetObject);
}

void BobStuffOnSurface::ForceFaces(Bobber& bobber) const {
  if (!ForceFacialExpression) return;
  bobber.AnimateFaces(FacialExpression);
  bobber.ForceStopBlinking(true);
}

float BobStuffOnSurface::GetLocalSinkPosY(const Ref<PlaysetObject>& object) const {
  float bottom = 0;
  if (collider.Is<BoxCollider>()) {
    bottom = localBoundsMin.y;
  } else if (const auto polygon = collider.As<PolygonCollider>()) {
    // Where the outline does not reach, the result is infinite; no height is above that, so
    // SinkObjects leaves the thing where it is.
    bottom = LowestHeightAt(polygon->Points, object->MoveToX - polygon->WorldBounds().center.x);
  } else {
    Log::Error("unknown collider type: {}", collider ? collider->ClassName() : "none");
  }
  return bottom - object->GroundBox()->GetOffsetToBottom().y;
}

void BobStuffOnSurface::ChangeFacialExpressionSettings(bool forceExpression, FaceExpressionEnum expression) {
  ForceFacialExpression = forceExpression;
  FacialExpression = expression;
  bobbingObjects.RemoveIf([](const Bobber& bobber) { return !bobber.PlaysetObject; });
  for (Bobber& bobber : bobbingObjects) {
    // The expression goes first, since releasing the blinking may set a neutral face over it.
    // Bobbers not yet set up have no faces here and get the stored settings from ForceFaces later.
    bobber.AnimateFaces(expression);
    bobber.ForceStopBlinking(forceExpression);
  }
}

void BobStuffOnSurface::OnAttachToSurface(Ref<ComponentContainer> thing) {
  const Ref<PlaysetObject> object = thing.As<PlaysetObject>();
  if (!object) return;
  // It may land here again without having left.
  OnDetachFromSurface(thing);
  if (isSinkingEnabled && !object->ShouldIFloat()) {
    sinkingObjects.Add({object->GetObject(), GetLocalSinkPosY(object)});
  } else {
    bobbingObjects.emplace_back(object);
    ShowAfloat(*object, true);
  }
}

// Whether it floats may have changed since it came, so it leaves both lists.
void BobStuffOnSurface::OnDetachFromSurface(Ref<ComponentContainer> thing) {
  const Ref<PlaysetObject> object = thing.As<PlaysetObject>();
  if (!object) return;
  sinkingObjects.RemoveIf([&](const Sinker& sinker) { return sinker.Object == object->GetObject(); });
  const auto bobber = std::ranges::find(bobbingObjects, object, &Bobber::PlaysetObject);
  if (bobber == bobbingObjects.end()) return;
  ShowAfloat(*object, false);
  // Must come before the erase, because the bobber holds the saved blinking states.
  if (ForceFacialExpression) bobber->ForceStopBlinking(false);
  bobbingObjects.erase(bobber);
}

Bobber* BobStuffOnSurface::BobberAround(const Ref<ComponentContainer>& thing) {
  for (Bobber& bobber : bobbingObjects) {
    // Matches the bobbing object itself or anything below it. The pointer returned goes into the
    // list's storage, so it must be used before the list changes.
    if (bobber.PlaysetObject && thing->GetObject()->IsAtOrBelow(bobber.PlaysetObject->GetObject())) return &bobber;
  }
  return nullptr;
}

void BobStuffOnSurface::OnAttachToChildOfSurface(Ref<ComponentContainer> attachedObject) {
  Bobber* bobber = BobberAround(attachedObject);
  if (!bobber) return;
  // Once set up here, the bobber skips the setup branch in Bob, so the faces must be forced in
  // this handler as well.
  if (!bobber->HasBeenSetup) SetUp(*bobber, true);
  bobber->AddHierarchy(attachedObject);
  ForceFaces(*bobber);
}

void BobStuffOnSurface::OnDetachFromChildOfSurface(Ref<ComponentContainer> detachedObject) {
  if (Bobber* bobber = BobberAround(detachedObject)) bobber->RemoveHierarchy(detachedObject, ForceFacialExpression);
}

}  // namespace kivo
