/*
 * Moves the pavement strip sideways, by finger, by a glide of its own or by a chunk switch, and
 * passes tiles from one end to the other so that the pavement goes on. Letting go either starts a
 * switch, when the roster has more entries on that side, or lets Clamp decide where the strip
 * glides to. A switch advances from FollowsFinger until the silhouettes are centred, and
 * FinishChunkSwitch then loads the next characters. UpdateMinAndMaxPositions has to run after the
 * row changes, since OnRelease and Clamp both rely on its distance.
 */
#include "navigation/sidewalk/sidewalk_dragging_controller.h"

#include <tuple>

#include "characters/character/character.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/easing_funcs.h"
#include "navigation/sidewalk/character_silhouette.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

// Share of the remaining way covered per second: a frame of 0.02 s brings the strip 4% closer.
constexpr float kGlideRate = 2;
// Each step of the glide closes only part of the gap, so within this distance the strip is put on
// its target and the glide ends.
constexpr float kSnapDistance = 0.001f;
/// Half of the span in which up to seven characters stand without a switch.
constexpr float kSpringReach = 5.25f;
constexpr float kBaseSwitchDistance = 3.5f;
constexpr int kCharactersWithoutExtraDistance = 5;
constexpr int kCharactersBeforeExtraDistance = 7;
constexpr float kExtraSwitchDistance = 2.5f;
constexpr float kCentredSilhouettes = 0.1f;
constexpr float kParticlesAbove = 1.5f;
constexpr float kNearClipMargin = 0.01f;
constexpr Vector3 kOutOfSight{9999, 9999, 0};

// Needs a main camera, which UpdateWrapping checks first. A side of 0 gives the left edge of the
// view, 1 the right edge.
float ViewEdgeX(float side) { return Camera::Main()->ViewportToWorldPoint({side, side, 0}).x; }

}  // namespace

REGISTER_COMPONENT(SideWalkDraggingController, ComponentContainer, Drag, CharacterDetectionArea, Tiles,
                   CharacterSpawnParticles, BaseLocalPositionOnThis, Followers);
REGISTER_STATE(SideWalkDraggingController, targetPosition, autoMove, switchingChunk, goingRight, triggerSwitchDistance);
// The strip's drag is set up before it starts, and the tiles are laid after; while a chunk is switched the strip
// follows no finger.
PHASE_ORDER(SideWalkDraggingController, Start, DepthSorting, Start, Drag, LayTiles);
PHASE_ORDER(SideWalkDraggingController, Update, FollowsFinger, Drag, ManagedUpdate);

void SideWalkDraggingController::Awake() {
  ComponentContainer::Awake();
  // The newest strip takes over; OnDestroy clears the field only while it still points to the
  // strip being destroyed.
  Instance = this;
  if (!CharacterDetectionArea) Log::Error("{} is missing it's character detection area!", Name());
}

void SideWalkDraggingController::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  touchParser = GetComponent<TouchInputParser>();
  if (!touchParser) return;
  // Touch stays blocked until OnOpenSidewalk frees it, and OnCloseSidewalk blocks it again.
  touchParser->TouchBusy = true;
  Subscribed.To(touchParser->OnPick, this, &SideWalkDraggingController::OnPick);
  Subscribed.To(touchParser->OnHold, this, &SideWalkDraggingController::OnHold);
  Subscribed.To(touchParser->OnMove, this, &SideWalkDraggingController::OnMove);
  Subscribed.To(touchParser->OnRelease, this, &SideWalkDraggingController::OnParserRelease);
}

void SideWalkDraggingController::OnDestroy() {
  ComponentContainer::OnDestroy();
  if (Instance == this) Instance = nullptr;
}

void SideWalkDraggingController::Start() {
  Drag.Enabled = true;
  Drag.LocalSpace = true;
  CopyInto(Drag, *this, SAME_NAMED_FIELDS(Draggable, SideWalkDraggingController, BaseLocalPositionOnThis, Followers));
}

void SideWalkDraggingController::LayTiles() {
  StartRoutine(SetUpTiles());
  // Starts the target at the strip's own place, so that a glide begun before another target is
  // chosen leads nowhere else.
  targetPosition = GetObject()->LocalPosition().x;
}

