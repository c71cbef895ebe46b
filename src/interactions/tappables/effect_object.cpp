#include "interactions/tappables/effect_object.h"

#include "core/update/behaviour_updater.h"
#include "core/util/extensions.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(EffectObject, ComponentContainer, Blocker, LightComponent, Tappable, Mover, StatelessTappable,
                   StepTappable, touchParser);
REGISTER_STATE(EffectObject, hasRunStart);
REGISTER_RECORD(EffectObject, EffectObject::SerializableEffectObject, 22);
// The prop decides what a tap is, and its light takes its first state from the switch.
PHASE_ORDER(EffectObject, Enable, OnEnable, Blocker, LightComponent, Tappable, FollowSwitch, StatelessTappable,
            StepTappable, Mover);
PHASE_ORDER(EffectObject, Start, DepthSorting, Tappable, StatelessTappable, StepTappable, LightComponent, Start);
PHASE_ORDER(EffectObject, Update, Tappable, LightComponent, Mover);

void EffectObject::Awake() {
  ComponentContainer::Awake();
  if (!touchParser) touchParser = GetComponent<TouchInputParser>();
  // Unlike most owners of a light, the prop notes its moves also while it is off.
  LightComponent.UpdatesWhileOff = true;
}

void EffectObject::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  if (touchParser) {
    Subscribed.To(touchParser->OnRelease, this, &EffectObject::OnReleased);
    if (hasRunStart) RegisterFallthrough();
  }
}

// Once the switch is enabled: what it re-applies then is not the light's to follow.
void EffectObject::FollowSwitch() {
  Subscribed.To(Tappable.PreTurnedOff, this, &EffectObject::OnTappableTurnOff);
  Subscribed.To(Tappable.PreTurnedOn, this, &EffectObject::OnTappableTurnOn);
}

void EffectObject::Start() {
  if (touchParser && touchParser->OnMove.IsEmpty()) RegisterFallthrough();
  hasRunStart = true;
}

void EffectObject::RegisterFallthrough() { ScrollingBackground::RegisterFallthrough(touchParser, Subscribed); }

// The light goes first, before the switch is seen or heard.
void EffectObject::OnTappableTurnOn(bool silently, bool remotely) { LightComponent.TurnOn(silently, remotely); }
void EffectObject::OnTappableTurnOff(bool silently, bool remotely) { LightComponent.TurnOff(silently, remotely); }

void EffectObject::OnReleased(const VTouch& touch, bool insideTouchArea) {
  if (!insideTouchArea) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !Extensions::IsScreenPosInsideCameraView(camera, touch.Position)) return;
  // A press of exactly the longest length is a tap.
  if (!touchParser->IsTap(kTapSeconds, TapLimit::Included)) return;
  // Each does nothing unless enabled, so all that a prop has answer the same tap.
  Tappable.SwitchState(false);
  StatelessTappable.OnTap();
  StepTappable.OnTap(1);
}

// Only the designer's switches decide: a locked switch is saved and loaded too. The file holds the step before the
// light, unlike the fields.
KEPT_OBJECT_RECORD_FIELDS(
    EffectObject::SerializableEffectObject, SerializableBaseCC, EffectObject,
    records::KeptWhile(&_::serializableTappableObject, &EffectObject::Tappable, &TappableObject::Enabled),
    records::KeptWhile(&_::serializableStepTappable, &EffectObject::StepTappable, &StepTappableObject::Enabled),
    records::KeptWhile(&_::serializableLightSource, &EffectObject::LightComponent, &LightSource::Enabled),
    records::KeptWhile(&_::serializableObjectMover, &EffectObject::Mover, &ObjectMover::Enabled));

}  // namespace kivo
