/*
 * Watches a row of picture buttons and opens a door when all of them show the same required
 * picture. Every switch of a button checks the whole row again, so the order of presses does not
 * matter and one wrong picture shuts an open door. The record keeps the picture indexes; loading
 * puts them into the buttons, and Start makes the buttons show them without touching the door.
 */
#include "puzzles/cafe/robot_cafe_puzzle.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/animation_switcher.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

REGISTER_COMPONENT(RobotCafePuzzle, ComponentContainer, puzzleButtons, secretDoor, doorButton, numberOfPuzzleButtons,
                   revealParticles);
REGISTER_SWITCHES(RobotCafePuzzle, secretDoor, doorButton);
REGISTER_STATE(RobotCafePuzzle, revealParticlePosition);

// Keeps loops over the saved buttons inside the list: a setting of 4 with three buttons gives 3,
// and a negative one gives 0.
int RobotCafePuzzle::SavedButtonCount() const { return Clamp(numberOfPuzzleButtons, 0, puzzleButtons.Count()); }

void RobotCafePuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  for (const Ref<AnimationSwitcher>& button : puzzleButtons) {
    if (button) Subscribed.To(button->SwitchedAnimation, this, &RobotCafePuzzle::ButtonPressed);
  }
}

void RobotCafePuzzle::Start() {
  // A restored index shows; the door keeps what its own record says.
  for (const Ref<AnimationSwitcher>& button : puzzleButtons) {
    if (button) button->SwitchInstant(button->GetCurrentIndex());
  }
  // Taken at Start, so later sparkles appear where the door stood then, even if opening moves it.
  if (secretDoor) revealParticlePosition = secretDoor->Position();
}

// The first button that is not at index 2 ends the check. A missing button counts as wrong, so an
// empty entry in the list keeps the door shut.
void RobotCafePuzzle::ButtonPressed(Ref<AnimationSwitcher> /*switcher*/, int /*index*/) {
  if (!secretDoor) return;
  for (const Ref<AnimationSwitcher>& button : puzzleButtons) {
    if (button && button->GetCurrentIndex() == PUZZLE_SOLUTION - 1) continue;
    // doorButton is turned on only when the door really goes from open to shut, not at every wrong
    // picture.
    if (secretDoor->Tappable.IsOn()) {
      secretDoor->Tappable.TurnOff(false, false);
      if (doorButton) doorButton->Tappable.TurnOn(false, false);
    }
    return;
  }
  secretDoor->Tappable.TurnOn(false, false);
  Reveal();
}

void RobotCafePuzzle::Reveal() {
  if (!revealParticles) return;
  // Each solution makes a new effect; the template removes itself when its particles end.
  const Ref<GameObject> effect = ZellExtensions::SpawnUnique(
      revealParticles, Vector3(revealParticlePosition.x, revealParticlePosition.y, 0), Quaternion(), "");
  // The search includes inactive objects, so particles that are switched off in the template are
  // found too.
  if (const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>(Inactive::Include)) {
    particles->Play();
  }
}

// The record

REGISTER_RECORD(RobotCafePuzzle, RobotCafePuzzle::SerializableRobotCafePuzzle, 32);

namespace {

// A missing button is written as 0 and not skipped, so that each index stays at its button's place
// in the list.
List<int> PicturesOf(const RobotCafePuzzle& puzzle) {
  List<int> pictures;
  for (int i = 0; i < puzzle.SavedButtonCount(); ++i) {
    const Ref<AnimationSwitcher>& button = puzzle.puzzleButtons[i];
    pictures.Add(button ? button->GetCurrentIndex() : 0);
  }
  return pictures;
}

/// Only the entries that have a button apply, and an index that names no picture shows the first.
void ShowPictures(const RobotCafePuzzle::SerializableRobotCafePuzzle& record, RobotCafePuzzle& puzzle) {
  // The count and the list may disagree: a count of 4 with two indexes and three buttons restores
  // 2.
  const int saved = Min(record.numberOfPuzzleButtons, record.puzzleButtonIndexes.Count());
  // The puzzle takes over the restored count, so its next save keeps that many buttons.
  puzzle.numberOfPuzzleButtons = Clamp(saved, 0, puzzle.puzzleButtons.Count());
  for (int i = 0; i < puzzle.numberOfPuzzleButtons; ++i) {
    const Ref<AnimationSwitcher>& button = puzzle.puzzleButtons[i];
    if (!button) continue;
    const int index = record.puzzleButtonIndexes[i];
    button->SetCurrentIndex(index >= 0 && index < button->animations.Count() ? index : 0);
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(RobotCafePuzzle::SerializableRobotCafePuzzle, SerializableBaseCC, RobotCafePuzzle,
                          records::SavedAs(&_::numberOfPuzzleButtons, &RobotCafePuzzle::SavedButtonCount),
                          records::SavedAs(&_::puzzleButtonIndexes, &PicturesOf),
                          records::CountedList(&_::numberOfPuzzleButtons, &_::puzzleButtonIndexes),
                          records::OnLoad(&ShowPictures));

}  // namespace kivo