float SideWalkDraggingController::TileHalfWidth(const Ref<GameObject>& tile) const {
  const Ref<Renderer> renderer = tile->GetComponentInChildren<Renderer>();
  // A tile without a renderer is taken to be as wide as the first one, measured in SetUpTiles.
  return renderer ? renderer->GetBounds().size.x / 2 : tileWidth / 2;
}

Routine SideWalkDraggingController::SetUpTiles() {
  co_await NextFrame();
  if (Tiles.empty()) co_return;
  tileWidth = TileHalfWidth(Tiles[0]) * 2;
  totalTilesWidth = tileWidth * Tiles.Count();
  float x = Position().x - totalTilesWidth / 2;
  for (const Ref<GameObject>& tile : Tiles) {
    tile->SetPosition(tile->Position().WithX(x));
    // Neighbours overlap by SAFETY_OFFSET, which keeps gaps from showing at the joins. Leaving the
    // overlap aside, three tiles of width 10 around x 0 are placed at -15, -5 and 5.
    x += tileWidth - SAFETY_OFFSET;
  }
}

// Without a parser no touch can arrive, so the strip counts as busy.
bool SideWalkDraggingController::IsTouchBusy() const { return !touchParser || touchParser->TouchBusy; }

// Dragging

void SideWalkDraggingController::OnPick(const VTouch& touch, bool /*insideTouchArea*/) {
  if (SideWalkCategorySign::SwitchingCategory) return;
  Drag.Grab(touch);
  Drag.Follow(touch);
  UpdateWrapping();
}

void SideWalkDraggingController::OnHold(const VTouch& touch, bool /*insideTouchArea*/) {
  if (SideWalkCategorySign::SwitchingCategory) return;
  Drag.TryMove(touch);
  UpdateWrapping();
}

void SideWalkDraggingController::OnMove(const VTouch& touch, bool insideTouchArea) { OnHold(touch, insideTouchArea); }

void SideWalkDraggingController::OnRelease(const VTouch* /*touch*/, bool /*insideTouchArea*/) {
  if (SideWalkCategorySign::SwitchingCategory) return;
  Drag.SetDragging(false);
  UpdateWrapping();
  const float x = GetObject()->LocalPosition().x;
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  // Dragging right uncovers the left end of the row, so there must be roster entries before the
  // loaded ones. With the lowest loaded index at 0 the strip goes through Clamp instead, however
  // far it was dragged. The other direction mirrors this at the end of the roster.
  if (x >= triggerSwitchDistance && world->GetCurrentlowestLoadedSidewalkIndex() > 0) {
    DragInNewChunk(true);
  } else if (x <= -triggerSwitchDistance &&
             world->GetcurrentHighestLoadedSidewalkIndex() < world->CharacterSICCsInSidewalkCount() - 1) {
    DragInNewChunk(false);
  } else {
    Clamp();
  }
}

// Only prepares the switch; StepChunkSwitch does the moving. Start and time are reset together
// because the easing runs from chunkSwitchingFrom at time 0.
void SideWalkDraggingController::DragInNewChunk(bool right) {
  chunkSwitchingFrom = GetObject()->LocalPosition().x;
  chunkSwitchCurrentLerpTime = 0;
  switchingChunk = true;
  goingRight = right;
  reportedMissingSilhouettes = false;
}

// Sets how far the strip must be dragged for a switch. Up to seven characters, or without a floor,
// it is 3.5; eight give (8 - 5) * 0.5 * 3.5 + 2.5 = 7.75 and nine give 9.5, so a long row can be
// looked over first.
void SideWalkDraggingController::UpdateMinAndMaxPositions() {
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  const int n = floor ? floor->CharactersOnSidewalk.Count() : 0;
  triggerSwitchDistance = n > kCharactersBeforeExtraDistance ? (n - kCharactersWithoutExtraDistance) * 0.5f *
                                                                       SideWalkCharacterFloor::TARGET_POSITION_SPACING +
                                                                   kExtraSwitchDistance
                                                             : kBaseSwitchDistance;
}

