/*
 * Loads the item and character templates from the resources, steps through them by filter, and
 * spawns copies alone, in rows, at random places, in stacks or as combinations. Most paths run
 * alike: fill the list if it is empty, pick a template, and pass it through PlainCopy or
 * SpawnFromTemplate, which register the copy with its template's id. Attaching and combining are
 * left to routines that wait for the end of the frame. The item cursor is shared, so stacking goes
 * on from where browsing stopped and the other way round.
 */
#include <cmath>

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_helper.h"
#include "core/items/item.h"
#include "core/trash/trash.h"
#include "engine/data/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/texture.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "qa/tool/qa_helper.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

namespace {

// Indexed by the number of the ItemType value, so the order has to follow the enum exactly.
constexpr const char* kFilterNames[] = {"None",     "Cookable",   "Hats",          "Edible",     "Clothing",
                                        "Pet",      "Tappable",   "Colourable",    "Liquidable", "Wrappable",
                                        "Mask",     "HeavySound", "LightSound",    "SoftSound",  "NoSound",
                                        "WetSound", "Saddle",     "GlassLikeSound"};

/// The play-objects bundle: the templates of things and of people, in the package's order.
List<std::string> BundlePaths() {
  List<std::string> paths = Resources::AllPaths("items");
  paths.AddAll(Resources::AllPaths("characters"));
  return paths;
}

}  // namespace

// Loads each template of the bundle, so callers keep the result in itemList and do not ask again.
// The character folder is walked too, and an item found there counts as well.
List<Ref<Item>> QAHelper::GetAllItems() {
  Log::Info("get all items");
  List<Ref<Item>> found;
  for (const std::string& path : BundlePaths()) {
    const Ref<GameObject> original = Resources::Load<GameObject>(path);
    const Ref<Item> item = original ? original->GetComponent<Item>() : nullptr;
    // Only items that can be dragged enter the catalogue.
    if (item && item->Drag.Enabled) found.Add(item);
  }
  return found;
}

List<Ref<Character>> QAHelper::GetAllCharacters() {
  List<Ref<Character>> found;
  for (const std::string& path : BundlePaths()) {
    const Ref<GameObject> original = Resources::Load<GameObject>(path);
    if (const Ref<Character> character = original ? original->GetComponent<Character>() : nullptr) found.Add(character);
  }
  return found;
}

// Decides by the components and flags of the item. An item that starts wrapped is turned down
// before the filter is looked at, even under None.
bool QAHelper::IsItemOfType(const Item& item, ItemType filter) {
  if (item.StartWrappedPrefabReference.HasReference()) return false;
  switch (filter) {
    case ItemType::None: return true;
    case ItemType::Cookable: return item.CookableComponent.Enabled;
    case ItemType::Hats: return item.Attachable.AttachToHead;
    case ItemType::Edible: return item.Trashable.Edible;
    case ItemType::Clothing: return item.ClothingComponent.Enabled;
    // The class of the object decides here, not a flag: anything derived from Pet passes.
    case ItemType::Pet: return dynamic_cast<const Pet*>(&item) != nullptr;
    case ItemType::Tappable: return item.Tappable.IsEnabled();
    case ItemType::Colourable: return item.HairDyeComponent.Enabled;
    case ItemType::Liquidable: return item.LiquidHolder.Enabled;
    case ItemType::Wrappable: return item.WrappingComponent.Enabled;
    case ItemType::Mask: return item.Attachable.AttachToFace;
    case ItemType::HeavySound: return item.AudioType == AudioTypeEnum::Hard;
    case ItemType::LightSound: return item.AudioType == AudioTypeEnum::Light;
    case ItemType::SoftSound: return item.AudioType == AudioTypeEnum::Soft;
    case ItemType::NoSound: return item.AudioType == AudioTypeEnum::None;
    case ItemType::WetSound: return item.AudioType == AudioTypeEnum::Wet;
    case ItemType::Saddle: return item.Attachable.AttachToSaddleSpot;
    case ItemType::GlassLikeSound: return item.AudioType == AudioTypeEnum::GlassLike;
  }
  // Reached only by a value without a case above. The switch has no default, so a compiler can
  // warn when a new filter is left out.
  return false;
}

void QAHelper::GoToNextItem() {
  if (itemList.empty()) itemList = GetAllItems();
  if (itemList.empty()) return;
  // Wraps at the end: with 10 items, 9 is followed by 0.
  currentItem = currentItem + 1 >= itemList.Count() ? 0 : currentItem + 1;
}

