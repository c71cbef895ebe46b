/*
 * Fills the screen with a staggered grid of copies of one face and moves them all by moving their
 * parent object. Start lays out the grid once, and ManagedUpdate then drifts and wraps the
 * parent's position. DoWave only sets the start and end of a wave; the following updates advance
 * it and scale the faces near its front.
 */
#include "creator/screens/avatar_wobbin_field.h"

#include <cmath>

#include "core/update/behaviour_updater.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/time.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(AvatarWobbinField, CountedBehaviour, wobbinFaceTemplate, waveSize);

namespace {

/// The drift runs down and to the right, along the golden ratio.
constexpr Vector2 kDriftDirection = {1.618034f, -1};
constexpr Vector2 kWaveDirection = {1.513f, -2.318f};
/// Rows beyond the screen above and below, columns beyond it on each side, so that the drift never shows an edge.
constexpr int kExtraRows = 4;
constexpr int kExtraColumns = 2;

}  // namespace

void AvatarWobbinField::Start() { LayOut(); }

void AvatarWobbinField::OnEnable() { Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this); }

void AvatarWobbinField::LayOut() {
  if (!wobbinFaceTemplate) return;
  const Ref<Renderer> renderer = wobbinFaceTemplate->GetComponent<Renderer>();
  const Bounds bounds = renderer ? renderer->GetBounds() : Bounds{};
  wobbinFaceSize = bounds.size.XY();
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Vector2 screen =
      manager ? Vector2(manager->ScreenWorldRect.width, manager->ScreenWorldRect.height) : Vector2::Zero();
  const float colW = wobbinFaceSize.x + HORIZONTAL_SPACING;
  const float rowH = wobbinFaceSize.y + VERTICAL_SPACING;
  const int rows = static_cast<int>(std::ceil(screen.y / rowH)) + kExtraRows;
  const int columns = static_cast<int>(std::ceil(screen.x / colW)) + kExtraColumns;
  if (rows < 1) return;
  const Ref<GameObject> face = wobbinFaceTemplate->GetObject();
  for (int r = 0; r < rows; ++r) {
    // Even rows are shifted by half a column. The grid starts one column left of the screen and
    // two rows below it, so with columns 2.52 wide an even row begins at -1.26 from the left edge
    // and an odd one at -2.52.
    const float offset = r % 2 == 0 ? colW * 0.5f : 0;
    for (int c = 0; c < columns; ++c) {
      // The template itself takes the first cell, so it does not remain as an extra face on top of
      // the grid.
      const Ref<GameObject> copy = r == 0 && c == 0 ? face : Instantiate(face, GetObject());
      const Vector2 at = Vector2(offset + colW * (c - 1), rowH * (r - 2)) - screen * 0.5f;
      wobbinFaces.Add(copy);
      copy->SetLocalPosition({at.x, at.y, 0});
    }
  }
  scrollVelocity = kDriftDirection.Normalized() * DriftSpeed;
}

void AvatarWobbinField::ManagedUpdate() {
  const float colW = wobbinFaceSize.x + HORIZONTAL_SPACING;
  const float rowH = wobbinFaceSize.y + VERTICAL_SPACING;
  const Vector3 at = GetObject()->LocalPosition();
  const float dt = Time::Delta();
  // Truncated remainders: the pattern repeats after one column and after two rows, whose offsets alternate.
  const float x = colW > 0 ? std::fmod(at.x + scrollVelocity.x * dt, colW) : at.x;
  // The remainder keeps its sign, which suits a downward drift: with rows 1.84 high the period is
  // 3.68, and -3.69 becomes -0.01, where the picture looks the same.
  const float y = rowH > 0 ? std::fmod(at.y + scrollVelocity.y * dt, 2 * rowH) : at.y;
  GetObject()->SetLocalPosition({x, y, 0});
  if (isWaveInProgress) AdvanceWave();
}

void AvatarWobbinField::DoWave() {
  if (isWaveInProgress) return;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Rect screen = manager ? manager->ScreenWorldRect : Rect{};
  waveDirection = kWaveDirection.Normalized();
  // Starting and ending a full waveSize outside opposite corners puts the faces on screen at scale
  // 1 at both ends, so the wave neither pops in nor out.
  wavePoint = Vector2(screen.XMin(), screen.YMax()) - waveDirection * waveSize;
  waveTarget = Vector2(screen.XMax(), screen.YMin()) + waveDirection * waveSize;
  isWaveInProgress = true;
}

void AvatarWobbinField::AdvanceWave() {
  wavePoint = MoveTowards(wavePoint, waveTarget, WaveSpeed * Time::Delta());
  // The exact comparison relies on MoveTowards landing on the target instead of stepping past it.
  if (wavePoint == waveTarget) {
    isWaveInProgress = false;
    for (const Ref<GameObject>& face : wobbinFaces) face->SetLocalScale({1, 1, 1});
    return;
  }
  for (const Ref<GameObject>& face : wobbinFaces) {
    // Distance counts only along waveDirection, so the front is a straight band across the screen.
    // With waveSize 5, a face 2.5 away gets t = 0.5 and scale 1.1; from 5 on it stays at 1.
    const float d = std::abs(Dot(face->Position().XY() - wavePoint, waveDirection));
    const float t = Max(1 - d / waveSize, 0.0f);
    const float s = SmoothStep(1, SwellScale, t);
    face->SetLocalScale({s, s, s});
  }
}

}  // namespace kivo