void SideWalkDraggingController::Clamp() {
  const float x = GetObject()->LocalPosition().x;
  const float a = triggerSwitchDistance - kSpringReach;
  const float b = kSpringReach - triggerSwitchDistance;
  if (x > a) {
    targetPosition = a < 0 ? 0 : a;
    autoMove = true;
  } else if (x < b) {
    targetPosition = b > 0 ? 0 : b;
    autoMove = true;
  } else {
    autoMove = false;
  }
}

void SideWalkDraggingController::CenterSidewalk() {
  autoMove = true;
  targetPosition = 0;
}

void SideWalkDraggingController::OnOpenSidewalk() {
  if (touchParser) touchParser->TouchBusy = false;
  Clamp();
}

void SideWalkDraggingController::OnCloseSidewalk() {
  CenterSidewalk();
  if (touchParser) touchParser->TouchBusy = true;
}

// Each frame

void SideWalkDraggingController::SetStripX(float x) {
  GetObject()->SetLocalPosition(GetObject()->LocalPosition().WithX(x));
  // The floor is an object of its own and must get the same x, or the characters would slide
  // against the pavement.
  if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) {
    const Ref<GameObject> object = floor->GetObject();
    object->SetLocalPosition(object->LocalPosition().WithX(x));
  }
}

// Also moves a running switch on by one frame. The frame in which the switch ends still returns
// false.
bool SideWalkDraggingController::FollowsFinger() {
  if (!switchingChunk) return true;
  StepChunkSwitch();
  return false;
}

void SideWalkDraggingController::ManagedUpdate() {
  if (Drag.IsDragging()) autoMove = false;
  // A finger cancels the glide for good, whereas a character controlling the street view only
  // pauses it: autoMove stays set and the glide goes on afterwards.
  if (Drag.IsDragging() || !autoMove || Character::CharacterContollingSideWalk) return;
  const float x = Lerp(GetObject()->LocalPosition().x, targetPosition, kGlideRate * Time::Delta());
  SetStripX(x);
  UpdateWrapping();
  if (Abs(x - targetPosition) < kSnapDistance) {
    SetStripX(targetPosition);
    autoMove = false;
  }
}

// Moves at most one tile per call, so it is called after each movement of the strip. With fewer
// than two tiles there is none to pass round.
void SideWalkDraggingController::UpdateWrapping() {
  if (Tiles.Count() < 2 || !Camera::Main()) return;
  const float left = ViewEdgeX(0);
  const float right = ViewEdgeX(1);
  const float step = tileWidth - SAFETY_OFFSET;
  const Ref<GameObject> second = GetNextLeftMostTile();
  const Ref<GameObject> secondLast = GetNextRightMostTile();
  // Once the view has passed the right edge of the second tile, the first is out of sight and can
  // go to the other end. With the second tile at -10 and 10 wide, that edge is at -5, so a view
  // starting at -4 moves the first tile.
  if (left > second->Position().x + TileHalfWidth(second)) {
    const Ref<GameObject> tile = GetLeftMostTile();
    tile->SetLocalPosition(GetRightMostTile()->LocalPosition() + Vector3(step, 0, 0));
    // The list is reordered along with the tiles, so that it keeps running from left to right.
    Tiles.RemoveAt(0);
    Tiles.Add(tile);
  } else if (right < secondLast->Position().x - TileHalfWidth(secondLast)) {
    const Ref<GameObject> tile = GetRightMostTile();
    tile->SetLocalPosition(GetLeftMostTile()->LocalPosition() - Vector3(step, 0, 0));
    Tiles.RemoveAt(Tiles.Count() - 1);
    Tiles.Insert(0, tile);
  }
}

// Takes the middle between the first and last entries, so these must be the two ends: -14 and -7
// give -10.5.
float SideWalkDraggingController::GetCenterOfSilhouettes(const List<Ref<GameObject>>& silhouettes) {
  if (silhouettes.empty()) return 0;
  return (silhouettes[0]->LocalPosition().x + silhouettes[silhouettes.Count() - 1]->LocalPosition().x) / 2;
}

