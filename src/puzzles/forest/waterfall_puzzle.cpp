/*
 * Runs a waterfall that stops once the right item lies on every spot, and a crystal that lights
 * the cave and brings out hidden things. Attaching or detaching recounts the spots and starts a
 * state routine, which recounts at its end to catch changes made meanwhile. Touching the crystal
 * starts a separate routine. Each routine has a flag that turns away overlapping runs. After
 * loading, DelayedStart brings both parts to their saved state without animation.
 */
#include "puzzles/forest/waterfall_puzzle.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/playset_object/playset_object.h"
#include "core/resource_packages/resource_package_forest.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(WaterfallPuzzle::Spot, Surface, Item);
REGISTER_STRUCT(WaterfallPuzzle::HiddenEntity, PlayParticlesOnReveal, VisibleYPosition, CC);
REGISTER_COMPONENT(WaterfallPuzzle, ComponentContainer, Spots, Animator, AnimationAssetLoop, AnimationAssetStart,
                   AnimationAssetStop, Audio_WaterfallLoop, Audio_WaterfallStart, Audio_WaterfallStop, Blocker,
                   Audio_PuzzleSolved, Audio_CrystalTurnOn, Audio_CrystalTurnOff, Audio_CrystalOnAmbience,
                   AmbienceIntervalMin, AmbienceIntervalMax, CrystalTouchInputParser, FullScreenFairyDust,
                   FullScreenSparkles, CrystalExplosion, ActivateCrystalAnimation, CaveBack, CaveFront, CaveLight,
                   HiddenEntities, CrystalGlowEffectTransform);
REGISTER_SWITCHES(WaterfallPuzzle, CaveBack, CaveFront);
REGISTER_METHODS(WaterfallPuzzle, TurnOnCrystalLight);
REGISTER_STATE(WaterfallPuzzle, crystalActive, CurrentPuzzleState, crystalInTransition, prevItemCount, prevMatchCount,
               isTransitioningBetweenPuzzleStates);

// False during the first kQuietAfterLoad seconds of the scene. Callers then leave out the sounds,
// poofs and transitions that the same change would bring later.
bool WaterfallPuzzle::PastQuietStart() { return Time::SinceSceneLoad() > kQuietAfterLoad; }

void WaterfallPuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  for (const Spot& spot : Spots) {
    if (!spot.Surface) continue;
    Subscribed.To(spot.Surface->OnAttachPost, this, &WaterfallPuzzle::OnSpotContentUpdated);
    Subscribed.To(spot.Surface->OnDetachPost, this, &WaterfallPuzzle::OnSpotContentUpdated);
  }
  if (CrystalTouchInputParser)
    Subscribed.To(CrystalTouchInputParser->OnRelease, this, &WaterfallPuzzle::OnCrystalTouched);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void WaterfallPuzzle::Start() {
  if (Animator) Animator->GetObject()->SetActive(true);
  if (ActivateCrystalAnimation) ActivateCrystalAnimation->Stop();
  for (const Ref<ParticleSystem>& particles : {FullScreenSparkles, FullScreenFairyDust, CrystalExplosion}) {
    if (particles) particles->Stop();
  }
  StartRoutine(DelayedStart());
  StartRoutine(PlayCrystalAmbience());
}

void WaterfallPuzzle::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  const Ref<Camera> camera = Camera::Main();
  if (!CrystalGlowEffectTransform || !camera) return;
  Vector3 position = CrystalGlowEffectTransform->Position();
  // Only the depth follows the camera; x and y stay as they are.
  position.z = camera->Position().z + kGlowDepth;
  CrystalGlowEffectTransform->SetPosition(position);
}

