/*
 * Leaves for the start scene on a press of the button or of the back key. Both end in
 * ActionInternal, which hands LoadLevel to LoadingManager as a transition.
 */
#include "scenes/entries/home_button.h"

#include "engine/data/register.h"
#include "engine/input/input.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

REGISTER_COMPONENT(HomeButton, BaseButton);
REGISTER_STATE(HomeButton, backButtonPressed);

void HomeButton::ActionInternal() {
  LoadingManager::Transition(LoadLevel(), false);
  // The delegate is optional, and calling an empty std::function would throw.
  if (ActionDelegate) ActionDelegate();
}

void HomeButton::ManagedUpdate() {
  BaseButton::ManagedUpdate();
  // Unlike a release on the button, the back key works during a transition too.
  if (!backButtonPressed && Input::KeyWentDown(Key::Escape)) {
    // Set before acting, so a later Escape starts no second transition.
    backButtonPressed = true;
    ActionInternal();
  }
}

Routine HomeButton::LoadLevel() {
  const PlaysetScene* start = PlaysetPlugin::GetStartScene();
  if (!start) Raise("There is no start scene to go back to");
  LoadingManager::Load(PlaysetScene::PathToTitle(start->Title()));
  co_return;
}

}  // namespace kivo
