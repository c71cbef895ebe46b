#include "interactions/tappables/effect_object.h"

#include "core/update/behaviour_updater.h"
#include "core/util/extensions.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(EffectObject, ComponentContainer, Blocker, LightComponent, Tappable, Mover, StatelessTappable,
                   StepTappable, touchParser);
REGISTER_STATE(EffectObject, holdTime, hasRunStart);
REGISTER_RECORD(EffectObject::SerializableEffectObject, 22);

void EffectObject::Awake() {
  MyComponents.Add(&Blocker);
  MyComponents.Add(&LightComponent);
  MyComponents.Add(&Tappable);
  MyComponents.Add(&Mover);
  MyComponents.Add(&StatelessTappable);
  MyComponents.Add(&StepTappable);
  ComponentContainer::Awake();
  if (!touchParser) touchParser = GetComponent<TouchInputParser>();
}

void EffectObject::OnEnable() {
  ComponentContainer::OnEnable();
  BehaviourUpdater::UpdateBehaviours.Add(this);
  if (touchParser) {
    touchParser->OnPick.Add(this, &EffectObject::OnPick);
    touchParser->OnRelease.Add(this, &EffectObject::OnReleased);
    if (hasRunStart) RegisterFallthrough();
  }
  Blocker.OnEnable(GetObject());
  LightComponent.OnEnable();
  // The prop decides what a tap is.
  Tappable.OnEnable(touchParser);
  Tappable.PreTurnedOff.Add(this, &EffectObject::OnTappableTurnOff);
  Tappable.PreTurnedOn.Add(this, &EffectObject::OnTappableTurnOn);
  StatelessTappable.OnEnable();
  StepTappable.OnEnable();
  Mover.OnEnable();
}

void EffectObject::OnDisable() {
  ComponentContainer::OnDisable();
  BehaviourUpdater::UpdateBehaviours.Remove(this);
  if (touchParser) {
    touchParser->OnPick.Remove(this, &EffectObject::OnPick);
    touchParser->OnRelease.Remove(this, &EffectObject::OnReleased);
    if (touchParser->OnReleaseWithParser.IsEmpty()) ScrollingBackground::ReleaseFallthrough(touchParser);
  }
  Blocker.OnDisable();
  LightComponent.OnDisable();
  Tappable.OnDisable();
  Tappable.PreTurnedOff.Remove(this, &EffectObject::OnTappableTurnOff);
  Tappable.PreTurnedOn.Remove(this, &EffectObject::OnTappableTurnOn);
  StatelessTappable.OnDisable();
  StepTappable.OnDisable();
  Mover.OnDisable();
}

void EffectObject::Start() {
  ComponentContainer::Start();
  Tappable.Start();
  StatelessTappable.Start();
  StepTappable.Start();
  // The light takes its first state from the switch.
  LightComponent.Start();
  if (touchParser && touchParser->OnMove.IsEmpty()) RegisterFallthrough();
  hasRunStart = true;
}

void EffectObject::RegisterFallthrough() {
  if (ScrollingBackground::GetInstance() && touchParser->OnReleaseWithParser.IsEmpty() && !touchParser->IsTapOnly)
    ScrollingBackground::RegisterFallthrough(touchParser);
}

void EffectObject::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  if (Tappable.IsEnabled()) Tappable.Update(Time::Delta());
  if (LightComponent.Enabled) LightComponent.Update();
  if (Mover.Enabled) Mover.Update();
}

void EffectObject::SyncLoadStateWhenInstantiated() {
  ComponentContainer::SyncLoadStateWhenInstantiated();
  Tappable.SyncLoadStateWhenInstantiated();
}

// The light goes first, before the switch is seen or heard.
void EffectObject::OnTappableTurnOn(bool silently, bool remotely) { LightComponent.TurnOn(silently, remotely); }
void EffectObject::OnTappableTurnOff(bool silently, bool remotely) { LightComponent.TurnOff(silently, remotely); }

void EffectObject::OnPick() { holdTime = Time::PreciseNow(); }

void EffectObject::OnReleased(const VTouch& touch, bool insideTouchArea) {
  if (!insideTouchArea) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !Extensions::IsScreenPosInsideCameraView(camera, touch.Position)) return;
  // A press of exactly the longest length is a tap, whatever the clock's rounding.
  if (Time::PreciseNow() - holdTime > kTapSeconds + kClockSlack) return;
  // Each does nothing unless enabled, so all that a prop has answer the same tap.
  Tappable.SwitchState(false);
  StatelessTappable.OnTap();
  StepTappable.OnTap(1);
}

RecordPtr EffectObject::ConstructSerializableObject() { return std::make_shared<SerializableEffectObject>(); }

// The file holds the step before the light, unlike the fields.
void EffectObject::SerializableEffectObject::Write(SaveDataWriter& writer) const {
  serializableTappableObject.Write(writer);
  serializableStepTappable.Write(writer);
  serializableLightSource.Write(writer);
  serializableObjectMover.Write(writer);
  SerializableBaseCC::Write(writer);
}

void EffectObject::SerializableEffectObject::Read(SaveDataReader& reader) {
  serializableTappableObject = SerializableTappableObject::Read(reader);
  serializableStepTappable = SerializableStepTappableObject::Read(reader);
  serializableLightSource = LightSource::SerializableLightSource::Read(reader);
  serializableObjectMover = SerializableObjectMover::Read(reader);
  SerializableBaseCC::Read(reader);
}

// Only the designer's switches decide: a locked switch is saved and loaded too.
void EffectObject::SerializableEffectObject::Save() {
  const auto prop = Live<EffectObject>();
  if (prop->Tappable.Enabled) serializableTappableObject.Save(prop->Tappable);
  if (prop->StepTappable.Enabled) serializableStepTappable.Save(prop->StepTappable);
  if (prop->LightComponent.Enabled) serializableLightSource.Save(prop->LightComponent);
  if (prop->Mover.Enabled) serializableObjectMover.Save(prop->Mover);
  SerializableBaseCC::Save();
}

void EffectObject::SerializableEffectObject::Load() {
  const auto prop = Live<EffectObject>();
  if (prop->Tappable.Enabled) serializableTappableObject.Load(prop->Tappable);
  if (prop->StepTappable.Enabled) serializableStepTappable.Load(prop->StepTappable);
  if (prop->LightComponent.Enabled) serializableLightSource.Load(prop->LightComponent);
  if (prop->Mover.Enabled) serializableObjectMover.Load(prop->Mover);
  SerializableBaseCC::Load();
}

}  // namespace kivo