void QAHelper::GoToPreviousItem() {
  if (itemList.empty()) itemList = GetAllItems();
  if (itemList.empty()) return;
  // Wraps at the start: with 10 items, 0 is followed by 9.
  currentItem = currentItem - 1 < 0 ? itemList.Count() - 1 : currentItem - 1;
}

// Tries each item once, the current one last: with three items and the cursor on 1, going forward
// tests 2, 0 and 1. If none passes, the cursor ends where it began and nothing is reported, so a
// caller that needs a match has to test the item itself. An empty list runs no step.
void QAHelper::ToggleItemListUntilValid(ItemType filter, bool next) {
  if (itemList.empty()) itemList = GetAllItems();
  for (int step = 0; step < itemList.Count(); ++step) {
    next ? GoToNextItem() : GoToPreviousItem();
    if (itemList[currentItem] && IsItemOfType(*itemList[currentItem], filter)) return;
  }
}

void QAHelper::ToggleFilter() {
  // Set before the modulo below, since the field starts at zero.
  filterSize = kFilterCount;
  currentItemType = static_cast<ItemType>((static_cast<int>(currentItemType) + 1) % filterSize);
}

void QAHelper::ShowNextCharacter() {
  if (characterList.empty()) characterList = GetAllCharacters();
  if (characterList.empty()) return;
  currentCharacter = currentCharacter + 1 >= characterList.Count() ? 0 : currentCharacter + 1;
}

// Draws evenly among all matching items and does not touch the cursor. Gives null when none
// matches.
Ref<Item> QAHelper::GetRandomItem(ItemType filter) {
  if (itemList.empty()) itemList = GetAllItems();
  List<Ref<Item>> matching;
  for (const Ref<Item>& item : itemList) {
    if (item && IsItemOfType(*item, filter)) matching.Add(item);
  }
  // The empty case is tested first, as there would be no index to draw.
  return matching.empty() ? nullptr : matching[Random::Range(0, matching.Count())];
}

Vector3 QAHelper::GetSpawnPosition() {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorldPoint(camera->GetObject()->Position()) : Vector3();
}

Vector3 QAHelper::GetRandomPositionOnScreen() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !LeftPosition || !RightPosition || !BottomPosition || !TopPosition) return Vector3();
  // Cut to whole units towards zero: 12.7 becomes 12 and -12.7 becomes -12.
  const float x = std::trunc(Random::Range(RightPosition->LocalPosition().x, LeftPosition->LocalPosition().x));
  const float y = std::trunc(Random::Range(BottomPosition->LocalPosition().y, TopPosition->LocalPosition().y));
  return camera->ScreenToWorldPoint({x, y, 0});
}

Vector3 QAHelper::GetCameraCenterPosition() {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->GetObject()->Position() : Vector3();
}

Ref<GameObject> QAHelper::SpawnFromTemplate(const Ref<GameObject>& original, Vector3 position) {
  // A copy of its own in the saved world: new ids, and the template it came from, so that it loads again.
  return ZellExtensions::SpawnUnique(original, position, Quaternion(),
                                     PrefabPathLookup::GuidOfPath(original->TemplatePath()));
}

// The way by which items enter the scene from the catalogue. A null original gives null, so the
// result of a failed search can be passed in directly.
Ref<Item> QAHelper::PlainCopy(const Ref<Item>& original, Vector3 position) {
  if (!original) return nullptr;
  return SpawnFromTemplate(original->GetObject(), position)->GetComponent<Item>();
}

void QAHelper::SpawnObject() {
  if (itemList.empty()) itemList = GetAllItems();
  // The index test also covers a catalogue that stayed empty after loading.
  if (itemList.HasIndex(currentItem)) PlainCopy(itemList[currentItem], GetSpawnPosition());
}

void QAHelper::SpawnObjectsInRow(int amount) {
  if (itemList.empty()) itemList = GetAllItems();
  if (!itemList.HasIndex(currentItem)) return;
  // Each copy stands one unit further along x: three copies get the offsets 0, 1 and 2.
  for (int i = 0; i < amount; ++i) PlainCopy(itemList[currentItem], GetSpawnPosition() + Vector3(i, 0, 0));
}

