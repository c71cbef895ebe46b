/*
 * Keeps a target switched on while every listed switch stands in its correct state, and off
 * otherwise. Start evaluates the combination once and then subscribes to the switches; any toggle
 * evaluates all of it again.
 */
#include "puzzles/forest/tree_puzzle.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(TreePuzzle::PuzzleSwitch, SwitchObject, CorrectState);
REGISTER_COMPONENT(TreePuzzle, ComponentContainer, puzzleSwitches, TappableToTrigger);
REGISTER_SWITCHES(TreePuzzle, TappableToTrigger);
// The depth sorter does not start, as the puzzle draws nothing of its own.
PHASE_ORDER(TreePuzzle, Start, Start);

namespace {

/// The first two-state tappable among a container's sub-components.
Ref<TappableObject> FirstTappable(const ComponentContainer& container) {
  for (const Ref<KivoComponent>& part : container.Components()) {
    if (const Ref<TappableObject> tappable = part.As<TappableObject>()) return tappable;
  }
  return nullptr;
}

}  // namespace

Ref<TappableObject> TreePuzzle::PuzzleSwitch::GetTappable() {
  // Only a successful search is cached; a switch without a tappable is searched again on the next
  // call.
  if (!tappableCached && SwitchObject) tappableCached = FirstTappable(*SwitchObject);
  return tappableCached;
}

bool TreePuzzle::IsSwitchCorrect(PuzzleSwitch& puzzleSwitch) {
  const Ref<TappableObject> tappable = puzzleSwitch.GetTappable();
  // A switch without a tappable counts as wrong, which keeps the target off.
  return tappable && tappable->State == puzzleSwitch.CorrectState;
}

void TreePuzzle::Start() {
  UpdateOnOffState();
  for (PuzzleSwitch& puzzleSwitch : puzzleSwitches) {
    if (const Ref<TappableObject> tappable = puzzleSwitch.GetTappable()) {
      tappable->OnTurnedOn.Add(this, &TreePuzzle::HandleSwitchToggle);
      tappable->OnTurnedOff.Add(this, &TreePuzzle::HandleSwitchToggle);
    }
  }
}

void TreePuzzle::HandleSwitchToggle(bool /*silently*/, bool /*remotely*/) { UpdateOnOffState(); }

void TreePuzzle::UpdateOnOffState() {
  // With no switches in the list this stays true, and the target is turned on.
  bool allRight = true;
  for (PuzzleSwitch& puzzleSwitch : puzzleSwitches) allRight = allRight && IsSwitchCorrect(puzzleSwitch);
  const TappableObject::StateEnum wanted = TappableObject::StateFor(allRight);
  if (!TappableToTrigger) return;
  for (const Ref<KivoComponent>& part : TappableToTrigger->Components()) {
    const Ref<TappableObject> tappable = part.As<TappableObject>();
    // Tappables already in the wanted state are left alone, so a toggle that does not change the
    // result sets nothing again.
    if (tappable && tappable->State != wanted) tappable->SetState(wanted, false, true);
  }
}

}  // namespace kivo
