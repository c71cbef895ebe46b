/*
 * Lowers a dome onto a sitter's hair, changes it to the hairstyle at the wheel's center and raises
 * the dome again. The chair's attach and detach events set and clear currentCharacter, and while
 * trackCharY is on, ManagedUpdate fits the dome's reach to the sitter's hair. A pick and a drop of
 * the dome lead to ie_Attach, which moves it; once down, that starts ie_OnAttached, which changes
 * the hair, waits and starts ie_Attach again for the rise.
 */
#include "props/machines/salon/haircut_machine.h"

#include "characters/character/character.h"
#include "characters/spots/hair_spot.h"
#include "core/update/behaviour_updater.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(HaircutMachine, ComponentContainer, HairDome, DomeTouchParser, DomeOffsetY, DomeMaxExtension, Chair,
                   OnChangeParticles, ChangeTime, SelectionWheel, HairAssets);
REGISTER_STATE(HaircutMachine, currentCharacter, originalMinY, trackCharY, trackCharYTempDisabled, trackHoldTime);
REGISTER_RECORD(HaircutMachine, HaircutMachine::SerializableHaircutMachine, 12);

void HaircutMachine::Awake() {
  ComponentContainer::Awake();
  if (HairDome) {
    HairDome->Drag.LerpSpeed = kDomeLerpSpeed;
    HairDome->Drag.LerpTarget = kRaisedTarget;
  }
}

void HaircutMachine::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  if (DomeTouchParser) {
    Subscribed.To(DomeTouchParser->OnPick, this, &HaircutMachine::OnPick);
    // An ordinary and a forced release share one handler; trackHoldTime lets only the first of
    // them act after a pick.
    Subscribed.To(DomeTouchParser->OnRelease, this, &HaircutMachine::OnDomeDropped);
    Subscribed.To(DomeTouchParser->OnForceRelease, this, &HaircutMachine::OnDomeDropped);
  }
  if (Chair) {
    Subscribed.To(Chair->DepthSorting.OnAttachPost, this, &HaircutMachine::OnAttachedToChair);
    Subscribed.To(Chair->DepthSorting.OnDetachPost, this, &HaircutMachine::OnDetachedFromChair);
  }
}

void HaircutMachine::Start() {
  // Kept because ManagedUpdate overwrites MinY to suit the sitter; OnDetachedFromChair puts this
  // value back.
  if (HairDome) originalMinY = HairDome->Drag.MinY;
  // Someone who sat down while the place loaded is seated now.
  if (Chair) {
    if (const Ref<Character> seated = Chair->GetComponentInChildren<Character>()) OnAttachedToChair(seated);
  }
}

Ref<TouchInputParser> HaircutMachine::CharacterParser() const {
  return currentCharacter ? currentCharacter->TouchParser : nullptr;
}

void HaircutMachine::OnAttachedToChair(Ref<ComponentContainer> thing) {
  const Ref<Character> character = thing.As<Character>();
  if (!character) return;
  // Set before ForceRelease below, so a drop handled during that call already finds the sitter.
  currentCharacter = character;
  if (character->FrontHairSpot) trackCharY = true;
  if (DomeTouchParser && DomeTouchParser->IsTouching()) DomeTouchParser->ForceRelease();
}

void HaircutMachine::OnDetachedFromChair(Ref<ComponentContainer> thing) {
  if (!currentCharacter || thing != currentCharacter) return;
  currentCharacter = nullptr;
  if (HairDome) HairDome->Drag.MinY = originalMinY;
  // Clearing both flags keeps an ie_Attach that is still running from switching the tracking back
  // on for an empty chair.
  trackCharY = false;
  trackCharYTempDisabled = false;
}

void HaircutMachine::ManagedUpdate() {
  if (trackCharY && HairDome && currentCharacter && currentCharacter->FrontHairSpot && DomeTouchParser &&
      !DomeTouchParser->IsTouching()) {
    const float toHair =
        HairDome->GetObject()->Position().y - currentCharacter->FrontHairSpot->GetObject()->Position().y;
    // MinY is how far down the dome may go. With the dome 2 above the hair and a DomeOffsetY of
    // 0.3 it becomes 2.3; from 3.5 above, 3.8 is cut to a DomeMaxExtension of 3. The dome's own
    // height enters the sum, so nothing is computed while it is being touched.
    HairDome->Drag.MinY = Min(toHair + DomeOffsetY, DomeMaxExtension);
  }
}

