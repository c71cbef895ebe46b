/*
 * Runs the sign that slides in with the sidewalk and, when pressed, swaps the waiting characters
 * for those of the next group. A press spins the sign out, returns the present characters to the
 * pool, waits briefly, then advances the group and loads it. Groups that bring nobody are passed
 * over without spin or wait until one lands. TouchBusy keeps presses out while the sign is hidden,
 * sliding or waiting, and the slides and switches run as counted routines, so that starting a
 * switch or disabling the sign stops them all.
 */
#include "navigation/sidewalk/sidewalk_category_sign.h"

#include <algorithm>

#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_dragging_controller.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/widgets/interface_widgets.h"
#include "world/depth/scene_depth_handler.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kPressFadeSeconds = 0.1f;
constexpr float kParticlesAbove = 1.5f;
constexpr float kNearClipMargin = 0.01f;
/// The groups that a switch can land on: all but None.
constexpr int kListedCategories = 7;
constexpr Vector3 kOutOfSight{9999, 9999, 0};

}  // namespace

REGISTER_STRUCT(SideWalkCategorySign::Category, CategoryID, SwitchToAnimation, SwitchFromAnimation, Color);
REGISTER_COMPONENT(SideWalkCategorySign, ComponentContainer, categoryInfos, SquashAnimation, ToggleController,
                   CharacterSpawnParticles, PoleRendererTransform, SignAnimation, wiggleAnimation);
REGISTER_STATE(SideWalkCategorySign, originalPosition, visibleXPosition, skip);

// Null when the current group has no entry, so callers check before using it.
const SideWalkCategorySign::Category* SideWalkCategorySign::GetCurrentCategory() {
  return categoryInfoDict.Find(currentCategoryID);
}

void SideWalkCategorySign::OnValidate() {
  ComponentContainer::OnValidate();
  categoryInfos.resize(GetCategoryCount());
  // Ids follow the index from 1 up, because None gets no entry: index 0 is Favourite.
  for (int i = 0; i < categoryInfos.Count(); ++i) categoryInfos[i].CategoryID = static_cast<CategoryID>(i + 1);
}

void SideWalkCategorySign::Awake() {
  ComponentContainer::Awake();
  categoryInfoDict.clear();
  // Works on copies for lookup by id; if an id came twice, the later entry would win.
  for (const Category& category : categoryInfos) categoryInfoDict[category.CategoryID] = category;
  spinAnimator = GetComponent<MeshAnimator>();
}

void SideWalkCategorySign::Start() {
  rend = GetComponent<Renderer>();
  if (PoleRendererTransform) poleRenderer = PoleRendererTransform->GetComponentInChildren<Renderer>(Inactive::Include);
  SetRenderersEnabled(false);
  if (const Category* current = GetCurrentCategory(); current && spinAnimator && current->SwitchFromAnimation) {
    // Parks the sign on the first frame of its outgoing spin, ready for the first press.
    spinAnimator->SetAnimation(current->SwitchFromAnimation);
    spinAnimator->Stop(0);
  }
  Recolour();
  wiggleAnimation.Animation = SignAnimation;
  wiggleAnimation.AnimationName = "Wiggle2";
  // Without an anchor the authored place stands; one that has placed the sign already has no more to say.
  if (!viewportAnchor || viewportAnchor->HasCorrectedPosition()) OnCorrectedPosition();
}

void SideWalkCategorySign::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) {
    // The sign starts off deaf to touches; the end of the opening slide or a switch lets them in.
    touchParser->TouchBusy = true;
    Subscribed.To(touchParser->OnRelease, this, &SideWalkCategorySign::OnRelease);
  }
  // The anchor is looked up on this parent, so the parent has to be found before it, and the
  // anchor before its event is joined below.
  if (SquashAnimation) parentTransform = SquashAnimation->GetObject();
  viewportAnchor = parentTransform ? parentTransform->GetComponent<ViewportAnchor>() : nullptr;
  if (!ToggleController) {
    Log::Error("{} is missing it's SideWalkToggleController!", Name());
  } else {
    Subscribed.To(ToggleController->OnSideWalkOpen, this, &SideWalkCategorySign::OnSideWalkOpen);
    Subscribed.To(ToggleController->OnSideWalkClose, this, &SideWalkCategorySign::OnSideWalkClose);
  }
  if (viewportAnchor)
    Subscribed.To(viewportAnchor->OnCorrectedPosition, this, &SideWalkCategorySign::OnCorrectedPosition);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void SideWalkCategorySign::OnDisable() {
  StopCountedCoroutines();
  // A switch stopped halfway never reaches its own reset, which would leave the flag set.
  SwitchingCategory = false;
}

