/*
 * Throws one random food whenever more than half a second has passed since the last throw, and
 * turns each landing into a stain and a splash in the food's colour. Throw picks side, landing
 * area and height, makes a copy of the loaded food and starts the copy's own arc; its PostArc
 * event brings it to OnLanded, which stains first and destroys afterwards. Copies in the air are
 * listed in flying_, so that disabling the launcher can remove them.
 */
#include "props/machines/cafe/food_launcher.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/motion/simple_rotators.h"
#include "render/decals/decals.h"
#include "scenes/world/zell_extensions.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/stains/stain_settings.h"

namespace kivo {

REGISTER_COMPONENT(FoodLauncher, Behaviour, throwingVelocity, throwingHeightMin, throwingHeightMax, FoodToThrowStrings,
                   landingAreaBehind, landingAreaInFront, leftThrowingArea, rightThrowingArea, InFrontTransform,
                   BehindTransform);
REGISTER_STATE(FoodLauncher, launchedFoodAt);

namespace {

/// A throw waits for more than this since the last one.
constexpr float kThrowInterval = 0.5f;
/// The stain lies this far back in the launcher's space, behind what stands on the floor.
constexpr float kStainDepth = 10;
constexpr float kParticlesBehind = 0.1f;
constexpr float kStainWidthPerFood = 1.2f;
constexpr float kStainHeightPerFood = 0.6f;
constexpr float kStainMaxHeight = 0.4f;
constexpr float kStainOpacity = 0.8f;

}  // namespace

void FoodLauncher::Awake() {
  // The first throw waits a full interval as well.
  launchedFoodAt = Time::Now();
  if (const Ref<Decals> decals = GetComponent<Decals>()) decals->Init(kStains);
  FoodToThrow.clear();
  for (const std::string& path : FoodToThrowStrings) {
    const Ref<GameObject> food = ZellSerialization::LoadFromBundle(path);
    // A path that fails to load still adds an empty entry, and a throw that picks it is skipped.
    FoodToThrow.Add(food ? food->GetComponent<Item>() : nullptr);
  }
}

Vector3 FoodLauncher::GetRandomPointInArea(const Ref<CollisionArea>& area) {
  if (!area) return {};
  return {Random::Range(area->GetLeftmostWorldPoint().x, area->GetRightmostWorldPoint().x),
          Random::Range(area->GetBottomWorldPoint().y, area->GetTopWorldPoint().y), 0};
}

void FoodLauncher::Update() {
  // Late frames are not made up for: after a frame of two seconds one food is thrown, not four.
  if (Time::Now() - launchedFoodAt > kThrowInterval) Throw();
}

void FoodLauncher::Throw() {
  const float height = Random::Range(throwingHeightMin, throwingHeightMax);
  const bool fromRight = Random::Range(0, 2) == 1;
  const bool behind = Random::Range(0, 2) == 1;
  const Vector3 start = GetRandomPointInArea(fromRight ? rightThrowingArea : leftThrowingArea);
  const Vector3 end = GetRandomPointInArea(behind ? landingAreaBehind : landingAreaInFront);
  // Stamped before the early returns, so that an empty list or entry costs a whole interval
  // instead of a new try each frame.
  launchedFoodAt = Time::Now();
  if (FoodToThrow.empty()) return;
  const Ref<Item> food = Random::Pick(FoodToThrow);
  if (!food) return;

  // The copy is only in the air for a moment: it has no identity and no record, so a save never keeps it.
  const Ref<GameObject> copy = Instantiate(food->GetObject(), start, food->GetObject()->Rotation());
  for (const Ref<ComponentContainer>& part : copy->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
    part->MySaveState.ignoreSerialize = true;
  }
  const Ref<GameObject>& depth = behind ? BehindTransform : InFrontTransform;
  // The arc starts from the copy's position, so this depth is part of its start.
  if (depth) copy->SetPosition(copy->Position().WithZ(depth->Position().z));
  const Ref<Item> thrown = copy->GetComponent<Item>();
  if (!thrown) return;
  thrown->PostArc.Add(this, &FoodLauncher::OnLanded);
  // Food that has landed was destroyed and leaves an empty reference, which is dropped here before
  // the list grows.
  flying_.RemoveIf([](const Ref<GameObject>& food) { return !food; });
  flying_.Add(copy);
  copy->AddComponent<SimpleRotator>();
  // The flight is the copy's own, so that it ends with the copy whatever takes it away first.
  thrown->StartCountedCoroutine(
      thrown->ArcToGoal(nullptr, copy->Position(), end, throwingVelocity, height, false, true, 1));
}

void FoodLauncher::OnDisable() {
  for (const Ref<GameObject>& food : flying_) {
    if (food) Destroy(food);
  }
  flying_.clear();
}

void FoodLauncher::OnLanded(Ref<PlaysetObject> thing) {
  // The stain needs the item's position, colour and ground box, so it comes before the
  // destruction.
  CreateStain(thing.As<Item>());
  if (thing) Destroy(thing->GetObject());
}

void FoodLauncher::CreateStain(const Ref<Item>& item) {
  if (!item) return;
  AudioManager::Play(AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_Stain, GetObject()));
  const Ref<StainSettings> settings = StainSettings::Instance();

