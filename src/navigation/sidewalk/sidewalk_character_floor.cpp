/*
 * Keeps the street view's row of characters in order, gives them their places and walks them in
 * and out past the screen edges. Adding and removing lead to ReorganizeCharacters, which hands out
 * targets in the floor's own coordinates, and to MakeCharactersWalk, which sets the row moving;
 * both also make the dragging strip measure its switch distance again. The strip carries this
 * floor along with it, so the local targets hold while it slides. Lifting the last character can
 * start a chunk switch on the strip or a category switch on the sign.
 */
#include "navigation/sidewalk/sidewalk_character_floor.h"

#include <map>
#include <string>

#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_dragging_controller.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "world/health/health_component.h"
#include "world/liquids/liquid_source.h"

namespace kivo {
namespace {

// One more character widens the centred row by 3.5, so each end moves by half of that, 1.75.
constexpr float kHalfSpacing = SideWalkCharacterFloor::TARGET_POSITION_SPACING / 2;
/// How far silhouettes move inwards while the street view is shown.
constexpr float kSilhouetteVisibilityOffset = 1.5f;
/// A character that waits out of view stands this far beyond the exit.
constexpr float kBeyondExit = 3;
// Applies to walks towards an edge; ReorganizeCharacters sets the modifier back to 1 along with
// the next place in the row.
constexpr float kToExitSpeedModifier = 0.5f;
// Stays on a character until SetDefaultWalkSpeed is called, as WalkOff and EnterSideWalk do.
constexpr float kHurryOutWalkSpeed = 25;
constexpr float kRightFootstepPitch = 0.85f;
constexpr float kFastFootstepDistance = 30;
constexpr float kSlowFootstepDistance = 20;

// Without a main camera the middle counts as x 0, so left and right can still be told apart.
float CameraX() { return Camera::Main() ? Camera::Main()->Position().x : 0.0f; }

}  // namespace

REGISTER_COMPONENT(SideWalkCharacterFloor, ComponentContainer, LeftExit, RightExit, MySideWalkToggleController,
                   AdultSilhouettes, OldPeopleSilhouettes, KidSilhouettes, BabySilhouettes, FantasySilhouettes,
                   SideWalkCategorySign);

// Searches the scene again on each call until a floor is found, so the result can be null.
Ref<SideWalkCharacterFloor> SideWalkCharacterFloor::Instance() {
  if (!instance) instance = FindInScene<SideWalkCharacterFloor>();
  return instance;
}

// A place's generator is seeded on first use and then carries on with its sequence. A std::map
// leaves its entries where they are when others are added, so the returned reference stays valid.
RandomGenerator& SideWalkCharacterFloor::Chance() {
  static std::map<std::string, RandomGenerator, std::less<>> chances;
  const std::string& place = PlaysetPlugin::CurrentSceneName();
  auto found = chances.find(place);
  if (found == chances.end())
    found = chances.emplace(place, RandomGenerator(Random::SeedFor("street view " + place))).first;
  return found->second;
}

void SideWalkCharacterFloor::Awake() {
  ComponentContainer::Awake();
  // A floor that is already registered is kept. Once it is destroyed it clears the field, and
  // Instance() searches again.
  if (!instance) instance = this;
  // The pools are static and serve later floors too, so they are built only while there is no
  // holder.
  if (!poolHolder) CreateSilhouettePools();
}

void SideWalkCharacterFloor::Start() { StartCountedCoroutine(DisableChildEffectsNextFrame()); }

Routine SideWalkCharacterFloor::DisableChildEffectsNextFrame() {
  co_await NextFrame();
  DisableChildEffects();
}

void SideWalkCharacterFloor::OnDestroy() {
  ComponentContainer::OnDestroy();
  // Another floor going away must not unregister the current one.
  if (instance == this) instance = nullptr;
}

// The row

void SideWalkCharacterFloor::AddCharacterFillPosition(const Ref<Character>& characterToAdd, bool manuallyDropped) {
  // Taking the character out first keeps it from standing in the row twice and from being compared
  // with itself.
  CharactersOnSidewalk.Remove(characterToAdd);
  const float x = characterToAdd->Position().x;
  int place = CharactersOnSidewalk.Count();
  for (int i = 0; i < CharactersOnSidewalk.Count(); ++i) {
    const float here = CharactersOnSidewalk[i]->Position().x;
    // Picks the first character at or to the right of x. With characters at -3.5, 0 and 3.5, x = 1
    // gives place 2 and x = 0 gives place 1. Past the last one, or in an empty row, the place
    // stays at Count(), which is the end.
    const bool fits = i == 0 ? x <= here : x > CharactersOnSidewalk[i - 1]->Position().x && x <= here;
    if (fits) {
      place = i;
      break;
    }
  }
  CharactersOnSidewalk.Insert(place, characterToAdd);
  ZellSerialization::Instance()->InsertCharacterIntoChunk(characterToAdd, place, manuallyDropped);
  PostAdd(characterToAdd, manuallyDropped);
}

// Fills the row by turns at its two ends: A, then A B, then C A B, then C A B D. Unlike
// AddCharacterFillPosition, it does not insert the character into the roster.
void SideWalkCharacterFloor::AddCharacterFillSides(const Ref<Character>& characterToAdd) {
  CharactersOnSidewalk.Remove(characterToAdd);
  if (CharactersOnSidewalk.Count() % 2 == 1) {
    CharactersOnSidewalk.Add(characterToAdd);
  } else {
    CharactersOnSidewalk.Insert(0, characterToAdd);
  }
  PostAdd(characterToAdd, true);
}

void SideWalkCharacterFloor::PostAdd(const Ref<Character>& characterToAdd, bool updateSilhouettePositions) {
  // Up to the chunk size the silhouettes stay put; beyond it the longer row pushes both sides
  // outwards.
  if (updateSilhouettePositions && CharactersOnSidewalk.Count() > ZellSerialization::GetChunkSize()) {
    ShiftSilhouettes(-kHalfSpacing, kHalfSpacing);
  }
  CharacterPool::CharactersAvailableForReplace.Remove(characterToAdd);
  ReorganizeCharacters();
  // The new character has its target but is not set walking here; the others make room for it.
  MakeCharactersWalk(characterToAdd);
  if (const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance) {
    strip->UpdateMinAndMaxPositions();
  }
  characterToAdd->IsOnSideWalk = true;
  characterToAdd->CheckForEventAreas(true);
}

void SideWalkCharacterFloor::RemoveCharacter(const Ref<Character>& character) {
  // Must come before the counts are looked at: for a character outside the row, the silhouettes
  // could shift or an empty row could start a switch.
  if (!CharactersOnSidewalk.Contains(character)) return;
  CharactersOnSidewalk.Remove(character);
  CharacterPool::CharactersAvailableForReplace.AddOnce(character);
  // Reverses the shift of PostAdd. The count is taken after the removal, hence >= here and >
  // there: with a chunk size of, say, 7, going from 7 to 8 moves the silhouettes out and going
  // from 8 to 7 moves them back.
  if (CharactersOnSidewalk.Count() >= ZellSerialization::GetChunkSize()) ShiftSilhouettes(kHalfSpacing, -kHalfSpacing);

  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  // An empty row is refilled only while the view is shown and no category switch is running. With
  // more than one roster entry the strip fetches a neighbouring chunk, otherwise the sign switches
  // the category.
  if (SideWalkToggleController::ShowSidewalk && !SideWalkCategorySign::SwitchingCategory &&
      CharactersOnSidewalk.empty()) {
    const Ref<ZellSerialization> world = ZellSerialization::Instance();
    const int count = world->CharacterSICCsInSidewalkCount();
    if (count > 1) {
      // Towards the side with more characters. Characters dropped here or taken away since the silhouettes were
      // laid out have changed the roster, so the loaded edges are the lifted character's own place again and the
      // silhouettes the switch aims for are laid out for the roster as it stands now.
      const int lifted = character->MySICC ? character->MySICC->SidewalkIndex : -1;
      if (lifted >= 0) {
        world->ResetChunkScrollEdges();
        world->TrySetChunkScrollEdges(lifted);
      }
      LayOutSilhouettes();
      const int lowest = world->GetCurrentlowestLoadedSidewalkIndex();
      // Compares the entries before the loaded ones with those from there on. With 10 entries,
      // lowest = 6 gives 6 >= 4, so the strip moves right and brings in the left silhouettes;
      // lowest = 2 gives 2 >= 8, so it moves left. A tie moves it right.
      if (strip) strip->DragInNewChunk(lowest >= count - lowest);
    } else if (SideWalkCategorySign) {
      SideWalkCategorySign->SwitchCategory(false);
    }
  }
  ReorganizeCharacters();
  MakeCharactersWalk(nullptr);
  if (strip) strip->UpdateMinAndMaxPositions();
}

// Centres the row on the floor's x 0: three characters get -3.5, 0 and 3.5, four get -5.25, -1.75,
// 1.75 and 5.25. This sets targets only; the walk is started by the caller.
void SideWalkCharacterFloor::ReorganizeCharacters() {
  const int n = CharactersOnSidewalk.Count();
  for (int i = 0; i < n; ++i) {
    const float x = -n * 0.5f * TARGET_POSITION_SPACING + kHalfSpacing + i * TARGET_POSITION_SPACING;
    CharactersOnSidewalk[i]->SetSidewalkPosition({x, SIDE_WALK_Y_POSITION}, 1);
  }
}

void SideWalkCharacterFloor::MakeCharactersWalk(const Ref<Character>& excludeCharacter) {
  for (const Ref<Character>& character : CharactersOnSidewalk) {
    if (character != excludeCharacter) character->WalkingComponent.IsWalking = true;
  }
}

// Runs on each moving frame of a chunk switch, so the offsets add up: after 10 frames a target
// lies 35 further on. The characters hurry after it in the strip's direction instead of stopping
// at a place in the row.
void SideWalkCharacterFloor::OffsetCharacters(float offset) {
  for (const Ref<Character>& character : CharactersOnSidewalk) {
    const Vector2 position = character->sidewalkPosition;
    character->SetSidewalkPosition({position.x + offset, position.y}, character->WalkingComponent.WalkSpeedModifier);
    character->WalkingComponent.IsWalking = true;
    character->WalkingComponent.WalkSpeed = kHurryOutWalkSpeed;
  }
}

// Walking in and out

Vector2 SideWalkCharacterFloor::GetLeftEdgePosition(float extraWidthRight, float yPos) {
  const Ref<GameObject> floor = GetObject();
  const Vector3 kept = floor->LocalPosition();
  // Measured with the floor briefly at x 0 and then put back, so the result fits the undragged
  // floor, to which the strip returns on closing. A missing exit counts as 0. The extra width
  // moves the place further out: an edge at -10 and a width of 1 give -11.
  floor->SetLocalPosition(kept.WithX(0));
  const float x = LeftExit ? floor->InverseTransformPoint(LeftExit->Position()).x : 0.0f;
  floor->SetLocalPosition(kept);
  return {x - extraWidthRight, yPos};
}

Vector2 SideWalkCharacterFloor::GetRightEdgePosition(float extraWidthLeft, float yPos) {
  const Ref<GameObject> floor = GetObject();
  const Vector3 kept = floor->LocalPosition();
  floor->SetLocalPosition(kept.WithX(0));
  const float x = RightExit ? floor->InverseTransformPoint(RightExit->Position()).x : 0.0f;
  floor->SetLocalPosition(kept);
  return {x + extraWidthLeft, yPos};
}

void SideWalkCharacterFloor::SetSidewalkPositionLeftScreenEdge(const Ref<Character>& character) {
  character->SetSidewalkPosition(GetLeftEdgePosition(character->ExtraWidthRight(), character->sidewalkPosition.y),
                                 kToExitSpeedModifier);
}

void SideWalkCharacterFloor::SetSidewalkPositionRightScreenEdge(const Ref<Character>& character) {
  character->SetSidewalkPosition(GetRightEdgePosition(character->ExtraWidthLeft(), character->sidewalkPosition.y),
                                 kToExitSpeedModifier);
}

void SideWalkCharacterFloor::WalkOff(const Ref<Character>& character, bool toTheLeft) {
  if (toTheLeft) {
    SetSidewalkPositionLeftScreenEdge(character);
  } else {
    SetSidewalkPositionRightScreenEdge(character);
  }
  // Replaces the hurried speed that OffsetCharacters may have left behind.
  character->SetDefaultWalkSpeed();
  character->WalkingComponent.IsWalking = true;
}

void SideWalkCharacterFloor::OnOpenSidewalk() {
  // Opening and closing shift by the same amount in opposite directions, so they must take turns;
  // a second opening in a row would push the silhouettes in by another 1.5.
  ShiftSilhouettes(kSilhouetteVisibilityOffset, -kSilhouetteVisibilityOffset);
  EnterSideWalk();
}

void SideWalkCharacterFloor::OnCloseSidewalk() {
  ShiftSilhouettes(-kSilhouetteVisibilityOffset, kSilhouetteVisibilityOffset);
  LeaveSideWalkPositionBased();
}

void SideWalkCharacterFloor::EnterSideWalk() {
  if (const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance) {
    strip->UpdateMinAndMaxPositions();
  }
  // Must run before the loop, which reads the fresh targets from sidewalkPosition.
  ReorganizeCharacters();
  const float cameraX = CameraX();
  Ref<Character> lastLeft, firstRight;
  for (int i = 0; i < CharactersOnSidewalk.Count(); ++i) {
    const Ref<Character>& character = CharactersOnSidewalk[i];
    const Vector2 target = character->sidewalkPosition;
    // The side depends on where the character will stand, not on where it is now. The target is
    // local to the floor while the camera's x is in the world, so it is converted first.
    const Vector3 p = GetObject()->TransformPoint({target.x, target.y, 0});
    // With targets at -5.25, -1.75, 1.75 and 5.25 and the camera over the middle, index 2 becomes
    // firstRight and index 1 lastLeft.
    if (!firstRight && p.x > cameraX) {
      firstRight = character;
      if (i > 0) lastLeft = CharactersOnSidewalk[i - 1];
    }
    // A character already walking, such as one still on its way out, carries on from where it is
    // instead of jumping to the edge.
    if (!character->WalkingComponent.IsWalking) {
      const float x = p.x < cameraX ? GetLeftEdgePosition(character->ExtraWidthRight(), target.y).x - kBeyondExit
                                    : GetRightEdgePosition(character->ExtraWidthLeft(), target.y).x + kBeyondExit;
      const Ref<GameObject> body = character->GetObject();
      body->SetLocalPosition({x, target.y, body->LocalPosition().z});
    }
    character->SetDefaultWalkSpeed();
    character->WalkingComponent.IsWalking = true;
    character->CheckForEventAreas(true);
  }
  // Both are empty when no target lies right of the camera, as with a lone character right under
  // it. The first character then carries the only loop, so the row is not silent.
  if (!lastLeft && !firstRight && !CharactersOnSidewalk.empty()) lastLeft = CharactersOnSidewalk[0];
  PlayFootsteps(lastLeft, firstRight, true);
  DepthSorting.Sort();
  EnableSomeChildEffects();
}

void SideWalkCharacterFloor::LeaveSideWalkPositionBased() {
  const float cameraX = CameraX();
  Ref<Character> lastLeft, firstRight;
  for (int i = 0; i < CharactersOnSidewalk.Count(); ++i) {
    const Ref<Character>& character = CharactersOnSidewalk[i];
    // Leaving goes by the present position, so nobody has to cross the middle of the view.
    const bool left = character->Position().x <= cameraX;
    if (!firstRight && !left) {
      firstRight = character;
      if (i > 0) lastLeft = CharactersOnSidewalk[i - 1];
    }
    WalkOff(character, left);
  }
  // Must come before the footsteps: it stops the audio sources under this floor and could
  // otherwise cut off the loops just started.
  DisableChildEffects();
  if (!lastLeft && !firstRight && !CharactersOnSidewalk.empty()) lastLeft = CharactersOnSidewalk[0];
  PlayFootsteps(lastLeft, firstRight, false);
}

void SideWalkCharacterFloor::LeaveSideWalkIndexBased() {
  // Splits by place in the row, wherever the characters are: of five, two go left and three go
  // right, and a lone one goes right. No footsteps are started.
  const int half = CharactersOnSidewalk.Count() / 2;
  for (int i = 0; i < CharactersOnSidewalk.Count(); ++i) {
    WalkOff(CharactersOnSidewalk[i], i < half);
  }
  DisableChildEffects();
}

void SideWalkCharacterFloor::PlayFootsteps(const Ref<Character>& lastLeft, const Ref<Character>& firstRight,
                                           bool fast) {
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  if (!sounds) return;
  const Ref<AudioClip>& clip = fast ? sounds->Sfx_CharacterWalkFast : sounds->Sfx_CharacterWalkSlow;
  const float distance = fast ? kFastFootstepDistance : kSlowFootstepDistance;
  const auto play = [&](const Ref<Character>& character, float pitch) {
    if (!character) return;
    // Ends the character's earlier walking sounds, so that the loops for coming and going do not
    // pile up.
    character->WalkingComponent.StopSounds();
    AudioManager::Play(
        AudioParams::Create(clip, character->GetObject(), {.Loop = true, .Pitch = pitch, .MaxDistance = distance}));
  };
  play(lastLeft, 1);
  play(firstRight, kRightFootstepPitch);
}

// What the characters carry

void SideWalkCharacterFloor::DisableChildEffects() {
  for (const Ref<Item>& item : GetComponentsInChildren<Item>(Inactive::Include)) {
    TappableObject& tappable = item->Tappable;
    if (tappable.Enabled && tappable.OnSoundLoop.Enabled && tappable.IsOn()) tappable.TurnOff(true, false);
    if (item->Attachable.InHandSound.Enabled) {
      item->Attachable.InHandSound.Sync.OnAudioStop();
      if (item->Attachable.OnAttachedParticles) item->Attachable.OnAttachedParticles->Stop();
    }
  }
  for (const Ref<LiquidSource>& source : GetComponentsInChildren<LiquidSource>(Inactive::Include)) {
    if (source->IsTurnedOn) source->TurnOff(true, false);
  }
  // Items and liquids were turned off through their own TurnOff, so their state changed too; this
  // last sweep stops the audio sources themselves.
  for (const Ref<AudioSource>& source : GetComponentsInChildren<AudioSource>(Inactive::Include)) {
    AudioManager::Stop(source);
  }
}

void SideWalkCharacterFloor::EnableSomeChildEffects() {
  // Brings back only particles whose tags count as a disease; the taps, liquids and sounds that
  // DisableChildEffects turned off stay off.
  for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    const Ref<kivo::TagBehaviour> tags = particles->GetComponent<kivo::TagBehaviour>();
    if (tags && HealthComponent::AnyIsDisease(tags)) particles->Play();
  }
}

}  // namespace kivo
