/*
 * Runs a smoothie blender with a flavour selector, a spawn button, a door and a face. Releasing
 * the button locks the selector and starts the jugs and a set of countdowns; Update then runs
 * these down, shakes the machine, opens the door and has the spawner put out the chosen flavour.
 * Between blends Update unlocks the controls for as long as the spawner has something left. When
 * the last item is out, the empty screen shows and the selector stays locked.
 */
#include "props/machines/cafe/smoothie_robot.h"

#include "characters/face/face_animator.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SmoothieRobot, Behaviour, spawner, selectionButton, spawnButton, blenderAnimators, faceAnimator,
                   shakeBehaviours, doorAnimator, smoothieColors, emptyScreen);
REGISTER_STATE(SmoothieRobot, mixingSmoothie, animationTimer, closeDoorTimer, returnFaceTimer, blinkTimer);

namespace {

/// Seconds between blinks, drawn anew after each.
constexpr float kBlinkMin = 5;
constexpr float kBlinkMax = 15;
constexpr float kBlinkSeconds = 0.1f;
/// A blend without jugs to time it.
constexpr float kDefaultBlendSeconds = 1;
/// The door stays open this long after the smoothie came out.
constexpr float kDoorOpenSeconds = 1;
/// The door starts to open this long before the blend ends.
constexpr float kDoorOpensBefore = 0.25f;
// How long the happy and the sleepy face last before the neutral one returns.
constexpr float kFaceSeconds = 0.5f;

}  // namespace

// A robot without a spawner counts as empty, so it never starts a blend.
int SmoothieRobot::Remaining() const { return spawner ? spawner->SpawnerComponent.GetRemainingSpawnCount() : 0; }

// The selector's frame serves as index into smoothieColors, as frame of the indicator and as spawn
// index, so all three must list the flavours in the same order.
int SmoothieRobot::SelectedFlavour() const { return selectionButton ? selectionButton->StepTappable.CurrentFrame : 0; }

void SmoothieRobot::OnEnable() {
  if (spawnButton) {
    Subscribed.To(spawnButton->OnPick, this, &SmoothieRobot::SpawnButtonDown);
    Subscribed.To(spawnButton->OnRelease, this, &SmoothieRobot::SpawnObject);
  }
  if (selectionButton) Subscribed.To(selectionButton->StatelessTappable.OnTapped, this, &SmoothieRobot::LookUp);
  if (spawner) Subscribed.To(spawner->SpawnerComponent.OnSpawnedItem, this, &SmoothieRobot::OnSpawnedItem);
  emptyScreenRenderer = emptyScreen ? emptyScreen->GetComponent<Renderer>() : nullptr;
  // Emptied first, so that enabling the robot again does not list the jugs twice.
  blenderMeshes.clear();
  for (const Ref<MeshAnimator>& animator : blenderAnimators) {
    if (animator) blenderMeshes.Add(animator->GetComponent<SvgMeshInterface>());
  }
  blinkTimer = Random::Range(kBlinkMin, kBlinkMax);
}

// A flavour without a colour of its own leaves the jugs as they were.
void SmoothieRobot::ColourJugs() {
  const int flavour = SelectedFlavour();
  if (flavour < 0 || flavour >= smoothieColors.Count()) return;
  for (const Ref<SvgMeshInterface>& mesh : blenderMeshes) {
    if (mesh) mesh->SetColor(smoothieColors[flavour]);
  }
}

void SmoothieRobot::Start() {
  ColourJugs();
  if (selectionButton && !selectionButton->StepTappable.ExtraAnimators.empty() &&
      selectionButton->StepTappable.ExtraAnimators[0]) {
    selectionIndicatorMesh = selectionButton->StepTappable.ExtraAnimators[0]->GetComponent<SvgMeshInterface>();
  }
  StartRoutine(CheckEmptyNextFrame());
}

Routine SmoothieRobot::CheckEmptyNextFrame() {
  co_await NextFrame();
  // With stock left there is nothing to do here, because the idle part of Update sets the screen,
  // button and selector.
  if (Remaining() != 0) co_return;
  ShowEmpty(true);
  SetSpawnButtonShown(false);
  SetSelectorLocked(true);
  if (selectionIndicatorMesh) selectionIndicatorMesh->ResetMesh();
}

void SmoothieRobot::SetSelectorLocked(bool locked) {
  if (selectionButton && selectionButton->StepTappable.TouchParserToLock) {
    selectionButton->StepTappable.TouchParserToLock->TouchBusy = locked;
  }
}

void SmoothieRobot::ShowEmpty(bool empty) {
  if (emptyScreenRenderer) emptyScreenRenderer->SetEnabled(empty);
}

void SmoothieRobot::SetSpawnButtonShown(bool shown) {
  if (!spawnButton) return;
  if (const Ref<Renderer> renderer = spawnButton->GetComponent<Renderer>()) renderer->SetEnabled(shown);
}