  Decals::Decal stain;
  stain.spriteIndex =
      settings && !settings->DefaultSprites.empty() ? Random::Range(0, settings->DefaultSprites.Count()) : 0;
  // Without sprites the index is 0 and 0 < 0 fails, so the stain keeps its default sprite.
  if (settings && stain.spriteIndex < settings->DefaultSprites.Count())
    stain.sprite = settings->DefaultSprites[stain.spriteIndex];
  stain.position = GetObject()->InverseTransformPoint(item->GetObject()->Position()).WithZ(kStainDepth);

  const Color food = item->Trashable.FoodPrimary;
  if (settings && settings->Particles) {
    const Ref<GameObject> splash =
        ZellExtensions::SpawnUnique(settings->Particles, stain.position, settings->Particles->Rotation(), "");
    // stain.position is already in the launcher's space, so the splash keeps its numbers as a
    // local pose.
    splash->SetParent(GetObject(), Keep::LocalPose);
    splash->SetLocalPosition(splash->LocalPosition().WithX(stain.position.x).WithY(stain.position.y));
    if (const Ref<ComponentContainer> container = splash->GetComponent<ComponentContainer>()) {
      container->DepthSorting.AttachToParentDepthSorter(GetObject());
    }
    if (const Ref<ComponentContainer> own = GetComponent<ComponentContainer>()) {
      own->DepthSorting.CalculateBaseThickness();
    } else {
      // With no container to sort by, the splash is moved from z 10 to 9.9, just in front of the
      // stain.
      splash->SetLocalPosition(splash->LocalPosition() - Vector3(0, 0, kParticlesBehind));
    }
    if (const Ref<ParticleSystem> particles = splash->GetComponent<ParticleSystem>()) particles->StartColor = food;
  }

  // However the stain is turned, it spans the food's width across and a flat height up.
  const Ref<CollisionArea>& ground = item->GroundBox();
  const float w = ground ? kStainWidthPerFood * ground->GetWorldWidth() : kStainWidthPerFood;
  // Food 0.5 wide and 0.5 high leaves a stain of 0.6 by 0.3; at a height of 1 the 0.6 is capped to
  // 0.4.
  const float h = ground ? std::min(kStainMaxHeight, kStainHeightPerFood * ground->GetWorldHeight()) : kStainMaxHeight;
  stain.rotation = Random::Range(0, 4);
  // Quarter turns. On an odd turn the right vector points along the vertical, so width and height
  // are swapped: in case 1 the rectangle's width h runs up and its height w runs across.
  switch (stain.rotation) {
    case 0: stain.up = {0, 1, 0}, stain.right = {1, 0, 0}, stain.size = Rect(0, 0, w, h); break;
    case 1: stain.up = {-1, 0, 0}, stain.right = {0, 1, 0}, stain.size = Rect(0, 0, h, w); break;
    case 2: stain.up = {0, -1, 0}, stain.right = {-1, 0, 0}, stain.size = Rect(0, 0, w, h); break;
    default: stain.up = {1, 0, 0}, stain.right = {0, -1, 0}, stain.size = Rect(0, 0, h, w); break;
  }
  stain.color = food * Color(1, 1, 1, kStainOpacity);
  stain.index = 0;
  if (const Ref<Decals> decals = GetComponent<Decals>()) decals->Create(stain, 1);
}

}  // namespace kivo