void HaircutMachine::OnPick(const VTouch& /*touch*/, bool /*insideTouchArea*/) { trackHoldTime = true; }

void HaircutMachine::OnDomeDropped(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (!trackHoldTime) return;
  trackHoldTime = false;
  bool lower = false;
  // With nobody in the chair, lower stays false and the dome just goes back up.
  if (currentCharacter) {
    const Ref<HairSpot>& hair = currentCharacter->FrontHairSpot;
    // Two ways lead down: a short tap, or a longer drag that ends with the dome's blocker area on
    // the hair.
    const bool overHair = trackCharY && hair && hair->Hairea && HairDome && HairDome->Blocker.BlockerArea &&
                          hair->Hairea->Touches(HairDome->Blocker.BlockerArea);
    // A hold of exactly the limit is too long.
    lower = DomeTouchParser->IsTap(kTapSeconds) || overHair;
  }
  StartCountedCoroutine(ie_Attach(lower));
}

Routine HaircutMachine::ie_Attach(bool lower) {
  // The tracking pauses for the move, as ManagedUpdate would otherwise work out MinY from the
  // height of the moving dome. It comes back at the end of the routine.
  if (trackCharY) {
    trackCharY = false;
    trackCharYTempDisabled = true;
  }
  if (!HairDome) co_return;
  Draggable& drag = HairDome->Drag;
  if (lower) {
    if (!currentCharacter) {
      Log::Error("You're trying to use AttachDome without having set CurChar first!");
      co_return;
    }
    if (drag.OnTouchAnimator) drag.OnTouchAnimator->Jump(1, 0);
    // Worked out once, from the MinY fitted to this sitter: with a start height of 5 and a MinY of
    // 2.3, the dome goes down to 2.7.
    const Vector2 target(drag.StartPosition.x, drag.StartPosition.y - drag.MinY);
    drag.LerpTo(true, target);
    // Sitter and dome both stay busy through the haircut. The sitter is freed as the rise begins,
    // the dome only when it has ended.
    if (const Ref<TouchInputParser> parser = CharacterParser()) parser->TouchBusy = true;
    if (DomeTouchParser) DomeTouchParser->TouchBusy = true;
    while (!drag.HasLerpedToTarget(Draggable::Axis::Y, target)) co_await Seconds(kPollSeconds);
    StartCountedCoroutine(ie_OnAttached());
  } else {
    if (drag.OnTouchAnimator) drag.OnTouchAnimator->Jump(0, 0);
    drag.LerpTo(true);
    if (currentCharacter) {
      if (const Ref<TouchInputParser> parser = CharacterParser()) parser->TouchBusy = false;
    }
    if (DomeTouchParser) DomeTouchParser->TouchBusy = true;
    while (!drag.HasLerpedToTarget(Draggable::Axis::Y)) co_await Seconds(kPollSeconds);
    if (DomeTouchParser) DomeTouchParser->TouchBusy = false;
  }
  if (trackCharYTempDisabled) {
    trackCharY = true;
    trackCharYTempDisabled = false;
  }
}

Routine HaircutMachine::ie_OnAttached() {
  // Read once the dome is down, so a wheel turned during the descent still counts. The index picks
  // from HairAssets directly, so that list has to follow the order of the wheel's pictures; with
  // 10 hairstyles, a center of 11 gives none.
  const int center = SelectionWheel.curIndex.center;
  const Ref<CharacterFeatureHairAsset> hairstyle =
      center >= 0 && center < HairAssets.Count() ? HairAssets[center] : nullptr;
  const Ref<HairSpot> hair = currentCharacter ? currentCharacter->FrontHairSpot : nullptr;
  // Without a spot for hair, or a hairstyle for the picture, there is nothing to change: the dome rises all the same.
  if (hair && hairstyle) {
    hair->ChangeHair(hairstyle, true, true);
    if (OnChangeParticles) OnChangeParticles->Play();
  }
  // The dome rests on the hair for this long before it rises, also when nothing was changed.
  co_await Seconds(ChangeTime);
  StartCountedCoroutine(ie_Attach(false));
}

KEPT_OBJECT_RECORD_FIELDS(HaircutMachine::SerializableHaircutMachine, SerializableBaseCC, HaircutMachine,
                          records::Kept(&_::serializableImageWheel, &HaircutMachine::SelectionWheel));

}  // namespace kivo
