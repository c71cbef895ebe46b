/*
 * Applies a list of frame events to a prop as its animation moves, and undoes them when their
 * conditions fail. After each frame's updates, LateUpdate compares the animator's frame with the
 * last one seen and passes the events concerned to Evaluate, which chooses between DoStuff and
 * RevertDoStuff. The hasReset flag of an event tells whether there is anything to undo. Start and
 * OnDisable can also undo events directly, without looking at that flag.
 */
#include "interactions/animation/do_stuff_on_animation_frame.h"

#include "core/containers/container.h"
#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/loading/loading_manager.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

void SetObjectActive(const Ref<GameObject>& object, bool active) {
  // An object already in the wanted state is left alone, which also saves recalculating its
  // container's thickness. That follows the switch, so it is worked out with the object's new
  // state.
  if (!object || object->ActiveSelf() == active) return;
  object->SetActive(active);
  if (const Ref<ComponentContainer> container = object->GetComponent<ComponentContainer>()) {
    container->DepthSorting.CalculateBaseThickness();
  }
}

void SetContentsShown(const Ref<Container>& container, bool shown) {
  if (!container || container->IsEnabled() == shown) return;
  container->SetContentsActive(shown, true, false);
}

void SetRendererEnabled(const Ref<GameObject>& object, bool enabled) {
  if (!object) return;
  if (const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>()) renderer->SetEnabled(enabled);
}

// One of the two areas is activated on every call; there is no way to leave the parser's choice
// alone except an unset parser.
void SelectArea(const Ref<TouchInputParser>& parser, bool alternative) {
  if (!parser) return;
  alternative ? parser->ActivateAlternativeArea() : parser->ActivateDefaultTouchArea();
}

}  // namespace

REGISTER_STRUCT(DoStuffOnAnimationFrame::FrameEvent, Frame, ShouldResetOnWrongFrame, ShouldResetOnAnimationStop,
                ResetOnStart, ResetIfThisTapStateWrong, RequiredTappableState, AnimationDirection, ShouldResetOnDisable,
                EnableRenderer, RendererToEnable, UseTappableState, TappableState, PlaySound, ToggleState, ToggleObject,
                ToggleContainer, InputParserToChangeArea, ChangeToArea, IgnoreOnStart);
REGISTER_STATE(DoStuffOnAnimationFrame::FrameEvent, isPlaying, hasReset, LastRecordedTapState);
REGISTER_COMPONENT(DoStuffOnAnimationFrame, Component, IsStepAnimation, AllEvents);
REGISTER_STATE(DoStuffOnAnimationFrame, oldFrame);

void DoStuffOnAnimationFrame::Awake() {
  animator = GetComponent<MeshAnimator>();
  so = GetComponent<SceneObject>();
  for (FrameEvent& frameEvent : AllEvents) frameEvent.PlaySound.MyTransform = GetObject();
}

void DoStuffOnAnimationFrame::Start() {
  for (FrameEvent& frameEvent : AllEvents) {
    if (frameEvent.ResetOnStart) RevertDoStuff(frameEvent);
    // oldFrame is shared by the whole component, so one event with this flag makes the starting
    // frame count as already seen for all of them.
    if (frameEvent.IgnoreOnStart && animator) oldFrame = animator->CurrentIndex();
  }
}

void DoStuffOnAnimationFrame::OnDisable() {
  // What a loading scene leaves behind is what the next one shows.
  if (LoadingManager::IsLoadingScene) return;
  for (FrameEvent& frameEvent : AllEvents) {
    if (frameEvent.ShouldResetOnDisable) RevertDoStuff(frameEvent);
  }
}

// Compares with the state recorded at the end of the previous LateUpdate, so a switch is noticed
// in the next pass even when the animation stands still.
bool DoStuffOnAnimationFrame::WatchedStateChanged(const FrameEvent& frameEvent) const {
  const Ref<EffectObject>& watched = frameEvent.ResetIfThisTapStateWrong;
  return watched && watched->Tappable.State != frameEvent.LastRecordedTapState;
}