// Does nothing while a blend runs or the stock is empty, when SpawnObject ignores the release as
// well.
void SmoothieRobot::SpawnButtonDown(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (!mixingSmoothie && Remaining() > 0) SetSpawnButtonShown(false);
}

void SmoothieRobot::SpawnObject(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (Remaining() == 0 || mixingSmoothie) return;
  // The flavour is read again when the smoothie comes out, so the selector must not move until
  // then.
  SetSelectorLocked(true);
  mixingSmoothie = true;
  animationTimer = kDefaultBlendSeconds;
  if (!blenderAnimators.empty() && blenderAnimators[0] && blenderAnimators[0]->Animation()) {
    // The first jug's animation sets the length of the whole blend.
    animationTimer = blenderAnimators[0]->Animation()->Duration();
  }
  // The selection may have changed since the jugs were last coloured, at the start or at the
  // previous blend.
  ColourJugs();
  for (const Ref<MeshAnimator>& animator : blenderAnimators) {
    if (animator) animator->Play(0, 1.0f);
  }
  if (faceAnimator) faceAnimator->SetExpressionAndStay(FaceExpressionEnum::Surprised);
  // The surprised face lasts as long as the blend, and no blink can come between, since blinking
  // waits for this timer.
  returnFaceTimer = animationTimer;
  // With the default blend of 1 second, the door starts to open at about 0.75 seconds and closes
  // at about 2.
  closeDoorTimer = animationTimer + kDoorOpenSeconds;
  SetSpawnButtonShown(true);
  if (spawner) {
    spawner->OnTouchSound.Stop();
    spawner->OnTouchSound.Play();
  }
}

void SmoothieRobot::NeutralFace() {
  if (faceAnimator) faceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
}

// Runs only while no other expression is timed, so the wait for the next blink stands still during
// a blend or a happy face.
void SmoothieRobot::BlinkOnTimer() {
  if (blinkTimer <= 0) {
    if (faceAnimator) faceAnimator->SetExpressionAndStay(FaceExpressionEnum::Blink);
    returnFaceTimer = kBlinkSeconds;
    blinkTimer = Random::Range(kBlinkMin, kBlinkMax);
  } else {
    blinkTimer -= Time::Delta();
  }
}

void SmoothieRobot::LookUp() {
  if (faceAnimator) faceAnimator->SetExpressionAndStay(FaceExpressionEnum::Sleepy);
  returnFaceTimer = kFaceSeconds;
}

// The selector needs no lock here: SpawnObject has locked it, and Update does not unlock it while
// nothing remains.
void SmoothieRobot::OnSpawnedItem(Ref<Item> /*spawned*/) {
  if (Remaining() != 0) return;
  ShowEmpty(true);
  SetSpawnButtonShown(false);
  if (selectionIndicatorMesh) selectionIndicatorMesh->ResetMesh();
}

void SmoothieRobot::Update() {
  const float dt = Time::Delta();
  // The outer test lets the door close once, in the frame in which the timer crosses zero.
  if (closeDoorTimer > 0) {
    closeDoorTimer -= dt;
    if (closeDoorTimer <= 0 && doorAnimator) doorAnimator->PlayReversed(1.0f);
  }
  if (returnFaceTimer > 0) {
    returnFaceTimer -= dt;
    if (returnFaceTimer <= 0) NeutralFace();
  } else {
    BlinkOnTimer();
  }
  // Idle state is set anew each frame, so a refilled spawner brings the controls back without any
  // event. An empty one leaves before the unlocking.
  if (!mixingSmoothie) {
    if (Remaining() < 1) return;
    SetSelectorLocked(false);
    ShowEmpty(false);
    SetSpawnButtonShown(true);
    if (selectionButton && !selectionButton->StepTappable.ExtraAnimators.empty() &&
        selectionButton->StepTappable.ExtraAnimators[0]) {
      selectionButton->StepTappable.ExtraAnimators[0]->Jump(SelectedFlavour());
    }
    return;
  }
  for (const Ref<ShakeBehaviour>& shaker : shakeBehaviours) {
    if (shaker) shaker->Shake();
  }
  animationTimer -= dt;
  if (animationTimer <= kDoorOpensBefore && doorAnimator) doorAnimator->Play(1.0f);
  if (animationTimer > 0) return;
  // The face timer ends in the same frame as the blend and has just set the neutral face above, so
  // the happy face must come after it.
  if (faceAnimator) faceAnimator->SetExpressionAndStay(FaceExpressionEnum::Happy);
  returnFaceTimer = kFaceSeconds;
  if (spawner) {
    // The index must be set before the spawn that is to use it.
    spawner->SpawnerComponent.SetForcedSpawnIndex(SelectedFlavour());
    spawner->SpawnerComponent.SpawnObject();
  }
  // From the next Update on the idle branch takes over, and it unlocks the selector if anything is
  // left.
  mixingSmoothie = false;
  for (const Ref<ShakeBehaviour>& shaker : shakeBehaviours) {
    if (shaker) shaker->StopShaking();
  }
}

}  // namespace kivo
