/*
 * Carries a movable thing through its life: waking records its sizes and rest angle, enabling
 * joins it to the updates and touches, and starting decides whether it floats and whether it
 * stands on ice. The start is split into steps run in the registered order, which StartAfloat can
 * cut short. Each late update handles water, then ice, then the direction of motion, with
 * lastFramePos as the memory between frames. Attaching and detaching tell the listeners and bring
 * water line and ice into step. The measuring and searching methods walk the attached bases or the
 * chain of parents.
 */
#include "core/playset_object/playset_object.h"

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/audio/audio_helper.h"
#include "core/containers/container.h"
#include "core/playset_object/serializable_playset_object.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "uikit/scene/back_button.h"
#include "world/collision/collision_area.h"
#include "world/ice/ice_surface.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(PlaysetObject, ComponentContainer, Drag, WorldCollisionDetector, ScaleComponent, OnFirstTouch,
                   OnGroundRotation, RotateLerpTime, MaxDropDistance, FallOnStart, MirrorWhenHeldInHand, AudioType,
                   UseFloatBool, FloatsOnWater, WaterFloatHeight, canBePushedOnIce, canPushOnIce, icePushTransform,
                   icePushRange);
REGISTER_STATE(PlaysetObject, HoldStart, Touched, SurfaceRotation, MoveVelocity, AttachedToWaterSurface);
// The scale starts before it is tweened to its own size, and the drag once the scale has.
PHASE_ORDER(PlaysetObject, Wake, Drag, ScaleComponent, OnFirstTouch, WorldCollisionDetector);
PHASE_ORDER(PlaysetObject, Start, DepthSorting, StartAfloat, ScaleComponent, StartScaleTween, Drag, CheckScaleTransform,
            OnFirstTouch, StartFallthroughAndIce, ResumeStart, Start);
PHASE_ORDER(PlaysetObject, Update, Drag, ScaleComponent, ManagedUpdate);
PHASE_ORDER(PlaysetObject, Destroy, DestroyContainer, DepthSorting, Drag, RaiseOnDestroy, OnDestroy);

namespace {

constexpr int kCharacterFloorLayerBit = 1 << 15;
constexpr float kStartScaleTime = 0.1f;

}  // namespace

void PlaysetObject::OnValidate() {
  ComponentContainer::OnValidate();
  if (canPushOnIce && !icePushTransform) icePushTransform = GetObject();
}

void PlaysetObject::Awake() {
  SurfaceRotation = OnGroundRotation;
  // StartAfloat later derives floating from this type, so a thing that cannot be dragged counts as
  // light unless UseFloatBool is set.
  if (!Drag.Enabled) AudioType = AudioTypeEnum::None;
  originalRootObjectScale = GetObject()->LocalScale();
  if (ScaleComponent.Enabled && ScaleComponent.ScaleTransform)
    OriginalScale = ScaleComponent.ScaleTransform->LocalScale();
  ComponentContainer::Awake();
}

void PlaysetObject::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  if (CanBePushedOnIce() || CanPushOnIce()) Subscribed.Join(IceSurface::OnIce, this);
  TimeEnabled = Time::Now();
  TouchParser = GetComponent<TouchInputParser>();
  StartListeningToTouches();
  Subscribed.To(WorldCollisionDetector.OnBoxCastHit, this, &PlaysetObject::FindRelevantSurface);
  Subscribed.To(BackButton::StaticBackButtonPressed, this, &PlaysetObject::BackButtonPressed);
}

bool PlaysetObject::StartAfloat() {
  if (!UseFloatBool) {
    // Hard and wet things sink, but characters and pets float whatever their type.
    const bool heavy = AudioType == AudioTypeEnum::Hard || AudioType == AudioTypeEnum::Wet;
    FloatsOnWater = !heavy || Ref(this).Is<Character>() || Ref(this).Is<Pet>();
  }
  hasRunStart = true;
  WorldCollisionDetector.ModifyLayermask(false, true, kCharacterFloorLayerBit);
  scaleTransform = ScaleComponent.ScaleTransform;
  if (!ScaleComponent.Enabled || scaleTransform) return true;
  // Its parts and the rest of its own start are left out.
  Log::Error("Zadoziz object {} is missing it's scale transform!", Name());
  return false;
}

void PlaysetObject::StartScaleTween() {
  // Relies on StartAfloat having set scaleTransform; if an enabled scale lacks one, this step is
  // left out, so the pointer is not checked here.
  if (ScaleComponent.CanTween()) {
    ScaleComponent.ScaleVector(scaleTransform->LocalScale(), scaleTransform->LocalScale(), kStartScaleTime);
  }
}

