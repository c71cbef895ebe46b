/*
 * Runs a combination lock and the sequence of door, bars and lasers behind it. Each knob tap
 * advances a state at once, then judges it when the turn has been animated; a full match opens the
 * door, and the end of the door's move opens the bars. Closing goes the other way round in
 * coroutines: bars, then knobs and lights, then door, then lasers. SecretSwitch can open the door
 * without the combination.
 */
#include "puzzles/bank/bank_vault_puzzle.h"

#include <algorithm>

#include "core/items/item_beeper.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(BankVaultPuzzle, ComponentContainer, SecretSwitch, VaultDoor, VaultBars, VaultButton, LaserBeeper,
                   LaserLight, VaultLight0, VaultLight1, VaultLight2, Knob0, Knob1, Knob2, knobSolution0, knobSolution1,
                   knobSolution2, KnobCorrectSound);
REGISTER_SWITCHES(BankVaultPuzzle, VaultBars);
REGISTER_STATE(BankVaultPuzzle, canTap);
REGISTER_RECORD(BankVaultPuzzle, BankVaultPuzzle::SerializableBankVaultPuzzle, 30);

// Pointers to members let the loops and TappedKnob treat the three knobs alike. A further knob
// needs an entry here as well as its fields.
const BankVaultPuzzle::KnobFields BankVaultPuzzle::kKnobs[3] = {
    {&BankVaultPuzzle::Knob0, &BankVaultPuzzle::knobState0, &BankVaultPuzzle::knobSolution0,
     &BankVaultPuzzle::VaultLight0},
    {&BankVaultPuzzle::Knob1, &BankVaultPuzzle::knobState1, &BankVaultPuzzle::knobSolution1,
     &BankVaultPuzzle::VaultLight1},
    {&BankVaultPuzzle::Knob2, &BankVaultPuzzle::knobState2, &BankVaultPuzzle::knobSolution2,
     &BankVaultPuzzle::VaultLight2}};

void BankVaultPuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &BankVaultPuzzle::OnWillSaveWorld);
  if (SecretSwitch) Subscribed.To(SecretSwitch->OnRelease, this, &BankVaultPuzzle::ToggleVaultDoor);
  for (const KnobFields& fields : kKnobs) {
    if (const Ref<EffectObject>& knob = this->*fields.knob) {
      // Capturing fields by reference is sound because it refers to an element of the static
      // kKnobs, which outlives the subscription.
      Subscribed.To(knob->StatelessTappable.OnTapped, this, [this, &fields] { TappedKnob(fields); });
    }
  }
  if (VaultButton) Subscribed.To(VaultButton->StatelessTappable.OnTapped, this, &BankVaultPuzzle::ToggleVaultDoorOff);
}

void BankVaultPuzzle::Start() {
  // The world is loaded by now: the knobs show their saved positions; door, bars and lasers keep their own.
  for (const KnobFields& fields : kKnobs) {
    // Left is 3, so that knob is set to -270 degrees, the same as three taps from Up.
    const KnobState state = this->*fields.state;
    if (const Ref<EffectObject>& knob = this->*fields.knob) {
      knob->GetObject()->SetLocalEulerAngles(Vector3(0, 0, -90.0f * static_cast<int>(state)));
    }
    if (const Ref<GameObject>& light = this->*fields.light) light->SetActive(state == this->*fields.solution);
  }
  // The door's record keeps only whether it has moved; its driver puts it in place.
  if (VaultDoor && VaultDoor->Mover.HasMoved) VaultDoor->Mover.Move(false, true);
}

// Stopping the coroutines can leave a close unfinished: if it was still waiting for the bars, the
// knobs keep their positions and the door has not begun to move.
void BankVaultPuzzle::OnWillSaveWorld(bool /*pauseSaving*/) { StopCountedCoroutines(); }

bool BankVaultPuzzle::IsSolved() const {
  return std::ranges::all_of(
      kKnobs, [this](const KnobFields& fields) { return this->*fields.state == this->*fields.solution; });
}

