/*
 * Shifts the texture offset of the renderer's own material a little each frame, along Angle and in
 * proportion to Speed and the frame's time.
 */
#include "render/mesh/uv_mover.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

namespace kivo {

REGISTER_COMPONENT(UVMover, Behaviour, Angle, Speed);

// The quarter turn back makes 0 point down: 0 gives (0, -1) and 90 gives (1, 0).
Vector2 UVMover::DegreeToVector2(float degree) { return RadianToVector2((degree - 90) * kDegToRad); }
Vector2 UVMover::RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

void UVMover::Awake() { myRenderer = GetComponent<Renderer>(); }

void UVMover::Update() {
  myRenderer->OwnMaterial()->SetMainTextureOffset(progress);
  progress += DegreeToVector2(Angle) * Time::Delta() * Speed;
  // By two, so that a mirrored texture does not jump either.
  if (progress.x >= 1) progress.x -= 2;
  // An offset of 1.25 becomes -0.75, which shows the same part of a repeating texture.
  if (progress.y >= 1) progress.y -= 2;
}

}  // namespace kivo