void SideWalkCategorySign::ManagedUpdate() {
  // The wiggle invites a press and ends with the first release on the sign.
  if (!hasPressed) wiggleAnimation.Update();
}

void SideWalkCategorySign::OnCorrectedPosition() {
  if (!parentTransform) return;
  // The anchored place is the hidden one; the visible place lies VISIBLE_X_OFFSET to its left.
  // Both slides aim at these values.
  originalPosition = parentTransform->LocalPosition();
  visibleXPosition = originalPosition.x - VISIBLE_X_OFFSET;
}

void SideWalkCategorySign::SetRenderersEnabled(bool enabled) {
  if (rend) rend->SetEnabled(enabled);
  if (poleRenderer) poleRenderer->SetEnabled(enabled);
}

void SideWalkCategorySign::EnableTouch() {
  if (touchParser) touchParser->TouchBusy = false;
}

void SideWalkCategorySign::Recolour() {
  const Category* current = GetCurrentCategory();
  if (!current) return;
  for (const Ref<SvgMeshInterface>& art : GetComponentsInChildren<SvgMeshInterface>(Inactive::Include)) {
    art->SetColor(current->Color);
  }
}

void SideWalkCategorySign::PlaySpin(bool to) {
  const Category* current = GetCurrentCategory();
  const Ref<MeshAnimationAsset> animation =
      current ? (to ? current->SwitchToAnimation : current->SwitchFromAnimation) : nullptr;
  if (!spinAnimator || !animation) return;
  spinAnimator->SetAnimation(animation);
  spinAnimator->Play(0, 1);
}

// Sliding in and out

Routine SideWalkCategorySign::LerpXPosition(Vector2 point) {
  if (!parentTransform) co_return;
  const Vector3 start = parentTransform->LocalPosition();
  float elapsed = 0;
  while (true) {
    // Capping the time makes the last step land exactly on the target, even after a long frame.
    elapsed = Min(elapsed + Time::Delta(), kSlideSeconds);
    // The factor 2 belongs to the half-second duration: 0.25 seconds in, the sign is halfway. Only
    // x is used, so the height is left alone.
    const float x = Lerp(start, Vector3(point.x, point.y, 0), elapsed * 2).x;
    parentTransform->SetLocalPosition(parentTransform->LocalPosition().WithX(x));
    if (elapsed >= kSlideSeconds) break;
    co_await NextFrame();
  }
  // The callback is taken out before it runs, so it runs once and may set a new one.
  if (const std::function<void()> post = std::exchange(PostLerp, nullptr)) post();
}

void SideWalkCategorySign::OnSideWalkOpen() {
  SetRenderersEnabled(true);
  // Touches are let in only when the sign has arrived.
  PostLerp = [this] { EnableTouch(); };
  StartCountedCoroutine(LerpXPosition({visibleXPosition, originalPosition.y}));
}

void SideWalkCategorySign::OnSideWalkClose() {
  // Closing goes the other way round: touches stop at once, while the art stays visible until the
  // slide is over.
  if (touchParser) touchParser->TouchBusy = true;
  PostLerp = [this] { DisableRenderers(); };
  StartCountedCoroutine(LerpXPosition({originalPosition.x, originalPosition.y}));
}

// Switching

void SideWalkCategorySign::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  hasPressed = true;
  SwitchCategory(false);
}

void SideWalkCategorySign::SwitchCategory(bool switchFromLoadWorld) {
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  // Refused while the strip is moving or a character controls the sidewalk, since the switch
  // recentres the strip and replaces its characters.
  if (strip && (strip->IsSwitchingChunk() || strip->IsDraggingSidewalk())) return;
  if (Character::CharacterContollingSideWalk) return;
  if (strip) strip->CenterSidewalk();
  StopCountedCoroutines();
  // The stopped routines may have been the ones that would have let touches in again.
  EnableTouch();
  SwitchingCategory = false;
  // While groups are being passed over, the outgoing spin is not started again.
  if (!skip) PlaySpin(false);
  if (SquashAnimation) SquashAnimation->Blend("ButtonPress", 1, kPressFadeSeconds);
  StartCountedCoroutine(SwitchCategoryRoutine(switchFromLoadWorld));
}

