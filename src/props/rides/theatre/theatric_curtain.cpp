/*
 * Runs a stage curtain that a tap toggles and a pulled cord sends down, over to another set and up
 * again. The callers choose a direction and a target; MoveCurtain does the travel and has
 * ActivateSet change the props while the curtain is down. TouchInternalBusy spans each movement,
 * and taps and triggers that come meanwhile are dropped, not queued. CurStageSet keeps its number
 * while the curtain is down, so the next tap raises it on the same set.
 */
#include "props/rides/theatre/theatric_curtain.h"

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "navigation/scrolling/scrolling_background.h"
#include "props/rides/theatre/theatric_curtain_trigger.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(TheatricCurtain::ToggleSet::SetObject, Object, Transform);
REGISTER_STRUCT(TheatricCurtain::ToggleSet, Trigger, ToggleStuff, SetObjects);
REGISTER_COMPONENT(TheatricCurtain, SceneObject, ScrollBackground, Animator, SnapDownAnimation, AllSets, SnapUpSound,
                   SnapDownSound);
REGISTER_STATE(TheatricCurtain, CurStageSet, snapToOriginalHeight, targetPos, TouchInternalBusy);
// Older worlds stored the curtain under 8; it is read the same and written back under 20.
REGISTER_RECORD(TheatricCurtain, TheatricCurtain::SerializableTheatricCurtain, 20, 8);

void TheatricCurtain::Awake() {
  Drag.LerpSpeed = kLerpSpeed;
  SceneObject::Awake();
}

void TheatricCurtain::OnEnable() {
  SceneObject::OnEnable();
  if (!TouchParser) return;
  Subscribed.To(TouchParser->OnRelease, this, &TheatricCurtain::OnReleased);
  if (ScrollBackground) {
    // A drag across the curtain still scrolls the place.
    Subscribed.To(TouchParser->OnPick, this, &TheatricCurtain::OnPicked);
    Subscribed.To(TouchParser->OnMove, this, &TheatricCurtain::ScrollMove);
    Subscribed.To(TouchParser->OnRelease, this, &TheatricCurtain::ScrollRelease);
    Subscribed.To(TouchParser->OnForceRelease, this, &TheatricCurtain::ScrollRelease);
  }
}

// ScrollBackground is used unchecked here and in the next two handlers, because OnEnable
// subscribes them only when it is set.
void TheatricCurtain::OnPicked(const VTouch& touch, bool insideTouchArea) {
  ScrollBackground->OnPick(touch, insideTouchArea);
  ScrollBackground->LockTouch();
}

void TheatricCurtain::ScrollMove(const VTouch& touch, bool insideTouchArea) {
  ScrollBackground->OnMove(touch, insideTouchArea);
}

void TheatricCurtain::ScrollRelease(const VTouch& touch, bool insideTouchArea) {
  ScrollBackground->OnRelease(touch, insideTouchArea);
}

void TheatricCurtain::OnReleased(const VTouch& /*touch*/, bool insideTouchArea) {
  // Done before the early returns, so that a drag, or a tap while the curtain moves, still gives
  // the scroll lock back.
  if (ScrollBackground) ScrollBackground->UnLockTouch();
  if (TouchInternalBusy || !insideTouchArea || !TouchParser->IsTap(kTapSeconds)) return;
  if (snapToOriginalHeight) {
    SetSnapDown();
  } else {
    // CurStageSet can be EMPTY_INDEX: with four sets, 4 fails this test and the curtain rises on
    // an empty stage.
    if (CurStageSet >= 0 && CurStageSet < AllSets.Count()) {
      const Ref<GameObject>& stuff = AllSets[CurStageSet].ToggleStuff;
      if (stuff && !stuff->ActiveSelf()) ActivateSet(CurStageSet);
    }
    SetSnapUp();
  }
  StartCountedCoroutine(MoveCurtain());
}

void TheatricCurtain::SetSnapDown() {
  targetPos = Drag.LerpTarget;
  snapToOriginalHeight = false;
  SnapDownSound.Play();
  if (SnapDownAnimation && Animator) {
    Animator->SetAnimation(SnapDownAnimation);
    Animator->SetLoop(0);
    Animator->Play(0, 1.0f);
  }
}

void TheatricCurtain::SetSnapUp() {
  snapToOriginalHeight = true;
  // Only y is set; x stays what targetPos held before.
  targetPos.y = kRaisedY;
  SnapUpSound.Play();
}

// Travels the way snapToOriginalHeight already says, so SetSnapUp or SetSnapDown must run first.
// The set is switched on before the curtain rises and off only once it has arrived below.
Routine TheatricCurtain::MoveCurtain() {
  TouchInternalBusy = true;
  if (snapToOriginalHeight) {
    ActivateSet(CurStageSet);
    co_await NextFrame();
  }
  // A copy, so that a change to targetPos during the wait can't move the goal the loop tests.
  const Vector2 target = targetPos;
  Drag.LerpTo(true, target);
  while (!Drag.HasLerpedToTarget(Draggable::Axis::Y, target)) co_await Seconds(kPollSeconds);
  if (!snapToOriginalHeight) ActivateSet(EMPTY_INDEX);
  TouchInternalBusy = false;
}

void TheatricCurtain::OnTrigger(const Ref<TheatricCurtainTrigger>& trigger) {
  if (TouchInternalBusy) return;
  // The first set with this trigger wins. With set 1 on stage, the cord of set 2 starts
  // SwitchSet(2) and the cord of set 1 does nothing.
  for (int i = 0; i < AllSets.Count(); ++i) {
    if (AllSets[i].Trigger != trigger) continue;
    if (i != CurStageSet) StartCountedCoroutine(SwitchSet(i));
    return;
  }
}