void PlaysetObject::CheckScaleTransform() {
  if (ScaleComponent.Enabled && scaleTransform == GetObject()) {
    Log::Error("{}'s scale component is using it's base transform for scaling!", Name());
  }
}

bool PlaysetObject::ResumeStart() { return true; }

void PlaysetObject::StartFallthroughAndIce() {
  RegisterFallthrough();
  // The type is written with its namespace because the member IceSurface hides it; before a double
  // colon only types and namespaces are looked up, so the short name works there.
  if (Ref<kivo::IceSurface> ice; IceSurface::IsPlaysetObjectOnIceSurface(this, ice)) {
    BoxCastDown();
    ice->TryDropOnIce(this, ice->GetSurfaceCollider());
  }
}

void PlaysetObject::ReadAheadOwnFields(bool) const {
  // The water in either update; holding, ice, the last move and the root's scale after it: all on one line.
  __builtin_prefetch(&IceSurface);
}

void PlaysetObject::ManagedLateUpdate() {
  // Leaving water and ice comes first, so that the steps below work with the state after the lift.
  if (HoldStart && IsBeingTouched()) {
    TryDetachingFromWater();
    if (IsOnIce()) IceSurface->TryDetachingFromIce(this);
  }
  LateUpdateInWater();
  // The ice step needs the position of the previous late update, so lastFramePos is overwritten
  // only at the end; the current position is read afterwards, to include what the ice moved.
  if (WorldSurface::SceneContainsIceSurface) IceSurface::HandleIceMovement(this, lastFramePos);
  // Most things stand still: writing the same values again would only send their memory back in every frame.
  const Vector2 position = Position();
  if (!IsOnIce()) {
    // A move from (1, 1) to (4, 5) gives the direction (0.6, 0.8). On ice the direction is left as
    // SetMovement gave it.
    if (const Vector2 direction = (position - lastFramePos).Normalized(); direction != MoveDirection)
      MoveDirection = direction;
  }
  if (position != lastFramePos) lastFramePos = position;
}

void PlaysetObject::OnDisable() {
  ComponentContainer::OnDisable();
  StopListeningToTouches();
  // No release will come, and a drag left running would keep the scene's scrolling locked.
  if (std::exchange(HoldStart, false)) Drag.Release();
  if (TouchParser) TouchParser->ForceRelease();
  StopAllCoroutinesAndCleanDelegates();
}

void PlaysetObject::StopAllCoroutinesAndCleanDelegates() {
  // Callbacks still waiting are dropped without being run, so nobody may count on hearing the end
  // of a motion that is cut off here.
  PostMoveToPivotAndRotate.Clear();
  PostLerpAngle.Clear();
  PostBounce.Clear();
  PostMoveAccelerated.Clear();
  PostArc.Clear();
  Falling = false;
  StopCountedCoroutines();
}

void PlaysetObject::OnAttachTo(Ref<ComponentContainer> newParent) {
  if (const Ref<DepthSort> base = DepthSorting.CurrentBaseSorter; base && base->MyTransform) {
    Ref<PlaysetObject> carrier = base->MyTransform->GetComponent<PlaysetObject>();
    // The base may not be a movable thing itself; the outermost movable base above this one then
    // has its water line updated instead.
    if (!carrier) carrier = GetBasiestPlaysetObject();
    if (carrier) carrier->UpdateWaterlineWhenThingAttach(this);
  }
  OnAttachedTo(newParent);
  if (IceSurface) {
    IceSurface->OnAttachTo(this);
    // A thing that is carried from now on must not keep the speed of its slide.
    MoveVelocity = 0;
  }
}

void PlaysetObject::OnDetachFrom(Ref<ComponentContainer> oldParent) {
  OnDetachedTo(oldParent);
  // The search begins above the old parent, which therefore does not count itself: the water
  // shader goes off only if a movable base lies higher up.
  if (oldParent && GetBasiestPlaysetObject(oldParent->GetObject())) SetWaterShader(false);
}

bool PlaysetObject::IsOnIce() const {
  // Having a surface is not enough; that surface must also hold values for this object.
  return IceSurface && IceSurface->GetObjectValues(const_cast<PlaysetObject*>(this));
}

