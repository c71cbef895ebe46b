/*
 * Holds a surface's stains in two places that must agree: the Decals component that draws them and
 * the PlacedDecals list that is saved. Place adds to both, for new stains and loaded ones alike,
 * and Scrub fades or removes in both. Awake has to create Decals before anything can be placed.
 */
#include "world/stains/stain_receiver.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite.h"
#include "render/lighting/playset_lit_object.h"
#include "world/collision/collision_area.h"
#include "world/stains/stain_settings.h"

namespace kivo {

REGISTER_SUBCOMPONENT(StainReceiver, KivoComponent, MaxStains, StainSize, StainDepthTransform);
REGISTER_STATE(StainReceiver, PlacedDecals);

namespace {

constexpr float kAlphaPerScrub = 0.06f;
constexpr float kFaintestAlpha = 0.05f;
/// By quarter turns.
constexpr std::array<Vector2, 4> kRights{Vector2::Right(), Vector2::Up(), Vector2::Left(), Vector2::Down()};

}  // namespace

void StainReceiver::Awake(const Ref<ComponentContainer>& owner) {
  if (!Enabled) return;
  KivoComponent::Awake(owner);
  MyTransform->AddComponent<MeshRenderer>()->SetSharedMaterial(StainSettings::Instance()->SpriteMaterial);
  Decals = MyTransform->AddComponent<kivo::Decals>();
  Decals->Init(MaxStains);
  if (!StainDepthTransform) StainDepthTransform = MyTransform;
}

void StainReceiver::OnOwnerEnable() {
  if (Enabled) Subscribed.Join(AllStainReceivers, this);
}

void StainReceiver::OnOwnerStart() {
  if (!Enabled) return;
  const Ref<PlaysetLitObject> lit = MyTransform->AddComponent<PlaysetLitObject>();
  lit->useObjectLighting = false;
  lit->isSprite = true;

  // Saved stains are scaled already.
  for (const kivo::Decals::Decal& stain : std::exchange(PlacedDecals, {})) {
    // A saved sprite index that no longer exists drops the stain.
    if (StainSettings::Instance()->DefaultSprites.HasIndex(stain.spriteIndex)) Place(stain, 1);
  }
}

void StainReceiver::AddStain(const kivo::Decals::Decal& decal) {
  if (Enabled) Place(decal, StainSize);
}

void StainReceiver::Place(kivo::Decals::Decal decal, float size) {
  decal.sprite = StainSettings::Instance()->DefaultSprites[decal.spriteIndex];
  if (decal.rotation >= 0 && decal.rotation < std::ssize(kRights)) {
    decal.right = kRights[decal.rotation];
    decal.up = Perpendicular(kRights[decal.rotation]);
  }
  decal = Decals->Create(decal, size);
  // Create may reuse a slot once MaxStains is reached; replacing the entry with the same index
  // keeps one entry per slot.
  const auto overwritten = std::ranges::find(PlacedDecals, decal.index, &kivo::Decals::Decal::index);
  if (overwritten != PlacedDecals.end()) {
    *overwritten = decal;
  } else {
    PlacedDecals.Add(decal);
  }
}

void StainReceiver::Scrub(const Ref<CollisionArea>& scrubArea) {
  // Going backwards, RemoveAt shifts only entries that have already been visited.
  for (int i = PlacedDecals.Count() - 1; i >= 0; --i) {
    kivo::Decals::Decal& stain = PlacedDecals[i];
    // The stain's position alone is tested, not its full extent.
    if (!scrubArea->Contains(MyTransform->TransformPoint(stain.position))) continue;
    stain = Decals->Reduce(stain, kAlphaPerScrub);
    if (stain.color.a > kFaintestAlpha) continue;
    // Removed from the drawing first, as `stain` refers into the list and is no longer valid for
    // this entry after RemoveAt.
    Decals->Remove(stain);
    PlacedDecals.RemoveAt(i);
  }
}

}  // namespace kivo