Routine WaterfallPuzzle::DelayedStart() {
  for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  // The hidden things that the record still names: the record's own list, applied now that the world is loaded.
  if (const auto record = MySICC ? MySICC->As<SerializableWaterPuzzle>() : nullptr) {
    const Ref<ZellSerialization> serialization = ZellSerialization::Instance();
    for (const HiddenEntitySaveData& entry : record->hiddenEntitySaveData) {
      const Ref<ComponentContainer>* found =
          serialization ? serialization->ComponentContainersInPlay.Find(entry.IDcomponent) : nullptr;
      if (!found || !*found) continue;
      const Ref<PlaysetObject> thing = found->As<PlaysetObject>();
      // The index comes from a record, so it is checked against the present list. A thing that has
      // been touched is no longer hidden and is not linked again.
      if (!thing || thing->Touched || entry.Index < 0 || entry.Index >= HiddenEntities.Count()) continue;
      HiddenEntities[entry.Index].CC = thing;
    }
  }
  CheckSpotsForMatches(false, false);
  // Must follow the linking above, because it moves the hidden things. Passing crystalActive
  // itself applies the saved state instead of flipping it.
  StartRoutine(SetCrystalActiveRoutine(crystalActive, false));
}

// The water

void WaterfallPuzzle::OnSpotContentUpdated(Ref<ComponentContainer> thing) {
  for (const Spot& spot : Spots) {
    // Remembers whose sounds CheckSpotsForMatches should play. If no spot holds the thing, the
    // earlier surface is kept.
    if (spot.Surface && spot.Surface->GetAttachedThings().Contains(thing)) lastActiveSurface = spot.Surface;
  }
  const bool loud = PastQuietStart();
  CheckSpotsForMatches(loud, loud);
}

void WaterfallPuzzle::CheckSpotsForMatches(bool transition, bool audio) {
  int items = 0;
  int matches = 0;
  for (const Spot& spot : Spots) {
    if (!spot.Surface) continue;
    const List<Ref<ComponentContainer>>& things = spot.Surface->GetAttachedThings();
    items += things.Count();
    const std::string& wanted = spot.Item.GetPath();
    // Things are compared by prefab path, so any copy of the wanted one will do. Other things on
    // the same spot do no harm, and a spot adds at most one match.
    if (std::ranges::any_of(
            things, [&](const Ref<ComponentContainer>& thing) { return thing && thing->GetPrefabPath() == wanted; })) {
      ++matches;
    }
  }
  // Every spot has to match: with three spots, two matches still mean Unsolved. An empty list
  // counts as Solved.
  const PuzzleState target = matches == Spots.Count() ? PuzzleState::Solved : PuzzleState::Unsolved;
  if (target == PuzzleState::Unsolved && audio && lastActiveSurface) {
    // The stone answers: its second sound for the right thing, its first for any other.
    const List<Ref<AudioClip>>& clips = lastActiveSurface->OnAttachedSound.AudioClips;
    // Sounds answer a rise since the last check. Going from 1 match and 2 items to 2 matches and 3
    // items plays the second clip; going to 1 match and 3 items plays the first. Taking something
    // away plays neither, and the item that completes the puzzle gets no answer from the stone.
    if (matches > prevMatchCount) {
      if (clips.Count() > 1) AudioManager::Play(clips[1]);
    } else if (items > prevItemCount) {
      if (clips.Count() > 0) AudioManager::Play(clips[0]);
    }
  }
  StartRoutine(SetStateRoutine(target, transition, audio));
  prevItemCount = items;
  prevMatchCount = matches;
}

void WaterfallPuzzle::SetState(PuzzleState state, bool transition, bool audio) {
  StartRoutine(SetStateRoutine(state, transition, audio));
}

Routine WaterfallPuzzle::WaitWhilePlaying() {
  while (Animator && Animator->IsPlaying) co_await NextFrame();
}