void QAHelper::SpawnNextObjectsInRow(int amount) {
  for (int i = 0; i < amount; ++i) {
    // The cursor moves before each copy, so the row starts with the item after the current one and
    // the cursor stays on the last one spawned.
    ToggleItemListUntilValid(currentItemType, true);
    if (itemList.HasIndex(currentItem)) PlainCopy(itemList[currentItem], GetSpawnPosition() + Vector3(i, 0, 0));
  }
}

namespace {

/// A person made from a template belongs to no street and no place's roster, so the world cannot load it again:
/// the tester's visitors stay for the visit and are not saved.
void KeepOutOfTheSavedWorld(const Ref<GameObject>& visitor) {
  // Marks the containers on the whole object tree, inactive ones too, because each carries a save
  // state of its own.
  for (const Ref<ComponentContainer>& part : visitor->GetComponentsInChildren<ComponentContainer>(Inactive::Include))
    part->MySaveState.ignoreSerialize = true;
}

}  // namespace

void QAHelper::SpawnCharacter() {
  if (characterList.empty()) characterList = GetAllCharacters();
  // Needs no cursor move: ShowNextCharacter chooses, and this spawns the chosen one.
  if (characterList.HasIndex(currentCharacter))
    KeepOutOfTheSavedWorld(SpawnFromTemplate(characterList[currentCharacter]->GetObject(), GetSpawnPosition()));
}

void QAHelper::SpawnCharacterInRow() {
  if (characterList.empty()) characterList = GetAllCharacters();
  // One of each character in the catalogue, whatever the cursor points at.
  for (int i = 0; i < characterList.Count(); ++i) {
    KeepOutOfTheSavedWorld(SpawnFromTemplate(characterList[i]->GetObject(),
                                             GetSpawnPosition() + Vector3(DistanceBetweenCharacters * i, 0, 0)));
  }
}

void QAHelper::FillSceneWithRandomItems() {
  // Ends a fill that is already running. Otherwise a second press would overwrite its handle, and
  // the first fill could no longer be stopped.
  fill_.Stop();
  fill_ = CallRepeating(0.5f, 0.5f, [this] { SpawnRandomItemAtRandomPosition(); });
}

void QAHelper::StopFillSceneWithRandomItem() { fill_.Stop(); }

void QAHelper::SpawnRandomItemAtRandomPosition() {
  if (itemList.empty()) itemList = GetAllItems();
  if (itemList.empty()) return;
  // Drawn from the whole list without a filter, so items that start wrapped can appear as well.
  PlainCopy(itemList[Random::Range(0, itemList.Count())], GetRandomPositionOnScreen());
}

void QAHelper::GatherAllCharactersInSceneToPosition() {
  for (const Ref<Character>& character : GetAllCharactersInScene(false))
    character->GetObject()->SetPosition(GetSpawnPosition());
}

void QAHelper::GatherAllItemInSceneToPosition() {
  for (const Ref<Item>& item : GetAllItemsInScene(true)) item->GetObject()->SetPosition(GetSpawnPosition());
}

// Makes one pile and gives it to one person: the first item found becomes the carrier, the other
// suitable items are attached to it, and the carrier goes into a free hand. Both early returns
// come before anything is moved, so the scene is left as it was when there is no item or no free
// hand.
void QAHelper::PutAllItemsOnOneCharacter() {
  const List<Ref<Item>> items = FindAllInScene<Item>();
  if (items.empty()) {
    Log::Error("{} has no items in it!", Scenes::ActiveTitle());
    return;
  }
  // The holder first: without a hand to take the pile, nothing moves.
  Ref<Character> holder;
  for (const Ref<Character>& character : FindAllInScene<Character>()) {
    if (character->HasVacantHand()) {
      holder = character;
      break;
    }
  }
  if (!holder) {
    Log::Error("No character in {} has a free hand to hold all the items", Scenes::ActiveTitle());
    return;
  }
  const Ref<Item> carrier = items[0];
  carrier->DepthSorting.DetachFromParentDepthSorter();
  // Starts at the second item, so the carrier is never attached to itself.
  List<Ref<Item>> candidates(items.begin() + 1, items.end());
  // Goes backwards because RemoveAt shifts what follows: removing index 2 leaves 1 and 0, the ones
  // still to be tested, in place.
  for (int i = candidates.Count() - 1; i >= 0; --i) {
    const Ref<Item>& candidate = candidates[i];
    const Ref<GameObject> parent = candidate->GetObject()->Parent();
    // Asked of the parent and not of the candidate, whose own Item would otherwise be able to
    // answer. An item that sits on another one is left there and moves along with it.
    const bool onAnother = parent && parent->GetComponentInParent<Item>(Inactive::Include);
    // An item with a character somewhere below it is left out, so nobody is pulled into the pile.
    const bool carriesSomeone =
        static_cast<bool>(candidate->GetObject()->GetComponentInChildren<Character>(Inactive::Include));
    if (!candidate->IsTransferableBetweenLocationsThroughCharacter() || onAnother || carriesSomeone)
      candidates.RemoveAt(i);
  }
  for (const Ref<Item>& candidate : candidates) {
    // Taken off its old parent before it is attached to the carrier, so that it does not hang on
    // two sorters.
    candidate->DepthSorting.DetachFromParentDepthSorter();
    candidate->DepthSorting.AttachToParentDepthSorter(carrier->GetObject(), false, -1);
    // Every candidate gets the same place, 5 units above the carrier; they are not spread out.
    candidate->GetObject()->SetPosition(carrier->GetObject()->Position() + Vector3(0, 5, 0));
  }
  // Comes last, when the pile is complete, so that one attachment moves all of it. The hand is
  // known to exist because the holder was chosen for having a free one.
  carrier->DepthSorting.AttachToParentDepthSorter(holder->GetVacantHand()->GetObject());
}