// The order matters: Evaluate needs the previous oldFrame to detect jumps, and the watched states
// are recorded only after every event has been checked against the old ones. An event whose
// direction does not match is neither done nor undone in that pass.
void DoStuffOnAnimationFrame::LateUpdate() {
  if (!animator) return;
  const int frame = animator->CurrentIndex();
  for (FrameEvent& frameEvent : AllEvents) {
    if (frame == oldFrame) {
      // Nothing moved: only a watched prop that was switched has something to re-check. The others wait.
      if (!WatchedStateChanged(frameEvent)) continue;
    } else if ((frameEvent.AnimationDirection == DirectionEnum::Reverse && !animator->Reversed) ||
               (frameEvent.AnimationDirection == DirectionEnum::Forward && animator->Reversed)) {
      continue;
    }
    Evaluate(frameEvent, frame);
  }
  oldFrame = frame;
  for (FrameEvent& frameEvent : AllEvents) {
    if (frameEvent.ResetIfThisTapStateWrong) {
      frameEvent.LastRecordedTapState = frameEvent.ResetIfThisTapStateWrong->Tappable.State;
    }
  }
}

void DoStuffOnAnimationFrame::Evaluate(FrameEvent& frameEvent, int frame) {
  // Taken before anything is done, so DoStuff does not restart a sound that is still playing and
  // RevertDoStuff knows whether there is one to stop.
  frameEvent.isPlaying = frameEvent.PlaySound.IsPlaying();
  // On the frame, or jumped over it forwards in this one; the very first pass jumps over nothing.
  const bool atFrame =
      frame == frameEvent.Frame || (frame > frameEvent.Frame && oldFrame < frameEvent.Frame && oldFrame != -1);
  bool holds = !frameEvent.ShouldResetOnAnimationStop || animator->IsPlaying || IsStepAnimation;
  if (const Ref<EffectObject>& watched = frameEvent.ResetIfThisTapStateWrong) {
    holds = holds && watched->Tappable.State == frameEvent.RequiredTappableState;
  }
  // A missing scene object or a disabled tappable drops this condition rather than failing it.
  if (frameEvent.UseTappableState && so && so->Tappable.IsEnabled()) {
    holds = holds && so->Tappable.State == frameEvent.TappableState;
  }
  if (holds && atFrame) {
    DoStuff(frameEvent);
  } else if (!frameEvent.hasReset && (!holds || frameEvent.ShouldResetOnWrongFrame)) {
    // Done once at its frame, an event stays done until a condition fails, or, if it asks, until the frame passes.
    RevertDoStuff(frameEvent);
  }
}

void DoStuffOnAnimationFrame::DoStuff(FrameEvent& frameEvent) {
  if (!frameEvent.isPlaying) frameEvent.PlaySound.Play();
  // The event's ToggleState is what it sets at its frame, so with Off the object is hidden here
  // and shown again by the revert.
  const bool show = frameEvent.ToggleState == StateEnum::On;
  SetObjectActive(frameEvent.ToggleObject, show);
  SetContentsShown(frameEvent.ToggleContainer, show);
  if (frameEvent.EnableRenderer) SetRendererEnabled(frameEvent.RendererToEnable, true);
  SelectArea(frameEvent.InputParserToChangeArea, frameEvent.ChangeToArea == TouchAreaType::Alternative);
  // Arms the undo: Evaluate reverts only events whose flag is false.
  frameEvent.hasReset = false;
}

// Sets the opposite of what the event does, not a remembered earlier state: an object that DoStuff
// would show ends up hidden, even if it was visible before.
void DoStuffOnAnimationFrame::RevertDoStuff(FrameEvent& frameEvent) {
  // Only looping sounds are cut off; a single clip plays to its end.
  if (frameEvent.isPlaying && frameEvent.PlaySound.Parameters.Loop) frameEvent.PlaySound.Stop();
  const bool show = frameEvent.ToggleState == StateEnum::On;
  SetObjectActive(frameEvent.ToggleObject, !show);
  SetContentsShown(frameEvent.ToggleContainer, !show);
  if (frameEvent.EnableRenderer) SetRendererEnabled(frameEvent.RendererToEnable, false);
  // The comparison with Default picks the other area: an event that changes to Alternative goes
  // back to Default, and the reverse.
  SelectArea(frameEvent.InputParserToChangeArea, frameEvent.ChangeToArea == TouchAreaType::Default);
  frameEvent.hasReset = true;
}

}  // namespace kivo