Routine SideWalkCategorySign::SwitchCategoryRoutine(bool switchFromLoadWorld) {
  SwitchingCategory = true;
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  if (floor) {
    floor->DisableChildEffects();
    // Walks a copy from the back, so that the floor's own list can change as characters go back to
    // the pool.
    const List<Ref<Character>> leaving = floor->CharactersOnSidewalk;
    for (int i = leaving.Count() - 1; i >= 0; --i) {
      if (leaving[i]) CharacterPool::Instance()->ReturnCharacter(leaving[i], false, true);
    }
  }
  if (!skip) {
    // Further presses are held off during the wait; PlayInAnimation ends this.
    if (touchParser) touchParser->TouchBusy = true;
    co_await Seconds(SAFETY_YIELD_TIME);
  }

  // The remainder wraps round to 0, which is None, and Max lifts that to Favourite. With a count
  // of 8, group 7 gives 8 % 8 = 0 and so 1.
  currentCategoryID = static_cast<CategoryID>(Max(1, (static_cast<int>(currentCategoryID) + 1) % GetCategoryCount()));
  Recolour();

  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  world->ResetChunkScrollEdges();
  const int loaded = world->LoadSideWalkCharacters(!switchFromLoadWorld);
  const List<Ref<Character>> shown = floor ? floor->CharactersOnSidewalk : List<Ref<Character>>{};
  // Held far away until the landing branch below gives each character its place.
  for (const Ref<Character>& character : shown) character->GetObject()->SetLocalPosition(kOutOfSight);
  const int onSidewalk = shown.Count();
  const int unspawned = world->NumberOfUnspawnedCharacters();

  // Characters that no group lists would keep the sign spinning for ever: one round is enough.
  const bool roundDone = unspawned >= 1 && loaded == 0 && ++skippedInARow >= kListedCategories;
  // Lands when nobody is left to spawn, when this group loaded someone, or when the round is done.
  if (unspawned < 1 || loaded != 0 || roundDone) {
    skip = false;
    skippedInARow = 0;
    // With nobody to show, the sign settles on Favourite instead of whichever group came last.
    if ((unspawned == 0 && onSidewalk == 0) || roundDone) {
      currentCategoryID = CategoryID::Favourite;
      Recolour();
    }
    // Runs on its own, so the characters are placed without waiting for the spin.
    StartCountedCoroutine(PlayInAnimation());
    if (!switchFromLoadWorld) {
      if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
        AudioManager::Play(AudioParams::Create(sounds->Sfx_Poof, GetObject()), true);
      }
    }
    List<std::pair<float, Ref<Character>>> order;
    for (const Ref<Character>& character : shown) order.Add({SideWalkCharacterFloor::Chance().Value(), character});
    // Random keys shuffle the characters. Only the keys are compared, and equal ones keep their
    // list order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const Ref<Camera> camera = Camera::Main();
    for (const auto& [key, character] : order) {
      const Ref<GameObject> body = character->GetObject();
      body->SetLocalPosition(Vector3(character->sidewalkPosition).WithZ(0));
      if (!CharacterSpawnParticles) continue;
      const Ref<GameObject> original = CharacterSpawnParticles->GetObject();
      const Ref<GameObject> puff =
          Instantiate(original, body->Position() + Vector3(0, kParticlesAbove, 0), original->LocalRotation());
      if (camera) {
        // Puts the puff just beyond the near plane, in front of the scene: a camera at z -10 with
        // a near plane of 0.3 gives -9.69.
        puff->SetLocalPosition(
            puff->LocalPosition().WithZ(camera->Position().z + camera->NearClipPlane + kNearClipMargin));
      }
      if (const Ref<ParticleSystem> particles = puff->GetComponent<ParticleSystem>()) particles->Play();
    }
  } else {
    // Has to be set before the call, which reads it to leave out the spin and the wait.
    skip = true;
    SwitchCategory(false);
  }

  if (floor) {
    floor->DisableChildEffects();
    floor->EnableSomeChildEffects();
  }
  SwitchingCategory = false;
  if (const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance) {
    // The strip's limits are refreshed after the characters have been swapped and placed.
    strip->UpdateMinAndMaxPositions();
  }
  if (const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance()) depth->AddToPendingThickness(&DepthSorting);
}

Routine SideWalkCategorySign::PlayInAnimation() {
  // A spin that was stopped, as the sign's own start does after a switch at load, never reaches its end: then the
  // sign spins in at once rather than waiting for ever.
  const auto spinningOut = [this] {
    // The last frame counts as finished: a spin of 20 frames is waited for until frame 19.
    return spinAnimator && spinAnimator->IsPlaying && spinAnimator->CurrentFrame < spinAnimator->FrameCount() - 1;
  };
  while (spinningOut()) co_await NextFrame();
  PlaySpin(true);
  EnableTouch();
}

}  // namespace kivo
