#include "frontend/screen/start_screen_background.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenBackground, Behaviour, scrollSpeed);
REGISTER_STATE(StartScreenBackground, scrollOffset);

void StartScreenBackground::Start() { ren = GetObject()->GetComponent<Renderer>(); }

void StartScreenBackground::Update() {
  scrollOffset += scrollSpeed * Time::Delta();
  // Back to the start rather than on by the rest: an offset of exactly 1 is never shown.
  if (scrollOffset.x >= 1) scrollOffset.x = 0;
  if (scrollOffset.y >= 1) scrollOffset.y = 0;
  if (ren) ren->OwnMaterial()->SetMainTextureOffset(scrollOffset);
}

}  // namespace kivo