// Each pass takes two items from the catalogue, a base and a top, so 5 passes ask for ten. The
// width limit is not reset between passes, so each newly accepted item is narrower than all before
// it in the same call.
void QAHelper::StackObjects(int stackTimes) {
  // Infinity lets the first box of any finite width pass.
  maxWidth = std::numeric_limits<float>::infinity();
  lastPos = GetSpawnPosition();
  for (int i = 0; i < stackTimes; ++i) {
    const Ref<Item> base = GetNextStackable();
    currentStackingItem = PlainCopy(base, lastPos);
    const Ref<Item> top = GetNextStackable();
    // Without a base there is nothing to put the top on; the pass is dropped and the next one
    // tried.
    if (!currentStackingItem) continue;
    nextStackingItem = PlainCopy(top, currentStackingItem->GetObject()->Position());
    if (nextStackingItem) StartRoutine(StackThis(nextStackingItem));
  }
}

// Goes round the list once at most, starting after the cursor, for an item with a box collider on
// a direct child that is narrower than the limit. Accepting it also lowers the limit for the next
// call.
Ref<Item> QAHelper::GetNextStackable() {
  if (itemList.empty()) itemList = GetAllItems();
  for (int step = 0; step < itemList.Count(); ++step) {
    GoToNextItem();
    const Ref<Item> item = itemList[currentItem];
    if (!item) continue;
    for (const Ref<GameObject>& child : item->GetObject()->Children()) {
      const Ref<BoxCollider> box = child->GetComponent<BoxCollider>();
      // The box is tested first because CompareWidth changes the limit when it accepts; it must be
      // called only for a real box.
      if (box && CompareWidth(box->Size.x)) {
        lastLegitimateItem = item;
        return item;
      }
    }
  }
  // Nothing narrower is left, so the last accepted item is used again. This is null if none was
  // ever accepted, and PlainCopy then gives null too.
  return lastLegitimateItem;
}

// A test that also records: from infinity, a width of 3 is accepted and becomes the limit, another
// 3 is refused because it is not smaller, and 2 is accepted.
bool QAHelper::CompareWidth(float width) {
  if (width >= maxWidth) return false;
  maxWidth = width;
  return true;
}

// Attaches at the end of the frame and then notes where the item came to rest, so the position is
// read after Attach has had its effect.
Routine QAHelper::StackThis(Ref<Item> item) {
  co_await EndOfFrame();
  if (!item) co_return;
  item->Attachable.Attach();
  lastPos = item->GetObject()->Position();
}

