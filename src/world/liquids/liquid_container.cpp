/*
 * Wraps a Liquid in a vessel that can be filled, emptied, shown, boiled and fished with. AddLiquid
 * mixes a pour in through Fill and starts a boil if the vessel stands on heat; the boil waits in a
 * routine and ends in the liquid's React. FillAndFish decides first whether a dip catches or
 * releases something, and then uses Fill directly. While there is a catch, Infinite is forced on
 * and its former value waits in oldInfinite, so both must be changed together.
 */
#include "world/liquids/liquid_container.h"

#include "core/audio/audio_manager.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/resource_packages/resource_package_water.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/liquids/liquid_manager.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_SUBCOMPONENT(LiquidContainer, KivoComponent, Infinite, Unfillable, Drinkable, HasBeenDrunkFrom, CanFillOthers,
                      ShowParticles, CanFish, FillAngle, FishedItemPosition, FishedItemParent, SpriteRend,
                      MeshComponent, DefaultLiquidAttachment, MouthDetectionArea, PouringArea, PouringAreaMirrored,
                      LiquidComponent);
REGISTER_STATE(LiquidContainer, IsBoiling, fishedItem);

namespace {

constexpr float kPoofZ = -2;

}  // namespace

void LiquidContainer::Awake(const Ref<ComponentContainer>& owner) {
  // Null when the owner is not an item; the methods below check for that before using it.
  itemOwner = owner.As<Item>();
  KivoComponent::Awake(owner);
  if (MeshComponent) MeshComponent->UpdateTransparencyShader(true);
}

void LiquidContainer::OnOwnerEnable() {
  if (!Enabled) return;
  Subscribed.Join(LiquidContainers, this);
  if (itemOwner && itemOwner->TouchParser)
    Subscribed.To(itemOwner->TouchParser->OnPick, this, &LiquidContainer::OnHeldInHand);
  if (MeshComponent) Subscribed.To(MeshComponent->OnUpdatedShader, this, &LiquidContainer::UpdateSVGMeshInterface);
  // Hiding the cup stopped its effects.
  if (Filled() && !LiquidComponent.isReacting) LiquidComponent.UpdateAllParticles();
}

// The liquid starts before ShowWhatItHolds because its start can empty this container, and what is
// shown has to follow from that.
PART_PHASE_ORDER(LiquidContainer, Start, IsOn, PutAwayWhatWasDrunk, LiquidComponent, ShowWhatItHolds);

void LiquidContainer::PutAwayWhatWasDrunk() {
  if (HasBeenDrunkFrom && DefaultLiquidAttachment) DefaultLiquidAttachment->SetActive(false);
}

void LiquidContainer::ShowWhatItHolds() {
  if (Filled()) {
    SetRendererEnabled(true);
    ColorLiquid(LiquidComponent.LiquidColor);
  } else {
    // Going through Empty hides the renderer and also marks the container as drunk from, unless it
    // is infinite.
    Empty(false);
  }
  if (CanFillOthers) CheckPouringAreas();
  if (CanFish) AdoptFishedItem();
  if (itemOwner && itemOwner->ScaleComponent.Enabled) {
    resetAngle = itemOwner->ScaleComponent.ScaleTransform->LocalEulerAngles().z;
  }
}

PART_PHASE_ORDER(LiquidContainer, Destroy, ForgetRoutines, LiquidComponent);

// Only reports what is missing. The mirrored area is asked for just when the owner is an item that
// can be mirrored in the hand or by dragging.
void LiquidContainer::CheckPouringAreas() const {
  if (!PouringArea) Log::Error("{} is marked as CanFillOthers but is missing a PouringArea", MyTransform->Name());
  const bool mirrors =
      itemOwner && (itemOwner->MirrorWhenHeldInHand != PlaysetObject::MirrorInHand::None ||
                    itemOwner->Drag.MirrorInDragDirection != decltype(itemOwner->Drag.MirrorInDragDirection)::Nope);
  if (mirrors && !PouringAreaMirrored) {
    Log::Error("{} is marked as CanFillOthers but is missing a MirroredPouringArea", MyTransform->Name());
  }
}

void LiquidContainer::AddLiquid(Liquid& liquid) {
  if (Unfillable) return;
  Fill(liquid);
  // The boil comes after the filling because Boil refuses an empty container.
  if (IsOnHeat()) Boil();
}

void LiquidContainer::Fill(Liquid& liquid) {
  SetRendererEnabled(true);
  LiquidComponent.Add(liquid);
  // Read after the mixing, so that the renderer shows the blend and not the colour of the pour.
  ColorLiquid(LiquidComponent.LiquidColor);
  // What the opening of a place finds in the water is topped up again quietly: nobody poured it.
  const bool poured = LoadingManager::HasCompletelyLoadedScene && !(itemOwner && itemOwner->IsStartingInWater());
  // A stream can fill many times in a row; a new sound starts only when the last one has ended.
  if (poured && (!pouringAudioParams || !pouringAudioParams->IsPlaying())) {
    pouringAudioParams = AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_PourLiquid, MyTransform);
    AudioManager::Play(pouringAudioParams);
  }
  lastTimeFilled = Time::Now();
  OnFilled();
}

void LiquidContainer::Empty(bool despiteInfinite) {
  // An infinite container ignores an ordinary emptying; passing true empties it all the same.
  if (Infinite && !despiteInfinite) return;
  HasBeenDrunkFrom = true;
  if (DefaultLiquidAttachment) DefaultLiquidAttachment->SetActive(false);
  SetRendererEnabled(false);
  LiquidComponent.Clear();
}

void LiquidContainer::ColorLiquid(Color col) {
  if (SpriteRend) SpriteRend->Color = col;
  if (MeshComponent) MeshComponent->SetColor(col);
}