bool PlaysetObject::RotationLocked() const {
  const auto* item = dynamic_cast<const Item*>(this);
  if (!item) return false;
  for (const Ref<Container>& container : item->MyContainers) {
    // The first container with content decides alone, and it locks the rotation only if it lies at
    // or below the scale transform.
    if (container && container->HasContent)
      return scaleTransform && container->GetObject()->IsAtOrBelow(scaleTransform);
  }
  return false;
}

float PlaysetObject::GetTopWorldPointInHierarchy() const {
  // Without a ground box here or on anything attached, the result stays at minus infinity.
  float top = GroundBox() ? GroundBox()->GetTopCenterWorldPoint().y : -kInfinity;
  for (const Ref<ComponentContainer>& base : DepthSorting.AttachedBases) {
    const Ref<PlaysetObject> carried = base.As<PlaysetObject>();
    if (carried && carried->GroundBox()) top = Max(top, carried->GroundBox()->GetTopCenterWorldPoint().y);
  }
  return top;
}

float PlaysetObject::GetHierarchyWidth() const {
  const Ref<CollisionArea> own = WorldCollisionDetector.GetWidthTestArea();
  if (DepthSorting.AttachedBases.empty()) return own->GetWorldWidth();
  // The span covers the outer edges and does not add widths: an own area from -1 to 1 and a
  // carried one from 0.5 to 2.5 give 3.5. Inactive things and those without an area are skipped.
  float left = own->GetLeftmostWorldPoint().x;
  float right = own->GetRightmostWorldPoint().x;
  for (const Ref<ComponentContainer>& base : DepthSorting.AttachedBases) {
    const Ref<PlaysetObject> carried = base.As<PlaysetObject>();
    if (!carried || !carried->GetObject()->ActiveInHierarchy()) continue;
    if (const Ref<CollisionArea> area = carried->WorldCollisionDetector.GetWidthTestArea()) {
      left = Min(left, area->GetLeftmostWorldPoint().x);
      right = Max(right, area->GetRightmostWorldPoint().x);
    }
  }
  return right - left;
}

Ref<PlaysetObject> PlaysetObject::GetBasiestPlaysetObject(const Ref<GameObject>& startTransform) {
  const Ref<GameObject> start = startTransform ? startTransform : GetObject();
  // This object counts only when the search starts from it and it is a base; from another start,
  // the starting object is left out.
  Ref<PlaysetObject> outermost = start == GetObject() && DepthSorting.IsBase() ? this : nullptr;
  for (Ref<GameObject> at = start->Parent(); at; at = at->Parent()) {
    const Ref<PlaysetObject> above = at->GetComponent<PlaysetObject>();
    // The walk goes on to the root and each hit replaces the last: for a cup on a tray on a cart,
    // all bases, the answer is the cart. Without a hit above, the initial value stays.
    if (above && above->DepthSorting.IsBase()) outermost = above;
  }
  return outermost;
}

void PlaysetObject::CleanMudFromChildren() {
  for (const Ref<Pet>& pet : GetComponentsInChildren<Pet>()) pet->Dirtiness.MakeClean(true);
}

bool PlaysetObject::RecursiveCheckParentCanCleanMud(Ref<GameObject> t) {
  // The given object is tested too, before its parents; a null start gives false.
  for (; t; t = t->Parent()) {
    const Ref<ComponentContainer> container = t->GetComponent<ComponentContainer>();
    if (container && container->HasTag(Tag::RemoveMud)) return true;
    const Ref<PlaysetObject> movable = t->GetComponent<PlaysetObject>();
    if (movable && movable->IsInWater()) return true;
  }
  return false;
}

std::optional<IDcomponent> SerializablePlaysetObject::HolderOf(const PlaysetObject& thing) const {
  const Ref<GameObject> object = thing.GetObject();
  std::optional<IDcomponent> holder;
  // Under a character floor the holder is the one saved in this record, until the parent check
  // below finds a better answer.
  if (object->GetComponentInParent<SideWalkCharacterFloor>(Inactive::Include)) holder = HoldingCharacter;
  const Ref<ComponentContainer> parent =
      object->Parent() ? object->Parent()->GetComponent<ComponentContainer>() : nullptr;
  if (parent && !parent->MySaveState.ignoreSerialize) {
    // The character found in the hierarchy replaces the saved one. A parent that is never saved is
    // passed over, and inactive objects are searched as well, so a hidden holder is still found.
    if (const auto character = parent->GetComponentInParent<Character>(Inactive::Include)) holder = character->ID();
  }
  return holder;
}

}  // namespace kivo
