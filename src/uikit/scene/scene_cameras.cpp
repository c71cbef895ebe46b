/*
 * Sets one camera's clipping planes and caches the search for another.
 */
#include "uikit/scene/scene_cameras.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"

namespace kivo {

REGISTER_COMPONENT(PlaySceneCamera, Component);
REGISTER_COMPONENT(GUICamera, Component);

Ref<GUICamera> GUICamera::Find() {
  if (!searched) {
    found = FindInScene<GUICamera>();
    // Set for a null result too, so a scene without a mark is not searched on each call.
    searched = true;
  }
  return found;
}

void PlaySceneCamera::Awake() {
  constexpr float kNear = 1000, kFar = 1300;
  const Ref<Camera> camera = GetComponent<Camera>();
  camera->NearClipPlane = kNear;
  camera->FarClipPlane = kFar;
}

}  // namespace kivo
