/*
 * Counts a waiting time for each bed and, when it is up, drops a seed into an empty bed or pours
 * water on a sown one. Update reads the case from the grower itself each frame, so only the waits
 * and the next seed's turn are kept here. Start has to size the waits first, since Update serves
 * no bed without one.
 */
#include "frontend/parade/start_screen_field.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/world/zell_serialization.h"
#include "world/liquids/liquid.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenField, Behaviour, Growers, SeedPaths, Showers, SowAfter, WaterEvery);
REGISTER_STATE(StartScreenField, waited, nextSeed);

void StartScreenField::Start() { waited.assign(Growers.size(), 0); }

void StartScreenField::Update() {
  for (int i = 0; i < std::ssize(Growers) && i < std::ssize(waited); ++i) {
    const Ref<CropGrower>& grower = Growers[i];
    if (!grower) continue;
    // A ripe bed waits for the tractor, and one that is growing a stage takes no water until the stage is done.
    const bool empty = grower->CanBeSeeded();
    if (!empty && (grower->IsFullyGrown() || grower->LiquidHolder.Unfillable)) {
      // Time spent ripe or growing does not count, so the full wait begins only once the bed needs
      // something again.
      waited[i] = 0;
      continue;
    }
    waited[i] += Time::Delta();
    if (waited[i] < (empty ? SowAfter : WaterEvery)) continue;
    waited[i] = 0;
    if (empty) {
      Sow(grower);
    } else {
      Water(i);
    }
  }
}

void StartScreenField::Sow(const Ref<CropGrower>& grower) {
  if (SeedPaths.empty() || !grower->GrowContainer) return;
  const std::string& path = SeedPaths[nextSeed % std::ssize(SeedPaths)];
  // The turn moves on before the seed is loaded, so a path that fails is skipped next time instead
  // of blocking the bed.
  nextSeed = (nextSeed + 1) % std::ssize(SeedPaths);
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
  const Ref<Item> seed = original ? Instantiate(original)->GetComponent<Item>() : nullptr;
  if (!seed) {
    Log::Error("{}: no seed {}", GetObject()->Name(), path);
    return;
  }
  // It falls into the hole from above the bed, and the bed buries it.
  const Vector3 hole = grower->GrowContainer->GetObject()->Position();
  seed->GetObject()->SetPosition(Vector3(hole.x, hole.y + kSeedDropHeight, seed->Position().z));
  seed->DepthSorting.OverrideAddToBaseDepthHandlers();
  seed->DepthSorting.AttachToParentDepthSorter(grower->GrowContainer->GetObject());
}

void StartScreenField::Water(int index) {
  Liquid water;
  water.ClearAmount = 1;
  water.LiquidColor = Color(0.66f, 0.88f, 0.97f, 1);
  Growers[index]->LiquidHolder.AddLiquid(water);
  if (index < std::ssize(Showers) && Showers[index]) Showers[index]->Play();
}

}  // namespace kivo
