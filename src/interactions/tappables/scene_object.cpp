/*
 * Turns touches on a piece of scenery into drags, switches and sounds. On enabling, it listens to
 * the touch parser of its own object: pick, hold and move drive the drag, while release ends it
 * and then decides whether the touch was a tap. A prop that cannot be dragged passes its drags on
 * to the scrolling background instead.
 */
#include "interactions/tappables/scene_object.h"

#include "core/update/behaviour_updater.h"
#include "core/util/extensions.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
REGISTER_COMPONENT(SceneObject, ComponentContainer, Blocker, Drag, Tappable, StatelessTappable, RemoteControl,
                   OnTouchSound, OnTapSound, OnReleaseSound, OnMoveStartSound);
REGISTER_STATE(SceneObject, hasMovedSinceTouch, hasRunStart);
REGISTER_RECORD(SceneObject, SceneObject::SerializableSceneObject, 18);
// Only what has started hands its fall-through to the scene.
PHASE_ORDER(SceneObject, Start, DepthSorting, Drag, Tappable, StatelessTappable, Start);

void SceneObject::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  TouchParser = GetComponent<TouchInputParser>();
  if (TouchParser) {
    Subscribed.To(TouchParser->OnPick, this, &SceneObject::OnPick);
    Subscribed.To(TouchParser->OnHold, this, &SceneObject::OnHold);
    Subscribed.To(TouchParser->OnMove, this, &SceneObject::OnMove);
    Subscribed.To(TouchParser->OnRelease, this, &SceneObject::OnRelease);
    // The first enable leaves this to Start, which sets hasRunStart; later enables register here.
    if (hasRunStart) RegisterFallthrough();
  }
  if (RemoteControl.Enabled && !Tappable.IsEnabled()) {
    Log::Error("{} is remote controlled but it's tappable is disabled!", GetObject()->HierarchyName());
  }
}

void SceneObject::Start() {
  if (TouchParser) RegisterFallthrough();
  hasRunStart = true;
}

void SceneObject::RegisterFallthrough() {
  // A draggable prop keeps its drags to itself, or one pull would move both the prop and the
  // scene.
  if (!Drag.Enabled) ScrollingBackground::RegisterFallthrough(TouchParser, Subscribed);
}

void SceneObject::OnPick(const VTouch& touch, bool /*insideTouchArea*/) {
  if (Drag.Enabled) {
    Drag.Grab(touch);
    Drag.Follow(touch);
    Drag.TouchStart();
  }
  OnTouchSound.Play(-1, false);
}

void SceneObject::OnHold(const VTouch& touch, bool /*insideTouchArea*/) {
  if (Drag.Enabled) Drag.TryMove(touch);
}

void SceneObject::OnMove(const VTouch& touch, bool /*insideTouchArea*/) {
  if (Drag.Enabled) Drag.TryMove(touch);
  if (!hasMovedSinceTouch) {
    OnMoveStartSound.Play(-1, false);
    hasMovedSinceTouch = true;
  }
}

void SceneObject::OnRelease(const VTouch& touch, bool insideTouchArea) {
  // A looping move sound has no end of its own, so it is stopped before any of the returns below.
  if (OnMoveStartSound.Enabled && OnMoveStartSound.Parameters.Loop) OnMoveStartSound.Stop();
  // A dragged prop is let go wherever the finger is and may still count as tapped outside its
  // area. A fixed prop ignores a release outside.
  if (Drag.Enabled) {
    Drag.Release();
  } else if (!insideTouchArea) {
    return;
  }
  const Ref<Camera> camera = Camera::Main();
  // Without a main camera, or with the finger outside its view, the release is no tap.
  if (!camera || !Extensions::IsScreenPosInsideCameraView(camera, touch.Position)) return;
  // A hold of exactly the limit is too long.
  if (!TouchParser->IsTap(kTapSeconds)) return;

  OnTapSound.Play(-1, false);
  // A seated character switches such a prop, not a tap.
  if (Tappable.IsEnabled() && !RemoteControl.Enabled) Tappable.SwitchState(false);
  // Independent of the switch above, so a prop that has both answers one tap with both.
  if (StatelessTappable.Enabled) StatelessTappable.OnTap();
  OnReleaseSound.Play(-1, false);
  hasMovedSinceTouch = false;
}

// A locked switch is neither saved nor loaded: the lock could outlive the script that would lift it.
KEPT_OBJECT_RECORD_FIELDS(SceneObject::SerializableSceneObject, SerializableBaseCC, SceneObject,
                          records::KeptWhile(&_::serializableTappableObject, &SceneObject::Tappable,
                                             &TappableObject::IsEnabled),
                          records::KeptWhile(&_::serializableDraggable, &SceneObject::Drag, &Draggable::Enabled));

}  // namespace kivo