void SideWalkDraggingController::StepChunkSwitch() {
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  const List<Ref<GameObject>> silhouettes =
      floor ? (goingRight ? floor->leftSilhouettes : floor->rightSilhouettes) : List<Ref<GameObject>>{};
  if (silhouettes.empty()) {
    // Nothing to aim for: the switch ends where it is and the strip glides home, so that the street view stays usable.
    if (!std::exchange(reportedMissingSilhouettes, true)) {
      Log::Error("No silhouette! goingRight:{}", BoolText(goingRight));
    }
    switchingChunk = false;
    CenterSidewalk();
    return;
  }
  const float c = GetCenterOfSilhouettes(silhouettes);
  // The silhouettes are centred when the strip stands at -c. With c = -15 the strip heads for 15,
  // and the switch finishes once it is within 0.1 of that. A list with entries also proves that
  // the floor exists, which the calls below depend on.
  if (Abs(c + GetObject()->LocalPosition().x) > kCentredSilhouettes) {
    // The position is worked out afresh from the starting point in each frame, so uneven frame
    // times add up to no error. Time is still 0 in the first frame, so the strip does not move
    // yet.
    const float e = static_cast<float>(Cubic::EaseOut(chunkSwitchCurrentLerpTime, 0, 1, CHUNK_SWITCH_LERP_TIME));
    SetStripX(Lerp(chunkSwitchingFrom, -c, e));
    chunkSwitchCurrentLerpTime += Time::Delta();
    UpdateWrapping();
    floor->OffsetCharacters(goingRight ? SideWalkCharacterFloor::TARGET_POSITION_SPACING
                                       : -SideWalkCharacterFloor::TARGET_POSITION_SPACING);
    return;
  }
  FinishChunkSwitch(silhouettes);
}

// Swaps the silhouettes for real characters. The order matters: the puffs need the silhouettes'
// present positions, the old characters must be gone before the floor jumps back, and the chunk is
// loaded last, when strip and floor are at 0 and no switch is running.
void SideWalkDraggingController::FinishChunkSwitch(const List<Ref<GameObject>>& silhouettes) {
  const Ref<Camera> camera = Camera::Main();
  for (const Ref<GameObject>& silhouette : silhouettes) {
    if (!CharacterSpawnParticles) break;
    const Ref<GameObject> original = CharacterSpawnParticles->GetObject();
    const Ref<GameObject> puff =
        Instantiate(original, silhouette->Position() + Vector3(0, kParticlesAbove, 0), original->LocalRotation());
    // Just inside the near plane, in front of everything.
    if (camera)
      puff->SetLocalPosition(
          puff->LocalPosition().WithZ(camera->Position().z + camera->NearClipPlane + kNearClipMargin));
    if (const Ref<ParticleSystem> particles = puff->GetComponent<ParticleSystem>()) particles->Play();
  }
  if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(sounds->Sfx_Poof, GetObject()), true);
  }
  for (const Ref<GameObject>& silhouette : silhouettes) {
    if (const Ref<CharacterSilhouette> glide = silhouette->GetComponent<CharacterSilhouette>()) {
      glide->DepthSorting.DetachFromParentDepthSorter();
    }
  }
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  // SetStripX(0) below moves the floor back, and characters still standing on it would come back
  // into view with it.
  for (const Ref<Character>& character : floor->CharactersOnSidewalk)
    character->GetObject()->SetLocalPosition(kOutOfSight);

  // The tiles keep their place in the world, so the pavement does not jump.
  const Ref<GameObject> strip = GetObject();
  for (const Ref<GameObject>& tile : Tiles) tile->SetParent(nullptr, Keep::WorldPose);
  // Must happen while the tiles have no parent. A strip going from 15 to 0 turns a tile's local x
  // of -11 into 4, with its place in the world unchanged.
  SetStripX(0);
  for (const Ref<GameObject>& tile : Tiles) tile->SetParent(strip, Keep::WorldPose);

  switchingChunk = false;
  UpdateWrapping();
  // Replaces any older target; as the strip is already at 0, the next glide step ends at once.
  CenterSidewalk();
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  // goingRight tells which way the strip moved, not which end of the row came in: moving right has
  // brought in the left silhouettes.
  if (goingRight) {
    world->GetRightChunk();
  } else {
    world->GetLeftChunk();
  }
}

}  // namespace kivo
