/*
 * Holds a routine until no counted coroutine runs and the depth handler is not dirty, or until the
 * timeout, when the remaining coroutines are stopped.
 */
#include "interactions/motion/wait_for_scene.h"

#include "core/update/counted_behaviour.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

WaitForScene::WaitForScene(float timeout) : timeout(timeout) {
  // Raised before the clock is read, so the listeners' own work does not use up the timeout.
  WaitForSceneStart();
  startedAt = Time::Now();
}

bool WaitForScene::KeepWaiting() const {
  const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance();
  if (CountedBehaviour::AmountOfRunningCoroutines() == 0 && !(depth && depth->IsDirty())) return false;
  if (Time::Now() - startedAt <= timeout) return true;
  CountedBehaviour::StopAllCountedCoroutines();
  return false;
}

Routine WaitForScene::Wait(WaitForScene wait) {
  do co_await NextFrame();
  while (wait.KeepWaiting());
}

}  // namespace kivo
