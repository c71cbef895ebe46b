/*
 * Puts clothes, hats, masks and hair on the characters of the scene, either one chosen item for
 * everybody or a random pick for each. An item comes from the catalogue, by the cursor or by
 * GetRandomItem, and the matching spot is looked up below the character's object. Hats and masks
 * are spawned as copies and attached by a routine at the end of the frame, while clothing hands
 * the template's own component to the spot. A missing item, character or spot ends the call
 * quietly, so one odd character does not stop the rest.
 */
#include "characters/character/character.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/items/item.h"
#include "engine/math/random.h"
#include "qa/tool/qa_helper.h"
#include "scenes/world/zell_destroyer.h"

namespace kivo {

namespace {

/// The item under the cursor after stepping to the next one that passes the filter; none when no item passes.
Ref<Item> NextMatching(QAHelper& helper, QAHelper::ItemType filter) {
  // Moves the shared cursor, so repeated presses walk through the matching items one by one.
  helper.ToggleItemListUntilValid(filter, true);
  if (!helper.itemList.HasIndex(helper.currentItem)) return nullptr;
  const Ref<Item> item = helper.itemList[helper.currentItem];
  // The second test is needed because the step gives no result: when nothing matches, the cursor
  // is back on the item where it began, which must not be worn.
  return item && QAHelper::IsItemOfType(*item, filter) ? item : nullptr;
}

}  // namespace

void QAHelper::PutClothesOnCharacters() {
  const Ref<Item> item = NextMatching(*this, ItemType::Clothing);
  if (!item) return;
  // The item is chosen once, before the loop, so everybody gets the same one.
  for (const Ref<Character>& character : GetAllCharactersInScene(false)) PutClothingOnCharacter(item, character);
}

void QAHelper::PutHatOnCharacters() {
  const Ref<Item> item = NextMatching(*this, ItemType::Hats);
  if (!item) return;
  for (const Ref<Character>& character : GetAllCharactersInScene(false)) PutHatOnCharacter(item, character);
}

void QAHelper::PutMasksOnCharacters() {
  const Ref<Item> item = NextMatching(*this, ItemType::Mask);
  if (!item) return;
  for (const Ref<Character>& character : GetAllCharactersInScene(false)) PutMaskOnCharacter(item, character);
}

void QAHelper::PutClothingOnCharacter(const Ref<Item>& item, const Ref<Character>& character) {
  if (!item || !character) return;
  // Inactive objects are searched too, so a spot that is switched off is still found.
  const Ref<ClothingSpot> spot = character->GetObject()->GetComponentInChildren<ClothingSpot>(Inactive::Include);
  if (!spot) return;
  // Enabled before the reaction, as the search above may have returned a spot that was off.
  spot->Enable();
  // No copy is spawned for clothing; the spot reacts to the clothing component of the item it was
  // given, which for the callers here is a catalogue template.
  spot->React(item->ClothingComponent, false, true);
}

void QAHelper::PutHatOnCharacter(const Ref<Item>& item, const Ref<Character>& character) {
  if (!item || !character) return;
  const Ref<HatSpot> spot = character->GetObject()->GetComponentInChildren<HatSpot>(Inactive::Include);
  if (!spot) return;
  // The old hat goes first, so that the spot does not end up holding two.
  if (spot->GetObject()->ChildCount() > 0) DestroyAllChildrenIn(spot->GetObject());
  // Spawned at the spot, so the copy is already in place when HatThis attaches it.
  hat = PlainCopy(item, spot->GetObject()->Position());
  if (hat) StartRoutine(HatThis(hat));
}

void QAHelper::PutMaskOnCharacter(const Ref<Item>& item, const Ref<Character>& character) {
  if (!item || !character) return;
  const Ref<MaskSpot> spot = character->GetObject()->GetComponentInChildren<MaskSpot>(Inactive::Include);
  if (!spot) return;
  if (spot->GetObject()->ChildCount() > 0) {
    // Taking the mask off first shows the hair, ears and hat that it hid.
    spot->RemoveMask(spot->GetCurrentMask());
    DestroyAllChildrenIn(spot->GetObject());
  }
  // The new mask is made only after the old one is off and destroyed, so RemoveMask above cannot
  // meet the new one.
  mask = PlainCopy(item, spot->GetObject()->Position());
  if (mask) StartRoutine(MaskThis(mask));
}

// Waits for the end of the frame in which the copy was spawned and only then attaches it. The item
// is tested after the wait because it may have been destroyed meanwhile.
Routine QAHelper::HatThis(Ref<Item> item) {
  co_await EndOfFrame();
  if (item) item->Attachable.Attach();
}

Routine QAHelper::MaskThis(Ref<Item> item) {
  co_await EndOfFrame();
  if (item) item->Attachable.Attach();
}

Routine QAHelper::DressThis(Ref<Item> item) {
  co_await EndOfFrame();
  if (item) item->ClothingComponent.Dress();
}

void QAHelper::DestroyAllChildrenIn(const Ref<GameObject>& transform) {
  // Through the save system, so that the saved world forgets them too.
  for (const Ref<GameObject>& child : List(transform->Children())) ZellDestroyer::Destroy(child);
}

namespace {

// Gives the zero vector when the character has no such spot, which a caller cannot tell from a
// spot that stands at the origin.
template <class Spot>
Vector3 SpotPosition(const Character& character) {
  const Ref<Spot> spot = character.GetObject()->GetComponentInChildren<Spot>(Inactive::Include);
  return spot ? spot->GetObject()->Position() : Vector3();
}

}  // namespace

Vector3 QAHelper::GetHatSpot(const Character& character) { return SpotPosition<HatSpot>(character); }
Vector3 QAHelper::GetMaskSpot(const Character& character) { return SpotPosition<MaskSpot>(character); }
Vector3 QAHelper::GetClotheSpot(const Character& character) { return SpotPosition<ClothingSpot>(character); }

// Each call gives everybody the next haircut of the current style. When the style is used up, the
// call changes no hair: it sets that style's position back to 0 and selects the next style, in the
// order Short, Crazy, Long and Short again. The following call then shows the new style.
void QAHelper::ChangeHairOnAllCharacters() {
  const Ref<HairManager> hair = HairManager::Instance();
  if (!hair) return;
  const auto apply = [](HairManager::Style style, int index) {
    for (const Ref<Character>& character : GetAllCharactersInScene(false)) {
      // Characters without a front hair spot are passed over.
      if (character->FrontHairSpot) character->FrontHairSpot->ChangeHair(style, index, true, true);
    }
  };
  switch (currentHairstyle) {
    case HairManager::Style::Short:
      if (currentShort < hair->ShortHaircuts.Count()) {
        apply(HairManager::Style::Short, ++currentShort);
      } else {
        currentShort = 0;
        currentHairstyle = HairManager::Style::Crazy;
      }
      break;
    case HairManager::Style::Crazy:
      if (currentCrazy < hair->CrazyHaircuts.Count() - 1) {
        apply(HairManager::Style::Crazy, ++currentCrazy);
      } else {
        currentCrazy = 0;
        currentHairstyle = HairManager::Style::Long;
      }
      break;
    case HairManager::Style::Long:
    // A value other than the three styles is treated as Long, and so finds its way back to Short.
    default:
      if (currentLong < hair->LongHaircuts.Count()) {
        apply(HairManager::Style::Long, ++currentLong);
      } else {
        currentLong = 0;
        currentHairstyle = HairManager::Style::Short;
      }
      break;
  }
}

void QAHelper::ChangeRandomHairStyle(const Ref<Character>& character) {
  const Ref<HairManager> hair = HairManager::Instance();
  if (!hair || !character || !character->FrontHairSpot) return;
  const HairManager::Style styles[] = {HairManager::Style::Short, HairManager::Style::Long, HairManager::Style::Crazy};
  // The upper bound is taken as exclusive: 0, 1 or 2, the indices of the three styles. Each style
  // is equally likely, however many haircuts it has.
  const HairManager::Style style = styles[Random::Range(0, 3)];
  const int count = style == HairManager::Style::Short  ? hair->ShortHaircuts.Count()
                    : style == HairManager::Style::Long ? hair->LongHaircuts.Count()
                                                        : hair->CrazyHaircuts.Count();
  // With no haircut in the chosen style there is no index to draw, so the character keeps its
  // hair; another style is not tried.
  if (count == 0) return;
  character->FrontHairSpot->ChangeHair(style, Random::Range(0, count), false, true);
}

// Takes the colour from the hair of a randomly drawn character template, so the result is a colour
// that some character already has. If the drawn one has no hair spot, the colour stays as it was.
void QAHelper::ChangeRandomHaircolour(const Ref<Character>& character) {
  if (characterList.empty()) characterList = GetAllCharacters();
  if (characterList.empty() || !character || !character->FrontHairSpot) return;
  const Ref<Character> model = characterList[Random::Range(0, characterList.Count())];
  if (!model || !model->FrontHairSpot) return;
  character->FrontHairSpot->ChangeColor(model->FrontHairSpot->CurrentColor, HairSpot::DyeTypeEnum::Real, false, false);
}

// A filter that no item passes gives a null item, which the three Put methods ignore; the
// character then keeps what it wears. The mask comes before the hat because taking off an old mask
// brings back the hat it hid, and PutHatOnCharacter then replaces that hat.
void QAHelper::RandomiseCharactersOnScene() {
  for (const Ref<Character>& character : GetAllCharactersInScene(false)) {
    ChangeRandomHairStyle(character);
    ChangeRandomHaircolour(character);
    PutMaskOnCharacter(GetRandomItem(ItemType::Mask), character);
    PutHatOnCharacter(GetRandomItem(ItemType::Hats), character);
    PutClothingOnCharacter(GetRandomItem(ItemType::Clothing), character);
  }
}

void QAHelper::RandomiseCharactersOnSceneExceptMask() {
  for (const Ref<Character>& character : GetAllCharactersInScene(false)) {
    ChangeRandomHairStyle(character);
    ChangeRandomHaircolour(character);
    PutHatOnCharacter(GetRandomItem(ItemType::Hats), character);
    PutClothingOnCharacter(GetRandomItem(ItemType::Clothing), character);
  }
}

// A switch: the first call starts a restyling every 2 seconds, with the first one after 2 seconds,
// and the next call stops it. Clothes and hair stay as the last round left them.
void QAHelper::RepeatRandomCharacterCustomization() {
  if (!OnGoingAutoCustomization) {
    OnGoingAutoCustomization = true;
    customization_ = CallRepeating(2, 2, [this] { RandomiseCharactersOnSceneExceptMask(); });
  } else {
    OnGoingAutoCustomization = false;
    customization_.Stop();
  }
}

}  // namespace kivo
