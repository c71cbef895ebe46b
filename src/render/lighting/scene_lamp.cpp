#include "render/lighting/scene_lamp.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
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

void SceneLamp::SerializableSceneLamp::Write(SaveDataWriter& writer) const {
  serializableTappableObject.Write(writer);
  serializableLightSource.Write(writer);
  SerializableBaseCC::Write(writer);
}

void SceneLamp::SerializableSceneLamp::Read(SaveDataReader& reader) {
  serializableTappableObject = SerializableTappableObject::Read(reader);
  serializableLightSource = LightSource::SerializableLightSource::Read(reader);
  SerializableBaseCC::Read(reader);
}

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
