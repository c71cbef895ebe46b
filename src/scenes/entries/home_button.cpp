#include "scenes/entries/home_button.h"

#include "engine/data/register.h"
#include "engine/input/input.h"
#include "interactions/motion/wait_for_scene.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

REGISTER_COMPONENT(HomeButton, BaseButton);

namespace {

constexpr float kLongestSettling = 3;

}  // namespace

void HomeButton::Action() {
  leaving = true;
  LoadingManager::Transition(GoHome(), false);
  if (ActionDelegate) ActionDelegate();
}

void HomeButton::ManagedUpdate() {
  BaseButton::ManagedUpdate();
  if (!leaving && !LoadingManager::LockGuiInteractions && Input::KeyWentDown(Key::Escape)) Action();
}

Routine HomeButton::GoHome() {
  TouchParserManager::Instance()->ReleaseAll();
  co_await NextFrame();
  // A place is saved before it is left, as every way out of it does.
  if (const PlaysetScene* scene = PlaysetPlugin::CurrentScene(); scene && scene->IsLocation()) {
    co_await WaitForScene(kLongestSettling);
    ZellSerialization::Instance()->SaveWorld(false);
  }
  LoadingManager::Load(kStartScene);
}

}  // namespace kivo