Routine TheatricCurtain::SwitchSet(int newSetIndex) {
  if (TouchInternalBusy) {
    Log::Error(
        "{}'s TouchParser is busy, but SwitchSet was still triggered! This will probably kill everyone you love!",
        Name());
  }
  TouchInternalBusy = true;
  if (snapToOriginalHeight) {
    SetSnapDown();
    co_await MoveCurtain();
    // MoveCurtain cleared the flag as it ended; it is set again to cover the rest of the switch.
    TouchInternalBusy = true;
  }
  // Changed only now that the curtain is down, and before the upward MoveCurtain, which activates
  // whatever set this names and clears the busy flag at its end.
  CurStageSet = newSetIndex;
  SetSnapUp();
  StartCountedCoroutine(MoveCurtain());
}

// Puts one set on stage and the others away; an index outside the list clears the whole stage.
// Sets are handled in list order, so a prop listed in two of them ends where the later one puts
// it.
void TheatricCurtain::ActivateSet(int stageSetIndex) {
  for (int i = 0; i < AllSets.Count(); ++i) {
    const ToggleSet& set = AllSets[i];
    const bool onStage = i == stageSetIndex;
    if (set.ToggleStuff) {
      set.ToggleStuff->SetActive(onStage);
      if (onStage) {
        for (const Ref<ComponentContainer>& inside : set.ToggleStuff->GetComponentsInChildren<ComponentContainer>()) {
          if (inside->DepthSorting.SortingType == DepthSort::SortType::Base) inside->DepthSorting.Sort();
        }
      }
    }
    for (const ToggleSet::SetObject& prop : set.SetObjects) {
      if (!prop.Object) continue;
      // What a finger holds is parked when it is let go and the next set comes.
      if (const Ref<PlaysetObject> held = prop.Object.As<PlaysetObject>();
          held && held->TouchParser && held->TouchParser->IsTouching()) {
        continue;
      }
      const Ref<GameObject> object = prop.Object->GetObject();
      const Vector3 at = object->Position();
      // Only the height changes: a prop at (3, 1, 2) whose set leaves goes to (3, 50, 2). A prop
      // without a Transform waits up there even while its set is on stage.
      const float y = onStage && prop.Transform ? prop.Transform->Position().y : OFF_SCREEN_OFFSET;
      object->SetPosition({at.x, y, at.z});
      prop.Object->DepthSorting.Sort(y);
    }
  }
  DepthSorting.Sort();
}

void TheatricCurtain::Start() {
  SceneObject::Start();
  // After a load, the container in play under a saved id may not be the one the set refers to, so
  // the set is pointed at the one in play. Without a record of this type the references stay as
  // they are.
  if (const auto record = std::dynamic_pointer_cast<SerializableTheatricCurtain>(MySICC)) {
    const ZellSerialization::ContainerMap& inPlay = ZellSerialization::Instance()->ComponentContainersInPlay;
    for (ToggleSet& set : AllSets) {
      for (ToggleSet::SetObject& prop : set.SetObjects) {
        if (!prop.Object || prop.Object->MySaveState.ignoreSerialize) continue;
        const IDcomponent& id = prop.Object->ID();
        if (!record->StageSetObjectIdComponents.Contains(id)) continue;
        if (const Ref<ComponentContainer>* found = inPlay.Find(id)) prop.Object = *found;
      }
    }
  }
  StartCountedCoroutine(LateStart());
}

Routine TheatricCurtain::LateStart() {
  co_await NextFrame();
  ActivateSet(CurStageSet);
}

namespace {

using Record = TheatricCurtain::SerializableTheatricCurtain;

/// A damaged record may name a set that the stage does not have; the stage is then empty.
int KnownStageSet(const Record& record, const TheatricCurtain& curtain) {
  // With four sets a saved 3 is kept, while 7 or -1 becomes EMPTY_INDEX.
  if (record.CurrentStageSetIndex >= 0 && record.CurrentStageSetIndex < curtain.AllSets.Count()) {
    return record.CurrentStageSetIndex;
  }
  Log::Warning("{}: the saved stage set {} is not one of the {}; the stage is empty", curtain.Name(),
               record.CurrentStageSetIndex, curtain.AllSets.Count());
  return TheatricCurtain::EMPTY_INDEX;
}

/// The saved props of every set.
List<IDcomponent> PropsOnStage(const TheatricCurtain& curtain) {
  List<IDcomponent> props;
  for (const TheatricCurtain::ToggleSet& set : curtain.AllSets) {
    for (const TheatricCurtain::ToggleSet::SetObject& prop : set.SetObjects) {
      if (prop.Object && !prop.Object->MySaveState.ignoreSerialize) props.Add(prop.Object->ID());
    }
  }
  return props;
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(TheatricCurtain::SerializableTheatricCurtain, SceneObject::SerializableSceneObject,
                          TheatricCurtain, records::LoadedAs(&_::CurrentStageSetIndex, &KnownStageSet),
                          records::Kept(&_::CurrentStageSetIndex, &TheatricCurtain::CurStageSet),
                          records::Kept(&_::SnapToOriginalHeight, &TheatricCurtain::snapToOriginalHeight),
                          records::SavedFrom(&_::StageSetObjectIdComponents, &PropsOnStage));

}  // namespace kivo