void LiquidContainer::SetRendererEnabled(bool enabled) {
  if (SpriteRend) SpriteRend->SetEnabled(enabled);
  if (!MeshComponent) return;
  if (const auto renderer = MeshComponent->GetComponent<Renderer>()) renderer->SetEnabled(enabled);
}

// Puts the colour back on after the mesh has updated its shader. It is subscribed only when there
// is a mesh, so it needs no check of its own.
void LiquidContainer::UpdateSVGMeshInterface() { MeshComponent->SetColor(LiquidComponent.LiquidColor); }

// Boiling

bool LiquidContainer::IsOnHeat() const {
  if (!itemOwner) return false;
  const auto surface = itemOwner->GetComponentInParent<WorldSurface>();
  // Either source of heat is enough: a cooking surface that is off does not rule out a cooking
  // container that is on.
  if (surface && surface->Kind() == SurfaceType::CookingSurface && surface->CookingOn) return true;
  const auto container = itemOwner->GetComponentInParent<Container>();
  return container && container->IsCookingContainer && container->CookingOn;
}

void LiquidContainer::Boil() {
  // A boil under way is left alone, so pouring more in does not start the wait again.
  if (!Filled() || Infinite || Unfillable || boilRoutine.IsRunning()) return;
  // The routine runs on the manager and not on this vessel, so it can outlast the vessel; RunBoil
  // checks for that before it reacts.
  boilRoutine = LiquidManager::Instance()->StartRoutine(RunBoil());
}

void LiquidContainer::StopBoil() {
  IsBoiling = false;
  boilRoutine.Stop();
}

Routine LiquidContainer::RunBoil() {
  IsBoiling = true;
  // Only the start is fixed, while BoilTime is read anew in each frame. A boil begun at 10 with 3
  // seconds ends at 13, but at 12.25 if a smoking pour cuts the time to 2.25.
  const float start = Time::Now();
  while (start + LiquidComponent.BoilTime > Time::Now()) co_await NextFrame();
  // The pot may have been thrown away meanwhile.
  if (MyTransform) LiquidComponent.React();
}

// Fishing

void LiquidContainer::AdoptFishedItem() {
  if (!FishedItemParent) {
    Log::Error("{} is missing it's Fished Item Parent!", MyTransform->Name());
    return;
  }
  // An item already lying under the parent at the start becomes the catch, and the container turns
  // infinite as it does after a real catch.
  fishedItem = FishedItemParent->GetComponentInChildren<Item>();
  if (!fishedItem) return;
  oldInfinite = std::exchange(Infinite, true);
  if (Filled()) return;
  Liquid water;
  // A catch needs something to swim in, so an empty container gets one unit of clear liquid.
  water.ClearAmount = 1;
  AddLiquid(water);
}

void LiquidContainer::FillAndFish(Liquid& liquid, const List<KivoPrefabReference>& fishablePrefabReferences) {
  // Without an owning item or anything to fish for, the vessel is not even filled.
  if (!Enabled || !itemOwner || fishablePrefabReferences.empty()) return;
  // A jar that is merely found in the water when the scene opens has not been dipped, also when it settles there
  // with a short fall while the place is still opening: else every visit would swap or lose its catch.
  const bool dipped = !itemOwner->IsStartingInWater() && LoadingManager::HasCompletelyLoadedScene;
  if (CanFish && dipped) {
    // A dip with a catch inside lets it go and ends there, without filling the vessel again.
    if (fishedItem) {
      ReleaseCatch();
      return;
    }
    // When no fish could be made, the vessel stays as it was.
    if (!Catch(Random::Pick(fishablePrefabReferences))) return;
  }
  Fill(liquid);
}

bool LiquidContainer::Catch(const KivoPrefabReference& fish) {
  const Ref<ResourcePackageWater> water = ResourcePackageWater::Instance();
  AudioManager::Play(AudioParams::Create(water->JarFill, MyTransform));
  const Vector3 place = FishedItemPosition->Position();
  const Ref<GameObject> poof = Instantiate(water->PfxWaterPoof, place, Quaternion(), MyTransform);
  poof->SetLocalPosition(poof->LocalPosition().WithZ(kPoofZ));
  if (const auto particles = poof->GetComponent<ParticleSystem>()) particles->Play();

  const Ref<GameObject> prefab = fish.GetPrefab();
  // The sound and the poof have played by now, but neither fishedItem nor Infinite has been
  // touched yet.
  if (!prefab) return false;
  fishedItem = ZellExtensions::SpawnUnique(prefab, place, Quaternion(), fish.KivoPrefabGUID)->GetComponent<Item>();
  fishedItem->DepthSorting.AttachToParentDepthSorter(FishedItemParent);
  oldInfinite = std::exchange(Infinite, true);
  return true;
}

void LiquidContainer::ReleaseCatch() {
  // Infinite has to be restored first, or Empty(false) would return at once. A vessel that was
  // infinite before the catch therefore keeps its liquid.
  Infinite = oldInfinite;
  Empty(false);
  // The exchange clears fishedItem before the object is destroyed, so the next dip can catch
  // again.
  ZellDestroyer::Destroy(std::exchange(fishedItem, nullptr)->GetObject());
}

// The record

KEPT_RECORD_FIELDS(LiquidContainer::SerializableLiquidContainer, LiquidContainer,
                   records::Kept(&_::UnFillable, &LiquidContainer::Unfillable),
                   records::Kept(&_::HasBeenDrunkFrom, &LiquidContainer::HasBeenDrunkFrom),
                   records::Kept(&_::serializableLiquid, &LiquidContainer::LiquidComponent));

}  // namespace kivo
