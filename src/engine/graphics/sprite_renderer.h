#pragma once

#include "engine/graphics/renderer.h"

namespace kivo {

class Sprite;

/// Shows a picture, tinted and perhaps flipped.
class SpriteRenderer : public Renderer {
 public:
  Ref<class Sprite> Sprite;
  struct Color Color = kivo::Color::White();
  bool FlipX = false;
  bool FlipY = false;

  void SetAlpha(float alpha) { Color.a = alpha; }
  Bounds LocalBounds() const override;

 protected:
  void Submit(DrawList& list) override;

 private:
  Vector3 Flip() const { return {FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f, 1}; }
};

}  // namespace kivo
