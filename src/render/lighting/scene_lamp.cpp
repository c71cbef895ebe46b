#include "render/lighting/scene_lamp.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/records/record_fields.h"
#include "scenes/records/serializable_internal_cc.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SceneLamp, ComponentContainer, lightSource, Tappable);
HAND_WIRED(SceneLamp);
REGISTER_RECORD(SceneLamp::SerializableSceneLamp, 14);

void SceneLamp::Awake() {
  MyComponents.Add(&lightSource);
  MyComponents.Add(&Tappable);
  ComponentContainer::Awake();
}

void SceneLamp::Start() {
  ComponentContainer::Start();
  Tappable.OnOwnerStart();
  lightSource.OnOwnerStart();
  RegisterFallthrough();
  hasRunStart = true;
}

void SceneLamp::OnEnable() {
  ComponentContainer::OnEnable();
  BehaviourUpdater::UpdateBehaviours.Add(this);
  Tappable.OnOwnerEnable();
  Tappable.PreTurnedOn.Add(&lightSource, &LightSource::TurnOn);
  Tappable.PreTurnedOff.Add(&lightSource, &LightSource::TurnOff);
  lightSource.OnOwnerEnable();
  if (hasRunStart) RegisterFallthrough();
}

void SceneLamp::OnDisable() {
  ComponentContainer::OnDisable();
  BehaviourUpdater::UpdateBehaviours.Remove(this);
  Tappable.OnOwnerDisable();
  Tappable.PreTurnedOn.Remove(&lightSource, &LightSource::TurnOn);
  Tappable.PreTurnedOff.Remove(&lightSource, &LightSource::TurnOff);
  lightSource.OnOwnerDisable();
  if (Tappable.TouchParser) ScrollingBackground::ReleaseFallthrough(Tappable.TouchParser);
}

void SceneLamp::RegisterFallthrough() {
  const Ref<TouchInputParser>& parser = Tappable.TouchParser;
  if (parser && parser->OnReleaseWithParser.IsEmpty() && !parser->IsTapOnly)
    ScrollingBackground::RegisterFallthrough(parser);
}

void SceneLamp::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  Tappable.OnOwnerUpdate();
}

void SceneLamp::SyncLoadStateWhenInstantiated() {
  ComponentContainer::SyncLoadStateWhenInstantiated();
  Tappable.OnOwnerLoadSync();
}

RecordPtr SceneLamp::ConstructSerializableObject() { return std::make_shared<SerializableSceneLamp>(); }

OBJECT_RECORD_FIELDS(SceneLamp::SerializableSceneLamp, SerializableBaseCC, &_::serializableTappableObject,
                     &_::serializableLightSource);

void SceneLamp::SerializableSceneLamp::Save() {
  const auto lamp = Live<SceneLamp>();
  if (lamp->Tappable.IsEnabled()) serializableTappableObject.Save(lamp->Tappable);
  if (lamp->lightSource.Enabled) serializableLightSource.Save(lamp->lightSource);
  SerializableBaseCC::Save();
}

void SceneLamp::SerializableSceneLamp::Load() {
  const auto lamp = Live<SceneLamp>();
  if (lamp->Tappable.IsEnabled()) serializableTappableObject.Load(lamp->Tappable);
  if (lamp->lightSource.Enabled) serializableLightSource.Load(lamp->lightSource);
  SerializableBaseCC::Load();
}

}  // namespace kivo
