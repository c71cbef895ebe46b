#include "engine/graphics/sprite_renderer.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

namespace kivo {

REGISTER_COMPONENT(SpriteRenderer, Renderer, Sprite, Color, FlipX, FlipY);

Bounds SpriteRenderer::LocalBounds() const {
  if (!Sprite) return {};
  return {Multiply(Sprite->GetBounds().center, Flip()), Sprite->GetBounds().size};
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!Sprite || !Sprite->GetTexture()) return;
  DrawCall call = MakeCall(*Sprite->GetMesh());
  if (FlipX || FlipY) call.ToWorld *= Matrix4::Scale(Flip());
  call.Picture = Sprite->GetTexture().Get();
  call.Tint = Color;
  list.Add(call);
}

}  // namespace kivo
