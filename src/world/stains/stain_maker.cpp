/*
 * Turns a landing into a stain on the surface, with a splash and a sound, or into a spawned item.
 * With UseTheseStains set, the surface's landing event leads to OnShouldCreateStain, which chooses
 * between the two; otherwise CreateStain is called from outside, as StainProducer does.
 * CreateStain works out sprite, size, place and colour, then hands the stain to StainReceiver,
 * which draws and remembers it. Both paths ask MayStain first.
 */
#include "world/stains/stain_maker.h"

#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/stains/serializable_stain_maker.h"
#include "world/stains/stain_settings.h"

namespace kivo {

REGISTER_COMPONENT(StainMaker, ComponentContainer, StainSurface, SaveStains, StainReceiver, SpawnFlags, UseTheseStains,
                   Colors, ItemSpawner, SetPitchBasedOnSize, OnStainSound);

namespace {

constexpr float kWidthPerCreatorWidth = 1.2f;
constexpr float kHeight = 0.4f;
constexpr float kDropAfterFall = 0.15f;
constexpr float kOpacity = 0.8f;
constexpr float kSplashAhead = 0.1f;
constexpr float kHighestPitch = 2.25f;
constexpr float kPitchLostPerUnit = 0.5f;
constexpr int kQuarterTurns = 4;

Ref<CollisionArea> Footprint(const Ref<PlaysetObject>& thing) {
  return thing->WorldCollisionDetector.GroundCollisionBox;
}

}  // namespace

void StainMaker::Awake() {
  StainSurface->MyStainMaker = this;
  ComponentContainer::Awake();
}

void StainMaker::OnEnable() {
  if (UseTheseStains) Subscribed.To(StainSurface->OnObjectLandedOnThis, this, &StainMaker::OnShouldCreateStain);
  ComponentContainer::OnEnable();
}

bool StainMaker::MayStain(const Ref<Item>& creator) const {
  // Pets are bit 0 and items bit 1, so SpawnFlags of 1 admits pets alone, while the default of -1
  // admits both.
  return creator && SpawnFlagsContains(creator.Is<Pet>() ? SpawnForAttachFlag::Pets : SpawnForAttachFlag::Items);
}

void StainMaker::OnShouldCreateStain(Ref<ComponentContainer> thing) {
  // What settles onto the surface while the place opens is only finding its feet again: were it to stain or turn
  // something up, every visit would add stains and spawned things.
  if (!LoadingManager::HasCompletelyLoadedScene) return;
  const Ref<Item> creator = thing.As<Item>();
  // Refused things leave before the flag below changes, so they do not upset the alternation.
  if (!MayStain(creator)) return;
  // Without a spawner this is true at each landing. With one it flips from its initial false: the
  // first landing stains, the second spawns, the third stains.
  lastTimeWasStain = !ItemSpawner || !lastTimeWasStain;
  if (lastTimeWasStain) {
    CreateStain(creator, false, nullptr);
  } else {
    SpawnAtFeetOf(creator);
  }
}

void StainMaker::SpawnAtFeetOf(const Ref<Item>& creator) {
  ObjectSpawner& spawner = ItemSpawner->SpawnerComponent;
  // The pitch and the place must be set before SpawnObject runs.
  if (SetPitchBasedOnSize) spawner.SpawnAudio.Parameters.Pitch = GetPitchBasedOnSize(creator);
  spawner.SpawnTransform->SetPosition(Footprint(creator)->GetBottomCenterWorldPoint());
  spawner.SpawnObject();
}

void StainMaker::CreateStain(const Ref<Item>& creator, bool didFall, const Ref<AudioClip>& sfx) {
  // Checked again because callers can come here without passing through OnShouldCreateStain.
  if (!MayStain(creator) || !StainReceiver.Enabled) return;
  if (sfx) AudioManager::Play(AudioParams::Create(sfx, creator->GetObject()));

  Decals::Decal stain;
  stain.spriteIndex = Random::Range(0, StainSettings::Instance()->DefaultSprites.Count());
  stain.rotation = Random::Range(0, kQuarterTurns);
  // However its sprite is turned, the stain lies flat.
  const float width = kWidthPerCreatorWidth * Footprint(creator)->GetWorldWidth();
  // A creator 2 wide makes a stain 2.4 by 0.4; at an odd quarter turn the sides are swapped to 0.4
  // by 2.4, and the turn lays the long side flat again.
  stain.size = stain.rotation % 2 == 0 ? Rect(0, 0, width, kHeight) : Rect(0, 0, kHeight, width);

  const Ref<GameObject> space = GetObject();
  stain.position = space->InverseTransformPoint(Footprint(creator)->GetBottomCenterWorldPoint());
  // Depth comes from StainDepthTransform rather than from the creator's feet, measured in the same
  // local space as x and y.
  stain.position.z = space->InverseTransformPoint(StainReceiver.StainDepthTransform->Position()).z;
  if (didFall) stain.position.y -= kDropAfterFall;

  Splash(creator, stain.position, PickColor(*creator));
  // Only the alpha is scaled, so an opaque colour ends up at 0.8.
  stain.color = PickColor(*creator) * Color(1, 1, 1, kOpacity);
  if (SetPitchBasedOnSize) OnStainSound.Parameters.Pitch = GetPitchBasedOnSize(creator);
  OnStainSound.Play();
  StainReceiver.AddStain(stain);
}

Color StainMaker::PickColor(const Item& creator) const {
  return UseTheseStains ? Random::Pick(Colors) : creator.Trashable.FoodPrimary;
}

void StainMaker::Splash(const Ref<Item>& creator, Vector2 position, Color color) const {
  const Ref<GameObject> effect = StainSettings::Instance()->Particles;
  const Ref<GameObject> splash = ZellExtensions::SpawnUnique(effect, position, effect->Rotation(), "");
  splash->SetParent(StainReceiver.StainDepthTransform);
  // Set after parenting, since a local position is relative to the parent.
  splash->SetLocalPosition({position, creator->GetObject()->LocalPosition().z - kSplashAhead});
  splash->GetComponent<ParticleSystem>()->StartColor = color;
}

float StainMaker::GetPitchBasedOnSize(const Ref<PlaysetObject>& thing) {
  // Wider things sound lower: a width of 1 gives 1.75, a width of 3 gives 0.75.
  return kHighestPitch - kPitchLostPerUnit * Footprint(thing)->GetLocalSize().x;
}

}  // namespace kivo