// Taps go round in one direction only: with the solution at Down, a knob at Left needs three taps,
// through Up and Right. canTap is shared, so while one knob turns, taps on all three are dropped.
void BankVaultPuzzle::TappedKnob(const KnobFields& fields) {
  const Ref<EffectObject>& knob = this->*fields.knob;
  if (!canTap || !knob) return;
  KnobState& state = this->*fields.state;
  const KnobState solution = this->*fields.solution;
  const Ref<GameObject> light = this->*fields.light;
  state = static_cast<KnobState>((static_cast<int>(state) + 1) % 4);
  // A copy for the callback, since a close that runs during the turn can set the field back to Up.
  const KnobState reached = state;
  const Ref<GameObject> object = knob->GetObject();
  const Vector3 from = object->EulerAngles();
  canTap = false;
  Tweens::Rotate(object, Vector3(from.x, from.y, from.z - 90), kKnobTurnSeconds)
      .SetEase(Ease::InOutBack)
      .OnComplete(Ref<BankVaultPuzzle>(this), [this, reached, solution, light] {
        canTap = true;
        if (reached == solution) {
          if (light) light->SetActive(true);
          KnobCorrectSound.Play(-1, false);
        } else if (light) {
          light->SetActive(false);
        }
        // Reads the current states of all three knobs, not the copy, so a reset in the meantime
        // counts.
        if (IsSolved()) OpenVaultDoor();
      });
}

// Covers both halves of the sequence. OpenVaultDoor and CloseVaultBars give up when this is true;
// their request is dropped, not queued for later.
bool BankVaultPuzzle::IsDoorBusy() const {
  return (VaultDoor && VaultDoor->Mover.IsMoving) ||
         (VaultBars && VaultBars->Tappable.Animator && VaultBars->Tappable.Animator->IsPlaying);
}

void BankVaultPuzzle::SetLasers(bool on) {
  if (LaserBeeper) LaserBeeper->SetEnabled(on);
  if (LaserLight) LaserLight->SetEnabled(on);
}

void BankVaultPuzzle::OpenVaultDoor() {
  if (!VaultDoor || IsDoorBusy()) return;
  // Reaching the combination again on an open vault leaves it as it is.
  if (VaultDoor->Mover.HasMoved) return;
  // The lasers are on before the door starts to move, and go off only after a close has run to its
  // end.
  SetLasers(true);
  VaultDoor->Mover.SwitchState();
  // Once, and no longer than the puzzle is enabled.
  Subscribed.Once(VaultDoor->Mover.OnMoveFinished, this, &BankVaultPuzzle::OpenVaultBars);
}

void BankVaultPuzzle::OpenVaultBars() {
  // Only shut bars open: a save may have stopped a close half-way.
  if (VaultBars && !VaultBars->Tappable.IsOn()) VaultBars->Tappable.SwitchState(false);
}

// HasMoved decides the direction: a door that has moved is closed by way of the bars, one that has
// not is opened whatever the knobs show.
void BankVaultPuzzle::ToggleVaultDoor(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (VaultDoor && VaultDoor->Mover.HasMoved) {
    StartCountedCoroutine(CloseVaultBars());
  } else {
    OpenVaultDoor();
  }
}

void BankVaultPuzzle::ToggleVaultDoorOff() { StartCountedCoroutine(CloseVaultBars()); }

// Bars that are already shut are not switched, and barsMoving then stays false so that the door
// does not wait for them.
Routine BankVaultPuzzle::CloseVaultBars() {
  if (IsDoorBusy()) co_return;
  bool barsMoving = false;
  if (VaultBars && VaultBars->Tappable.IsOn()) {
    VaultBars->Tappable.SwitchState(false);
    // Read straight after the switch: without an animator, or with one that is not playing, there
    // is nothing to wait for.
    barsMoving = VaultBars->Tappable.Animator && VaultBars->Tappable.Animator->IsPlaying;
  }
  co_await StartCountedCoroutine(CloseVaultDoor(barsMoving));
  SetLasers(false);
}

Routine BankVaultPuzzle::CloseVaultDoor(bool waitForBars) {
  if (waitForBars) {
    while (VaultBars && VaultBars->Tappable.Animator && !VaultBars->Tappable.Animator->IsComplete) co_await NextFrame();
  }
  // The combination is cleared before the door moves, so the vault has to be solved afresh.
  for (const KnobFields& fields : kKnobs) {
    if (const Ref<EffectObject>& knob = this->*fields.knob) knob->GetObject()->SetRotation(Quaternion());
    this->*fields.state = KnobState::Up;
    if (const Ref<GameObject>& light = this->*fields.light) light->SetActive(false);
  }
  if (!VaultDoor) co_return;
  VaultDoor->Mover.SwitchState();
  while (VaultDoor->Mover.IsMoving) co_await NextFrame();
}

}  // namespace kivo