Routine WaterfallPuzzle::SetStateRoutine(PuzzleState state, bool transition, bool audio) {
  // A request made during a transition is dropped, not queued; the recount at the end of the
  // running routine finds what it would have asked for.
  if (state == CurrentPuzzleState || isTransitioningBetweenPuzzleStates) co_return;
  isTransitioningBetweenPuzzleStates = true;
  if (state == PuzzleState::Solved) {
    Audio_WaterfallLoop.Stop();
    if (audio && PastQuietStart()) Audio_PuzzleSolved.Play(-1, false);
    if (Animator) {
      Animator->SetAnimation(AnimationAssetStop);
      Animator->SetLoop(0);
    }
    if (transition && PastQuietStart() && Animator) {
      Animator->Play(0, 1.0f);
      Audio_WaterfallStop.Play(-1, false);
      co_await WaitWhilePlaying();
    } else if (Animator) {
      // Without a transition the stop animation jumps to its last frame, so the water is shown
      // already stopped.
      Animator->Stop(Animator->LastFrame());
    }
    // The blocker goes only after the stop animation has ended, whereas in the other direction it
    // returns before the water starts.
    if (Blocker) Blocker->SetActive(false);
  } else if (state == PuzzleState::Unsolved) {
    if (Blocker) Blocker->SetActive(true);
    if (transition && Animator) {
      Animator->SetAnimation(AnimationAssetStart);
      Animator->SetLoop(0);
      Animator->Play(0, 1.0f);
      Audio_WaterfallStart.Play(-1, false);
      co_await WaitWhilePlaying();
    }
    if (Animator) {
      // The endless loop takes over once the start animation has played out, or at once when there
      // is no transition.
      Animator->SetAnimation(AnimationAssetLoop);
      Animator->SetLoop(MeshAnimator::kEndless);
      Animator->Play(0, 1.0f);
    }
    Audio_WaterfallLoop.Parameters.Force2D = false;
    Audio_WaterfallLoop.Play(0);
  }
  // The flag and the state must both be settled before the recount below, or SetStateRoutine would
  // turn its request away. If nothing changed meanwhile, the target equals CurrentPuzzleState and
  // the new routine ends at once, so the recounting does not go on forever.
  isTransitioningBetweenPuzzleStates = false;
  CurrentPuzzleState = state;
  DepthSorting.CalculateBaseThickness();
  // What changed meanwhile is applied now; the counters keep any attach sound from repeating.
  const bool loud = PastQuietStart();
  CheckSpotsForMatches(loud, loud);
}

// The crystal

void WaterfallPuzzle::OnCrystalTouched(const VTouch& /*touch*/, bool /*inside*/) {
  // The wanted state is worked out at the touch, as the opposite of the present one; a touch
  // during a running switch has no effect.
  StartRoutine(SetCrystalActiveRoutine(!crystalActive, true));
}

// Does the two steps that the animated branch of SetCrystalActiveRoutine does not do itself:
// lighting the cave and showing the hidden things. It leaves crystalActive alone.
void WaterfallPuzzle::TurnOnCrystalLight() {
  SetCrystalCaveLightOn(true);
  ShowHiddenEntities(true);
}

void WaterfallPuzzle::SetCrystalCaveLightOn(bool active, bool silently) {
  for (const Ref<SceneObject>& layer : {CaveBack, CaveFront}) {
    if (!layer) continue;
    active ? layer->Tappable.TurnOn(silently, false) : layer->Tappable.TurnOff(silently, false);
  }
  if (CaveLight)
    active ? CaveLight->lightSource.TurnOn(silently, false) : CaveLight->lightSource.TurnOff(silently, false);
}

Routine WaterfallPuzzle::SetCrystalActiveRoutine(bool active, bool animate) {
  if (crystalInTransition) co_return;
  crystalInTransition = true;
  // A switch without animation is the state brought back at load: the cave changes without a sound.
  const bool silently = !animate;
  // Switching off waits for nothing, so it is complete within this one call, with or without
  // animation.
  if (!active) {
    if (animate) Audio_CrystalTurnOff.Play(-1, false);
    if (FullScreenSparkles) FullScreenSparkles->Stop();
    if (FullScreenFairyDust) FullScreenFairyDust->Stop();
    SetCrystalCaveLightOn(false, silently);
    crystalActive = false;
    ShowHiddenEntities(false);
    crystalInTransition = false;
    co_return;
  }
  if (FullScreenSparkles) FullScreenSparkles->Play();
  if (FullScreenFairyDust) FullScreenFairyDust->Play();
  if (!animate) {
    SetCrystalCaveLightOn(true, silently);
    ShowHiddenEntities(true);
    crystalActive = true;
    crystalInTransition = false;
    co_return;
  }
  Audio_CrystalTurnOn.Play(-1, false);
  if (ActivateCrystalAnimation) ActivateCrystalAnimation->Play();
  if (CrystalExplosion) CrystalExplosion->Play();
  while (ActivateCrystalAnimation && ActivateCrystalAnimation->IsPlaying()) co_await NextFrame();
  // Set only when the animation has ended, so the ambience does not begin before then. Until the
  // next line, further touches are turned away.
  crystalActive = true;
  crystalInTransition = false;
}