// Shows one entry of the combination table: both parts on their own, the two together, and the
// expected result, in a row from the camera's position. Each call first throws away the objects it
// remembers from the last one, then shows the next entry.
void QAHelper::SpawnCombinable() {
  if (comboItem1) {
    if (const Ref<Trash> trash = FindInScene<Trash>()) {
      const auto throwAway = [&](const Ref<Item>& item) {
        // Objects may have lost their item or been destroyed since the last call, hence the test
        // for each.
        if (item) item->Trashable.ThrowAway(trash->GetObject(), true);
      };
      throwAway(comboItem1->GetComponent<Item>());
      if (comboItem2) throwAway(comboItem2->GetComponent<Item>());
      if (combinationTarget) throwAway(combinationTarget->GetComponentInParent<Item>(Inactive::Include));
      if (comboItem4) throwAway(comboItem4->GetComponent<Item>());
    }
  }
  // Tested only after the clearing, so an empty table still removes what the last call left.
  if (!combinationList || combinationList->empty()) return;
  // The modulo keeps the index valid if the table has become shorter: position 7 in a table of 5
  // reads entry 2.
  const CombineMap& entry = (*combinationList)[currentCombination % combinationList->Count()];
  const Vector3 c = GetCameraCenterPosition(), r(1, 0, 0);
  const auto spawn = [](const KivoPrefabReference& reference, Vector3 at) -> Ref<GameObject> {
    const Ref<GameObject> original = reference.GetPrefab();
    // The reference's own id goes into the copy, as SpawnFromTemplate does with the id it finds by
    // path. A reference without a template spawns nothing.
    return original ? ZellExtensions::SpawnUnique(original, at, Quaternion(), reference.KivoPrefabGUID) : nullptr;
  };
  // Offsets along x: the first part at 0, the second at 2, a pair of both at 4 and the result at
  // 6.
  comboItem1 = spawn(entry.ComboObject1PrefabReference, c);
  comboItem2 = spawn(entry.ComboObject2PrefabReference, c + 2 * r);
  spawn(entry.ComboObject1PrefabReference, c + 4 * r);
  // Stands in the same place as the first part just above, and is the one on which CombineThis is
  // started.
  combinationTarget = spawn(entry.ComboObject2PrefabReference, c + 4 * r);
  comboItem4 = spawn(entry.ResultPrefabReference, c + 6 * r);
  currentCombination = currentCombination + 1 >= combinationList->Count() ? 0 : currentCombination + 1;
  if (combinationTarget) {
    if (const Ref<Item> target = combinationTarget->GetComponent<Item>()) StartRoutine(CombineThis(target));
  }
}

Routine QAHelper::CombineThis(Ref<Item> item) { co_await StaticCombineThis(item); }

// Waits for the end of the frame before combining, so that both parts of the pair have been
// spawned by then.
Routine QAHelper::StaticCombineThis(Ref<Item> item) {
  co_await EndOfFrame();
  if (item) item->Combine.Combine();
}

Routine QAHelper::TakeSnapshot(int width, int height) {
  // Waits until the frame has been drawn, so the screenshot shows a complete picture.
  co_await EndOfFrame();
  const Image screen = Display::Screenshot();
  const Ref<Texture> texture = MakeAsset<Texture>(width, height, TextureFormat::RGB24);
  texture->Mipmaps = true;
  Image& pixels = texture->EditImage();
  // Copies only the area that both pictures share, without scaling: a 256 by 256 texture takes a
  // 256 by 256 corner of a larger screen, and a smaller screen leaves the rest of the texture
  // untouched.
  for (int y = 0; y < std::min(height, screen.Height); ++y) {
    for (int x = 0; x < std::min(width, screen.Width); ++x) pixels.At(x, y) = screen.At(x, y);
  }
  const std::span<const uint8_t> own = texture->RawBytes();
  // The span looks into the texture's own memory, so the bytes are copied out before they are set
  // again; source and target would otherwise be the same memory.
  const std::vector<uint8_t> raw(own.begin(), own.end());
  texture->SetRawBytes(raw);
  // The texture is made in this routine and nobody else gets hold of it, so it is released here.
  Destroy(texture);
}

void QAHelper::TakeScreenSnapshot() { StartRoutine(TakeSnapshot(256, 256)); }

// Only reads and never loads the catalogue, so before the first use of the lists the text is just
// the filter line. The item number is shown from one: cursor 0 in a list of 40 reads "Item 1/40".
std::string QAHelper::CatalogueText() {
  std::string text = std::string("Filter: ") + kFilterNames[static_cast<int>(currentItemType)];
  if (itemList.HasIndex(currentItem) && itemList[currentItem])
    text += "\nItem " + std::to_string(currentItem + 1) + "/" + std::to_string(itemList.Count()) + ": " +
            itemList[currentItem]->GetObject()->Name();
  if (characterList.HasIndex(currentCharacter) && characterList[currentCharacter])
    text += "\nCharacter: " + characterList[currentCharacter]->GetObject()->Name();
  return text;
}

}  // namespace kivo
