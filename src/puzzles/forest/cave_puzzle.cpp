/*
 * Runs a timed tapping puzzle. The stone raises or lowers the mushrooms, the first tap on one
 * starts a countdown, and the door opens once all three have been tapped before it runs out.
 * OnEnable wires the events, then a delayed routine puts moved pieces back where their movers'
 * records say. ManagedUpdate counts down and forgets the taps at zero, while a pick on the touch
 * area shuts the door.
 */
#include "puzzles/forest/cave_puzzle.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/world/zell_extensions.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CavePuzzle, ComponentContainer, stoneButton, mushroomButton1, mushroomButton2, mushroomButton3,
                   mushroomActiveParticle, mushroomPopParticle, caveDoorParticles, caveDoor);
REGISTER_STATE(CavePuzzle, mushroomsActivated, countDownTimer, mushroomButtonsToggled);

void CavePuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnPick, this, &CavePuzzle::CloseCaveDoor);
  if (stoneButton) {
    // Turning the stone on and turning it off do the same thing: each flips the mushrooms, and
    // mushroomsActivated alone tells which way they go.
    Subscribed.To(stoneButton->Tappable.OnTurnedOn, this, &CavePuzzle::ToggleMushroomsUp);
    Subscribed.To(stoneButton->Tappable.OnTurnedOff, this, &CavePuzzle::ToggleMushroomsUp);
  }
  const std::array mushrooms = Mushrooms();
  for (int i = 0; i < static_cast<int>(mushrooms.size()); ++i) {
    if (!mushrooms[i]) continue;
    Subscribed.To(mushrooms[i]->StatelessTappable.OnTapped, this, [this, i] {
      TappedMushroom(i);
      SpawnParticles(mushroomActiveParticle, Mushrooms()[i]);
    });
  }
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  // A tap makes a mushroom glow; it never moves it.
  for (const Ref<EffectObject>& mushroom : Mushrooms()) {
    if (mushroom) mushroom->Mover.SwitchesOnTap = false;
  }
  StartRoutine(DelayedDisableMushrooms());
}

void CavePuzzle::EnableMushroomTaps(bool enabled) {
  for (const Ref<EffectObject>& mushroom : Mushrooms()) {
    if (mushroom) mushroom->StatelessTappable.Enabled = enabled;
  }
}

// Judges by the first mushroom whether all three are up, since they are switched together. Taps
// are then allowed only if they are.
Routine CavePuzzle::DelayedDisableMushrooms() {
  co_await NextFrame();
  // Raised mushrooms have moved: their movers' records say where they stand.
  mushroomsActivated = mushroomButton1 && mushroomButton1->Mover.HasMoved;
  // The movers' records keep only whether they have moved; their driver puts them in place.
  for (const Ref<EffectObject>& moved : {mushroomButton1, mushroomButton2, mushroomButton3, caveDoor}) {
    if (moved && moved->Mover.HasMoved) moved->Mover.Move(false, true);
  }
  EnableMushroomTaps(mushroomsActivated);
}

void CavePuzzle::ToggleMushroomsUp(bool silently, bool /*remotely*/) {
  if (silently) return;
  // The pop belongs to the way up only. The flag still holds the old state here, as it is flipped
  // after the movers.
  if (!mushroomsActivated) {
    for (const Ref<EffectObject>& mushroom : Mushrooms()) SpawnParticles(mushroomPopParticle, mushroom);
  }
  for (const Ref<EffectObject>& mushroom : Mushrooms()) {
    if (mushroom) mushroom->Mover.SwitchState();
  }
  mushroomsActivated = !mushroomsActivated;
  EnableMushroomTaps(mushroomsActivated);
}

void CavePuzzle::SpawnParticles(const Ref<GameObject>& particleTemplate, const Ref<EffectObject>& target) {
  if (!particleTemplate || !target) return;
  const Vector3 at = target->Position() + Vector3(0, kParticlesAbove, 0);
  const Ref<GameObject> effect = ZellExtensions::SpawnUnique(particleTemplate, at, Quaternion(), "");
  const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>(Inactive::Include);
  if (!particles) return;
  particles->GetObject()->SetParent(target->GetObject(), Keep::WorldPose);
  target->DepthSorting.CalculateBaseThickness();
  particles->Play();
}

// From a timer at 0, a tap on mushroom 0 marks it and sets 5 seconds; taps on 2 and 1 within that
// time complete the array and open the door. Tapping one mushroom twice marks nothing new.
void CavePuzzle::TappedMushroom(int index) {
  mushroomButtonsToggled[index] = true;
  if (countDownTimer <= 0) {
    // Only the first tap sets the timer, so later taps do not extend the time.
    countDownTimer = MUSHROOM_COUNTDOWN_TIME;
    return;
  }
  if (std::ranges::all_of(mushroomButtonsToggled, [](bool toggled) { return toggled; })) OpenCaveDoor();
}

void CavePuzzle::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  if (countDownTimer <= 0) return;
  countDownTimer -= Time::Delta();
  // Reached only in the step where the time runs out; the next tap then starts a new round.
  if (countDownTimer <= 0) mushroomButtonsToggled.fill(false);
}

void CavePuzzle::OpenCaveDoor() {
  // HasMoved stands for an open door. Without this check another tap within the countdown would
  // make SwitchState shut it again.
  if (!caveDoor || caveDoor->Mover.HasMoved || caveDoor->Mover.IsMoving) return;
  for (const Ref<EffectObject>& mushroom : Mushrooms()) {
    if (mushroom) mushroom->StatelessTappable.TapSounds.Stop();
  }
  if (caveDoorParticles) caveDoorParticles->Play();
  caveDoor->Mover.SwitchState();
}

void CavePuzzle::CloseCaveDoor(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (!caveDoor || !caveDoor->Mover.HasMoved || caveDoor->Mover.IsMoving) return;
  if (caveDoorParticles) caveDoorParticles->Play();
  caveDoor->Mover.SwitchState();
}

}  // namespace kivo