// Heights are set outright from VisibleYPosition and not added to the present one, so a repeated
// call moves nothing further. A thing with a visible height of 2 stands at 2 when shown and at 2
// minus kHiddenDrop when hidden.
void WaterfallPuzzle::ShowHiddenEntities(bool show) {
  const bool loud = PastQuietStart();
  // Left null during the quiet start, which also switches off the poofs in the loop.
  const Ref<ResourcePackageForest> forest = loud ? ResourcePackageForest::Instance() : nullptr;
  for (const HiddenEntity& entity : HiddenEntities) {
    const Ref<PlaysetObject> thing = entity.CC.As<PlaysetObject>();
    // Once touched, a thing keeps its place whatever the crystal does.
    if (!thing || thing->Touched) continue;
    const auto ground = [&] {
      const Ref<CollisionArea>& box = thing->GroundBox();
      return box ? box->GetWorldCenter() : Vector2(thing->Position().x, thing->Position().y);
    };
    // The poof marks the visible place: taken before the move when hiding, and measured again
    // after it when showing.
    Vector2 at = ground();
    const Ref<GameObject> object = thing->GetObject();
    Vector3 local = object->LocalPosition();
    local.y = show ? entity.VisibleYPosition : entity.VisibleYPosition - kHiddenDrop;
    object->SetLocalPosition(local);
    if (show) at = ground();
    if (forest && forest->Pfx_MysteryPoofOnceBig && entity.PlayParticlesOnReveal) {
      // On hiding too, where the thing disappears.
      const Ref<GameObject> poof = Instantiate(forest->Pfx_MysteryPoofOnceBig, Vector3(at.x, at.y, 0), Quaternion());
      poof->SetParent(object, Keep::WorldPose);
      Vector3 poofAt = poof->LocalPosition();
      // Set after parenting, so the depth is relative to the thing and not to the world.
      poofAt.z = -3;
      poof->SetLocalPosition(poofAt);
      if (const Ref<ParticleSystem> particles = poof->GetComponentInChildren<ParticleSystem>(Inactive::Include)) {
        particles->Play();
      }
    }
  }
  if (!loud) return;
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  const Ref<AudioClip> poof = general ? general->Sfx_Poof : nullptr;
  if (poof)
    AudioManager::Play(
        AudioParams::Create(poof, nullptr, {.Force2D = true, .MinDistance = AudioParams::kMadeInCodeMinDistance}));
  if (forest && forest->Sfx_MysterySparkle) {
    // The sparkle follows the poof: with a poof of 0.5 seconds it starts 0.5 seconds later, and
    // without one it starts at once.
    AudioManager::Play(AudioParams::Create(
        forest->Sfx_MysterySparkle, nullptr,
        {.Force2D = true, .Delay = poof ? poof->Length() : 0, .MinDistance = AudioParams::kMadeInCodeMinDistance}));
  }
}

// Runs without end and looks at crystalActive on each pass, so switching the crystal needs no call
// to start or stop it. A sound already playing is not cut short here.
Routine WaterfallPuzzle::PlayCrystalAmbience() {
  for (;;) {
    if (crystalActive) {
      Audio_CrystalOnAmbience.Play(-1, false);
      const Ref<AudioClip>& clip = Audio_CrystalOnAmbience.Parameters.Clip;
      const float length = clip ? clip->Length() : 0;
      // A clip of 4 seconds and a random pause of 3 give 7 seconds of waiting, with kAmbienceTick
      // added below.
      co_await Seconds(length + Random::Range(AmbienceIntervalMin, AmbienceIntervalMax));
    }
    // This wait is reached on every pass; without it the loop would spin forever within one frame
    // while the crystal is off.
    co_await Seconds(kAmbienceTick);
  }
}

}  // namespace kivo
