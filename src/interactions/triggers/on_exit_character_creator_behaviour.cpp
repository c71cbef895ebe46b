/*
 * Greets the player after a visit to the character creator that changed something: Start moves the
 * main camera, turns the listed props off and sets a time, and Update turns them on again once
 * that time has come. hasDoneStuff keeps the second step from repeating.
 */
#include "interactions/triggers/on_exit_character_creator_behaviour.h"

#include "core/util/cs_transform.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {

REGISTER_COMPONENT(OnExitCharacterCreatorBehaviour, Component, delay, cameraPosX, tappablesToTurnOn);
REGISTER_SWITCHES(OnExitCharacterCreatorBehaviour, tappablesToTurnOn);
REGISTER_STATE(OnExitCharacterCreatorBehaviour, hasDoneStuff, timeToDoStuff);

bool OnExitCharacterCreatorBehaviour::ShouldDoStuff() const {
  if (LoadingManager::PreviousSceneName != "CharacterCreator") return false;
  return AvatarInterfaceManager::HasMadeChangesToCharacters();
}

void OnExitCharacterCreatorBehaviour::Start() {
  if (!ShouldDoStuff()) return;
  hasDoneStuff = false;
  timeToDoStuff = Time::Now() + delay;
  PrepareDoStuff();
}

void OnExitCharacterCreatorBehaviour::PrepareDoStuff() {
  if (const Ref<Camera> camera = Camera::Main()) CSTransform::SetX(camera->GetObject(), cameraPosX);
  for (const Ref<EffectObject>& prop : tappablesToTurnOn) {
    if (prop) prop->Tappable.TurnOff(true, false);
  }
}

void OnExitCharacterCreatorBehaviour::Update() {
  // The conditions are tested again because hasDoneStuff is also false when Start had nothing to
  // do. With a delay of 2 and a start at time 10, the props come on in the first frame at 12 or
  // later.
  if (hasDoneStuff || Time::Now() < timeToDoStuff || !ShouldDoStuff()) return;
  DoStuff();
}

void OnExitCharacterCreatorBehaviour::DoStuff() {
  for (const Ref<EffectObject>& prop : tappablesToTurnOn) {
    if (prop) prop->Tappable.TurnOn(false, false);
  }
  hasDoneStuff = true;
}

}  // namespace kivo
