#pragma once

#include <vector>

#include "engine/graphics/draw_list.h"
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
  /// The parts of the sprite's quad where its repeating texture, as the call shows it, may hold any opacity, when
  /// that is less than all of it.
  const std::vector<Bounds>* PaintedParts(const DrawCall& call);
  std::vector<Bounds> painted_;
};

}  // namespace kivo
