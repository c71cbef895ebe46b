/*
 * Turns a wished-for item landing in a hand into a request to check the character that holds it.
 * Attaching queues the holder with the active puzzle scene, and the first item of a pair also
 * listens to that holder, so that later attachments and landings queue the check again. Detaching
 * ends the listening.
 */
#include "puzzles/clubhouse/base_puzzle_item.h"

#include "characters/character/character.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "puzzles/clubhouse/tuft_puzzle_scene.h"

namespace kivo {

REGISTER_COMPONENT(Tuft::BasePuzzleItem, Behaviour, ItemID);
REGISTER_COMPONENT(Tuft::CombinationPuzzleItem, Behaviour);

namespace Tuft {

void BasePuzzleItem::Awake() {
  item = GetComponent<Item>();
  if (!item) return;
  item->OnAttachedTo.Add(this, &BasePuzzleItem::ItemAttachedTo);
  item->OnDetachedTo.Add(this, &BasePuzzleItem::ItemDetachedFrom);
}

void BasePuzzleItem::ItemAttachedTo(Ref<ComponentContainer> container) {
  if (!TuftPuzzleScene::IsActive() || !container.As<Hand>()) return;
  // Both items of a pair queue a check when taken, but only one with an ID below 8 goes on
  // listening: RedRose (2) does, YellowPhone (8) does not.
  TryParseCharacter(IsPrimaryItemInPair());
}

void BasePuzzleItem::TryParseCharacter(bool attachListener) {
  const Ref<Character> character = GetObject()->GetComponentInParent<Character>();
  if (!character) return;
  TuftPuzzleScene::ActiveScene()->TryParseCharacter(character);
  if (attachListener) SetupCharacterListener(character);
}

void BasePuzzleItem::SetupCharacterListener(const Ref<Character>& character) {
  // The earlier subscription goes first, so a change of holder never leaves two characters
  // listened to.
  ClearCharacterListener();
  listenerCharacter = character;
  characterListened_.To(character->OnAttachedTo, this, &BasePuzzleItem::OnHoldingCharacterAttached);
  characterListened_.To(character->OnObjectLandedOnSurface, this, &BasePuzzleItem::OnHoldingCharacterLandedOnSurface);
}

void BasePuzzleItem::ClearCharacterListener() {
  characterListened_.Clear();
  listenerCharacter = nullptr;
}

void BasePuzzleItem::ItemDetachedFrom(Ref<ComponentContainer> /*container*/) { ClearCharacterListener(); }

void BasePuzzleItem::OnHoldingCharacterAttached(Ref<ComponentContainer> /*container*/) {
  if (TuftPuzzleScene::IsActive()) {
    TuftPuzzleScene::ActiveScene()->TryParseCharacter(listenerCharacter);
  } else {
    // With no active scene there is nobody to ask, so the first event that finds it gone also ends
    // the listening.
    ClearCharacterListener();
  }
}

void BasePuzzleItem::OnHoldingCharacterLandedOnSurface(Ref<WorldSurface> /*surface*/) {
  if (TuftPuzzleScene::IsActive()) {
    TuftPuzzleScene::ActiveScene()->TryParseCharacter(listenerCharacter);
  } else {
    ClearCharacterListener();
  }
}

}  // namespace Tuft
}  // namespace kivo
