/*
 * Keeps a fixed stock of bodies that are reshaped into whichever character is asked for, and a
 * cache of the items that parked characters carried. GetCharacter wakes a body still parked under
 * the right name, or morphs a vacant one; with none vacant, a character that may be replaced gives
 * up its body. ReturnCharacter goes the other way: it saves, strips, resets and parks. A parked
 * body is in the vacancy list and may also be in the table by name, so taking it has to clear
 * both.
 */
#include "characters/pools/character_pool.h"

#include "characters/character/character.h"
#include "characters/character/serializable_character.h"
#include "characters/pools/clothes_pool.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/audio/audio_helper.h"
#include "core/items/item.h"
#include "core/items/serializable_item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/audio/audio_source.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "interactions/motion/temporary_flying_object.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "render/vector/svg_mesh_resource.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CharacterPool, CountedBehaviour, CharacterBlueprint, CharacterPoolCache);

namespace {

// Stands in the list for a body that no character has used yet, where returned bodies carry the
// time of their last interaction.
constexpr double kBlankKey = -1.0;
constexpr const char* kPooled3DAudio = "3D audio";

/// Where the templates of characters that the player made live, unless the pool knows better.
constexpr const char* kUserCreatedFolder = "characters/user_created/";

const char* UserCreatedName(AgeSetting age) {
  switch (age) {
    case AgeSetting::Baby: return "UserCreatedBaby";
    case AgeSetting::Kid: return "UserCreatedKid";
    case AgeSetting::Adult: return "UserCreatedAdult";
    case AgeSetting::Old: return "UserCreatedOld";
    default: return nullptr;
  }
}

bool BaseIsCharacter(const Ref<GameObject>& transform) {
  const Ref<ComponentContainer> base = ComponentContainer::GetBaseObjectForTransform(transform);
  return base && base.Is<Character>();
}

void Unparent(const Ref<GameObject>& object) { object->SetParent(nullptr); }

/// What the pool hands out belongs to the open scene from then on: it is saved with it, and never outlives it unseen.
void HandToOpenScene(const Ref<GameObject>& object) { object->MoveToOpenScene(); }

void UnparentAndDestroy(const Ref<GameObject>& object) {
  // Leaving the parent at once lets ReturnStuffRecursively see that the child has gone, whenever
  // the destruction itself takes effect.
  object->SetParent(nullptr);
  Destroy(object);
}

}  // namespace

Ref<CharacterPool> CharacterPool::Instance() {
  // Outside play a missing pool is no error and the caller gets null, which is why
  // LoadPoolCharacters and SpawnPoolItems still test for it.
  if (!instance && Application::IsPlaying()) {
    Raise("CharacterPool's instance has not been set! Add a PoolObjectInstantiator to your startscreen!");
  }
  return instance;
}

bool CharacterPool::SpaceForMoreCharacters() { return Character::AllInScene.Count() < MAX_CHARACTER_AMOUNT; }

void CharacterPool::Awake() {
  // A second pool removes itself before it has made any bodies, and the first stays in charge with
  // its characters.
  if (instance && instance != this) {
    Destroy(GetObject());
    return;
  }
  CharacterTransform = MakeHolder("Characters", GetObject());
  ItemTransform = MakeHolder("Items", GetObject());
  instance = this;
  // Parked bodies and items hang under this object, so they outlast the scene they came from.
  GetObject()->KeepAcrossScenes();
  SpawnCharacterBlueprints(MAX_CHARACTER_AMOUNT);
}

void CharacterPool::OnDestroy() {
  CountedBehaviour::OnDestroy();
  // The nodes live in the characters, which go with the pool.
  CharacterPoolByTimeStamp.Clear();
  // A duplicate on its way out must not clear the pointer to the pool in charge.
  if (instance == this) instance = nullptr;
}

void CharacterPool::SpawnCharacterBlueprints(int amount) {
  if (!CharacterBlueprint) return Log::Error("{} has no blank character to copy", Name());
  for (int i = 0; i < amount; ++i) {
    const Ref<GameObject> blank =
        MakeBlank(CharacterBlueprint->GetObject(), DEFAULT_CHARACTER_NAME, CharacterTransform);
    const Ref<Character> character = blank->GetComponent<Character>();
    // The list's node sits in the character itself, so a body can be in the list only once and has
    // to be removed before it is added again.
    character->VacancyListNode.value = character;
    character->VacancyListNode.size = kBlankKey;
    CharacterPoolByTimeStamp.Add(character->VacancyListNode);
  }
}

void CharacterPool::LoadPoolCharacters(bool force) {
  const Ref<CharacterPool> pool = Instance();
  if (!pool || !pool->CharacterPoolCache) return;
  if (pool->PoolRegistry.empty() || force) pool->PopulatePoolRegistry(pool->CharacterPoolCache->PooledCharacters);
}

void CharacterPool::PopulatePoolRegistry(const List<PooledCharacter>& pooledCharacters) {
  // Entries are written over by path and none is erased, so a forced load refreshes the registry
  // without dropping paths that the cache no longer has.
  for (const PooledCharacter& entry : pooledCharacters) PoolRegistry[entry.PrefabPath] = entry;
}

const CharacterPool::PooledCharacter& CharacterPool::GetPooledCharacter(const std::string& prefabPath) const {
  const PooledCharacter* entry = PoolRegistry.Find(prefabPath);
  // An unknown path raises, so the reference returned always leads to an entry in the registry.
  if (!entry) Raise("character at {} is missing pool version of itself!", prefabPath);
  return *entry;
}

Ref<GameObject> CharacterPool::GetCharacter(const std::string& prefabPath) {
  Ref<Character> character;
  if (const Ref<Character>* parked = CharacterPoolByKey.Find(PooledName(prefabPath))) {
    // Copied out of the table first, because the next line removes the entry that parked points
    // to. This body still has the character's looks and needs no morph.
    character = *parked;
    CharacterPoolByKey.Remove(PooledName(prefabPath));
    CharacterPoolByTimeStamp.Remove(character->VacancyListNode);
    // ReturnCharacter took the body off this list. Until it is back it doesn't count towards the
    // limit, and ReturnAllCharacters would miss it.
    character->Subscribed.JoinForLife(Character::AllInScene, &*character);
    character->SetSleepBubble(false);
    character->ForceWakeUp();
    character->ResetArmAndLegAnimations();
    if (character->GetObject()->Root() == GetObject()) HandToOpenScene(character->GetObject());
    if (character->FrontHairSpot) character->FrontHairSpot->Setup(character);
    character->DepthSorting.CalculateBaseThickness();
  } else {
    character = PrepareCharacterMorph(GetPooledCharacter(prefabPath));
    character->Subscribed.JoinForLife(Character::AllInScene, &*character);
    if (character->FrontHairSpot) character->FrontHairSpot->Setup(character);
  }
  return character->GetObject();
}

Ref<Character> CharacterPool::PrepareCharacterMorph(const PooledCharacter& poolChar) {
  if (!CharacterPoolByTimeStamp.FirstNode) {
    Ref<Character> oldest;
    double best = kInfinity;
    for (const Ref<Character>& candidate : CharactersAvailableForReplace) {
      // Equal times go to the later candidate: of 12, 5 and 5 the second 5 is taken. Starting from
      // infinity lets the first live candidate through.
      if (candidate && candidate->InteractedWithTimeStamp <= best) {
        best = candidate->InteractedWithTimeStamp;
        oldest = candidate;
      }
    }
    if (!oldest) {
      Raise(
          "CharacterPool couldn't find a character for {} to replace! This is probably because the Sidewalk "
          "contains more characters than allowed, ISN'T THAT SO?",
          poolChar.PrefabPath);
    }
    oldest->HasBeenReplaced = true;
    // This puts the oldest character's node into the vacancy list, so LastNode below is there to
    // be read.
    ReturnCharacter(oldest, true, true);
    for (const Ref<Character>& character : Character::AllInScene) character->DepthSorting.CalculateBaseThickness();
  }
  const Ref<Character> body = CharacterPoolByTimeStamp.LastNode->value;
  // The body may still be filed under the character it was last. Left there, that name would later
  // lead GetCharacter to a body that has become someone else. It has to be done before Morph
  // renames it.
  CharacterPoolByKey.Remove(body->Name());
  CharacterPoolByTimeStamp.Remove(body->VacancyListNode);
  return Morph(body, poolChar);
}

Ref<Character> CharacterPool::Morph(const Ref<Character>& bluePrint, const PooledCharacter& pooledCharacter) {
  const List<Ref<GameObject>> transforms = DepthFirst(bluePrint->GetObject());
  // Poses are matched by their place in depth-first order, so body and template need the same
  // hierarchy. One extra object under the body shifts every pose after it, and the loop just stops
  // at the shorter list.
  for (int i = 0; i < transforms.Count() && i < pooledCharacter.AllChildren.Count(); ++i) {
    pooledCharacter.AllChildren[i].LoadTransformValues(transforms[i]);
  }
  pooledCharacter.ApplyLooks(bluePrint->GetObject());
  if (bluePrint->HatSpot) bluePrint->HatSpot->RememberTemplateScale();

  pooledCharacter.DressBody(*bluePrint);
  bluePrint->ReplaceCharacter(pooledCharacter);

  bluePrint->SetSleepBubble(false);
  bluePrint->ForceWakeUp();
  // ReturnCharacter files the body under this name, which is how GetCharacter finds it again
  // without a morph.
  bluePrint->GetObject()->SetName(pooledCharacter.Name);
  pooledCharacter.FileBody(*bluePrint);
  bluePrint->ResetArmAndLegAnimations();
  // A body that already stands in a scene stays where it is; only one still under the pool is
  // moved.
  if (bluePrint->GetObject()->Root() == GetObject()) HandToOpenScene(bluePrint->GetObject());
  bluePrint->DepthSorting.CalculateBaseThickness();
  return bluePrint;
}

// The order matters: the character is saved while it still has its things, then stripped, then
// reset, and only at the end entered as vacant. A body listed earlier could be taken while it is
// still being cleared.
void CharacterPool::ReturnCharacter(Ref<Character> returnCharacter, bool isbeingReplaced, bool save) {
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  // Outside a location nothing is saved, whatever the caller asked for.
  const bool saving = save && scene && scene->IsLocation();
  // Read before the reset, so that the list is sorted by the real last interaction whatever the
  // reset does to it.
  const double timeStamp = returnCharacter->InteractedWithTimeStamp;
  // A finger still on the character is made to let go, so that it doesn't hold on to a parked
  // body.
  if (returnCharacter->TouchParser && returnCharacter->TouchParser->IsTouching()) {
    returnCharacter->TouchParser->ForceRelease();
  }
  // The snore loops on a pooled 3D source, which is handed back to the scene below.
  returnCharacter->StopSleepEffects();

  if (saving) {
    ZellSerialization::SaveCC(returnCharacter);
    if (isbeingReplaced && returnCharacter->MySICC) {
      if (const auto record = returnCharacter->MySICC->As<Character::SerializableCharacter>()) {
        record->LetGo();
      }
      // Noted before the record is removed and the links are cut, after which the character may no
      // longer lead to it.
      ReplacedSICCs.Add(returnCharacter->MySICC);
    }
    ZellSerialization::RemoveCC(returnCharacter);
  }
  returnCharacter->DetachFromWater(true, true);

  List<Ref<Item>> itemsToCache;
  ReturnStuffRecursively(returnCharacter->GetObject(), saving, isbeingReplaced, itemsToCache);
  // Only now: filing what she carries asks for her record, and would otherwise bind the parked body a blank one.
  CutRecordLinks(*returnCharacter);
  for (const Ref<Item>& item : itemsToCache) item->DepthSorting.DetachFromParentDepthSorter();
  // Until the end of the frame these items are still under the parked body, and CacheItem then
  // moves them to the item holder.
  if (saving) StartCountedCoroutine(CacheItemsDelayed(itemsToCache));

  for (const Ref<AudioSource>& source : returnCharacter->GetComponentsInChildren<AudioSource>()) {
    if (source->GetObject() != returnCharacter->GetObject()) Destroy(source->GetObject());
  }

  ResetBody(returnCharacter);

  returnCharacter->GetObject()->SetParent(CharacterTransform, Keep::LocalPose);
  returnCharacter->GetObject()->SetLocalPosition({});
  // A character the player made is not filed by name, so its body can only be used again through a
  // morph.
  if (!returnCharacter->IsUserCreated()) CharacterPoolByKey[returnCharacter->Name()] = returnCharacter;
  // Has to be set before SortAdd, which places the node by it.
  returnCharacter->VacancyListNode.size = timeStamp;
  CharacterPoolByTimeStamp.SortAdd(returnCharacter->VacancyListNode);
  returnCharacter->Subscribed.Leave(Character::AllInScene, &*returnCharacter);
  CharactersAvailableForReplace.Remove(returnCharacter);
}

void CharacterPool::ResetBody(const Ref<Character>& character) {
  character->ResetForPool();
  // The spots are off before their detach events arrive, so they forget here what they wore.
  if (character->MaskSpot) character->MaskSpot->Reset();
  if (character->HatSpot) character->HatSpot->Reset();
  if (character->FrontHairSpot) character->FrontHairSpot->Reset();
  if (character->MyClothingSpot) character->MyClothingSpot->Reset();
  if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) floor->RemoveCharacter(character);
  character->DepthSorting.DetachFromParentDepthSorter();
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioHelper::StopClip(package->Sfx_CharacterWalkFast, character->GetObject());
    AudioHelper::StopClip(package->Sfx_CharacterWalkSlow, character->GetObject());
  }
}

// Ends because ReturnCharacter takes each character off this list. It may also park one that the
// character holds, so the list is read afresh every time instead of being walked.
void CharacterPool::ReturnAllCharacters(bool save) {
  while (!Character::AllInScene.empty()) ReturnCharacter(Character::AllInScene.back(), false, save);
}

void CharacterPool::ReturnStuffRecursively(const Ref<GameObject>& transform, bool gonnaSave, bool isBeingReplaced,
                                           List<Ref<Item>>& itemsToCache) {
  // With children A, B and C, when B leaves at index 1, C moves into its place. The step back then
  // makes the loop look at index 1 again.
  for (int i = 0; i < transform->ChildCount(); ++i) {
    const Ref<GameObject> child = transform->Child(i);
    ReturnChild(child, gonnaSave, isBeingReplaced, itemsToCache);
    // Whatever left is not to be skipped over.
    if (i < transform->ChildCount() && transform->Child(i) != child) --i;
  }
}

void CharacterPool::ReturnChild(const Ref<GameObject>& child, bool gonnaSave, bool isBeingReplaced,
                                List<Ref<Item>>& itemsToCache) {
  // An effect left running under the body goes; the rig's own particle templates (crumbs, the change of clothes) are
  // self-removing too, but are only ever copied, never played, and must stay or every later morph is off by one.
  if (const Ref<ParticleSystem> particles = child->GetComponent<ParticleSystem>();
      particles && particles->RemoveWhenDone && (!particles->IsStopped() || particles->IsAlive())) {
    return UnparentAndDestroy(child);
  }
  const Ref<ComponentContainer> container = child->GetComponent<ComponentContainer>();
  if (!container) {
    if (Contains(child->Name(), kPooled3DAudio) && BaseIsCharacter(child)) {
      // Set free rather than destroyed. If it stayed, ReturnCharacter would destroy it along with
      // the other sound objects under the body.
      Unparent(child);
    } else if (child->GetComponent<TemporaryFlyingObject>() && BaseIsCharacter(child)) {
      UnparentAndDestroy(child);
    }
    return;
  }

  // Stopped before the save, so that no routine goes on changing the thing after it has been
  // filed.
  container->StopCountedCoroutines();
  // Has to come before the flag is read below, because it can turn the flag off.
  if (gonnaSave) SaveWholeIfWornAtLoad(container);
  const bool ignored = container->MySaveState.ignoreSerialize;
  if (ignored) {
    const Ref<ComponentContainer> base = container->GetBaseObject();
    // A thing left out of saves is destroyed here, unless its base object is an item. Then it goes
    // on, but is not saved.
    if (!base || !base->GetComponent<Item>()) return UnparentAndDestroy(child);
  }
  // A held character gets the whole return, with its own place in the pool, instead of being
  // treated as a thing.
  if (const Ref<Character> held = container.As<Character>()) return ReturnCharacter(held, isBeingReplaced, gonnaSave);

  if (gonnaSave && !ignored) {
    ZellSerialization::SaveCC(container);
    if (isBeingReplaced && container->MySICC) ReplacedSICCs.Add(container->MySICC);
  }
  if (const Ref<Item> item = container.As<Item>()) {
    if (item->ClothingComponent.Enabled && item->ClothingComponent.IsWorn) {
      // What is worn goes to the clothes pool; only loose items reach the item cache.
      ClothesPool::Instance()->ReturnClothes(item, gonnaSave);
    } else if (ignored) {
      UnparentAndDestroy(child);
    } else {
      SetDestroyedBySidewalk(item, true);
      itemsToCache.Add(item);
    }
  }
  if (gonnaSave) {
    ZellSerialization::RemoveCC(container);
    CutRecordLinks(*container);
  }
  ReturnStuffRecursively(child, gonnaSave, isBeingReplaced, itemsToCache);
}

void CharacterPool::SaveWholeIfWornAtLoad(const Ref<ComponentContainer>& container) {
  const Ref<Item> garment = container.As<Item>();
  if (!garment || !container->MySaveState.ignoreSerialize || !garment->ClothingComponent.Enabled ||
      !garment->ClothingComponent.IsWorn) {
    return;
  }
  // Clothes put on at load are left out of the world's saves, so their record may still count as filed from long
  // ago, and then its parts would be saved after the garment's record is gone. Going with their wearer, they are
  // saved as any other worn garment, parts and all.
  container->MySaveState.ignoreSerialize = false;
  if (container->MySICC) container->MySICC->ClearSaveFlags();
}

void CharacterPool::SetDestroyedBySidewalk(const Ref<ComponentContainer>& item, bool flag) {
  // Inactive parts are included, so that clearing the flag in GetItemFromCache reaches the same
  // parts as setting it.
  for (const Ref<ComponentContainer>& part : item->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
    part->DestroyedBySidewalk = flag;
  }
}

std::string CharacterPool::GetPrefabPathForAge(AgeSetting age) {
  const char* name = UserCreatedName(age);
  // An age without a template gives an empty path.
  if (!name) return "";
  if (instance) {
    // The registry is searched by name first, since it knows the real path. Without a match, Kid
    // gives characters/user_created/UserCreatedKid.
    for (const auto& [path, entry] : instance->PoolRegistry) {
      if (entry.Name == name) return path;
    }
  }
  return std::string(kUserCreatedFolder) + name;
}

const List<CharacterPool::PooledCharacter::Child>& CharacterPool::GetAgeSpecificTransformData(AgeSetting age) const {
  return GetPooledCharacter(GetPrefabPathForAge(age)).AllChildren;
}

void CharacterPool::ApplyTransformDataForAge(const Ref<GameObject>& character, AgeSetting age, int startIndex) const {
  const List<PooledCharacter::Child>& poses = GetAgeSpecificTransformData(age);
  const List<Ref<GameObject>> transforms = DepthFirst(character);
  // Unlike Morph, which poses as many objects as it can, this leaves the character untouched when
  // the lengths differ.
  if (poses.Count() != transforms.Count()) {
    return Log::Error(
        "The transformdata for age {} of length {} does not match the length of the character hierarchy {}",
        static_cast<int>(age), poses.Count(), transforms.Count());
  }
  // Objects before startIndex keep their pose: with 1, the root stays as it is. A negative index
  // counts as 0.
  for (int i = Max(startIndex, 0); i < transforms.Count(); ++i) {
    poses[i].LoadTransformValues(transforms[i]);
  }
  if (const Ref<HatSpot> hat = character->GetComponentInChildren<HatSpot>(Inactive::Include))
    hat->RememberTemplateScale();
}

void CharacterPool::SpawnPoolItems() {
  const Ref<CharacterPool> pool = Instance();
  // A cache with anything in it counts as filled, so the spawning is not repeated while items wait
  // there.
  if (!pool || !pool->CachedItemsDict.empty()) return;
  PlaysetScene* sidewalk = PlaysetScene::SidewalkScene();
  if (!sidewalk) return;
  const Ref<ZellSerialization> serialization = ZellSerialization::Instance();
  const WorkingWithDict before = serialization->CurrentWorkingCCDict;
  // Records filed while spawning have to go to the sidewalk's dictionary. The old choice is put
  // back at the end, so a return added in between would leave later work on the wrong one.
  serialization->CurrentWorkingCCDict = WorkingWithDict::Sidewalk;
  // Spawning files records, so the walk goes over a copy.
  const List<RecordPtr> records = [&] {
    List<RecordPtr> all;
    for (const auto& [id, record] : sidewalk->GetOrPopulateActiveStateDict()) all.Add(record);
    return all;
  }();
  for (const RecordPtr& record : records) {
    const auto itemRecord = record->As<Item::SerializableItem>();
    // Worn clothes are left out, and so is an id already cached, whose entry a second copy would
    // replace.
    if (!itemRecord || pool->CachedItemsDict.Contains(record->ID()) || itemRecord->SerializableClothing.IsWorn)
      continue;
    const Ref<GameObject> spawned = record->SpawnInstance();
    if (!spawned) continue;
    const Ref<ComponentContainer> container = spawned->GetComponent<ComponentContainer>();
    if (container) SerializableBaseCC::InitLoading(container, itemRecord);
    if (const Ref<Item> item = spawned->GetComponent<Item>()) pool->CacheItem(item);
    for (const Ref<ComponentContainer>& part : spawned->GetComponentsInChildren<ComponentContainer>()) {
      CutRecordLinks(*part);
    }
  }
  serialization->CurrentWorkingCCDict = before;
}

void CharacterPool::Release(GameObject& item) {
  // Asked first because Instance raises during play when there is no pool. Loading a pet comes
  // through here, pool or not.
  if (!HasInstance()) return;
  const Ref<GameObject> parent = item.Parent();
  // Only an object directly under the item holder is let out; any other keeps its parent.
  if (parent && parent == Instance()->ItemTransform) item.SetParent(nullptr);
}

void CharacterPool::CacheItem(const Ref<Item>& item) {
  item->GetObject()->SetParent(ItemTransform, Keep::LocalPose);
  item->GetObject()->SetActive(true);
  if (item->Animator && item->Animator->State != ItemAnimator::StateEnum::Default) {
    item->Animator->Animate(ItemAnimator::StateEnum::Default);
  }
  // Filed by its saved id, which is what GetItemFromCache looks for. A second item with the same
  // id takes over the entry.
  CachedItemsDict[item->MySaveState.MyID] = item;
  const Vector3 local = item->GetObject()->LocalPosition();
  // The item goes to the middle of the holder but keeps its z.
  item->GetObject()->SetLocalPosition({0, 0, local.z});
}

// Takes the list by value, because the caller's own list is gone by the time the wait ends.
Routine CharacterPool::CacheItemsDelayed(List<Ref<Item>> items) {
  co_await EndOfFrame();
  for (const Ref<Item>& item : items) {
    // An item may have been destroyed since the list was made.
    if (item) CacheItem(item);
  }
}

Ref<GameObject> CharacterPool::GetItemFromCache(const IDcomponent& id) {
  const Ref<ComponentContainer>* cached = CachedItemsDict.Find(id);
  if (!cached) return nullptr;
  // Copied before the removal, which ends the entry that cached points to. An entry whose item has
  // died is removed as well, and the caller gets null.
  const Ref<ComponentContainer> item = *cached;
  CachedItemsDict.Remove(id);
  if (!item) return nullptr;
  SetDestroyedBySidewalk(item, false);
  HandToOpenScene(item->GetObject());
  return item->GetObject();
}

bool CharacterPool::TryRemoveItemFromCache(const IDcomponent& id) {
  const Ref<ComponentContainer>* cached = CachedItemsDict.Find(id);
  // An item owned by a character stays cached. On false nothing has changed, whether the id was
  // unknown, the item dead or owned.
  if (!cached || !*cached || (*cached)->MySaveState.OwnedByCharacter) return false;
  const Ref<ComponentContainer> item = *cached;
  // Switched off before it moves, so that it doesn't show in the open scene.
  item->GetObject()->SetActive(false);
  item->GetObject()->MoveToOpenScene();
  CachedItemsDict.Remove(id);
  return true;
}

void CharacterPool::RemoveItemsFromCacheIfNeeded() {
  // Goes by the keys rather than the entries, since entries are removed on the way.
  for (const IDcomponent& id : CachedItemsDict.Keys()) {
    const Ref<ComponentContainer> item = CachedItemsDict.At(id);
    if (item && item->MySaveState.OwnedByCharacter) continue;
    if (item) {
      SetDestroyedBySidewalk(item, true);
      item->GetObject()->SetActive(false);
      item->GetObject()->MoveToOpenScene();
    }
    // Entries whose item has died are dropped here too.
    CachedItemsDict.Remove(id);
  }
}

void CharacterPool::ClearCache() {
  for (const auto& [id, item] : CachedItemsDict) {
    if (!item) continue;
    SetDestroyedBySidewalk(item, true);
    Destroy(item->GetObject());
  }
  CachedItemsDict.clear();

  List<Ref<Character>> parked;
  // Collected first, because the second loop removes entries from this same table.
  for (const auto& [name, character] : CharacterPoolByKey) {
    if (character && character->Name() != DEFAULT_CHARACTER_NAME) parked.Add(character);
  }
  for (const Ref<Character>& character : parked) {
    if (CharactersAvailableForReplace.Contains(character)) {
      Log::Error("A pooled character is in CharactersAvailableForReplace, this seems wrong. character {}",
                 character->Name());
    }
    // Has to use the old name, so it comes before the renaming.
    CharacterPoolByKey.Remove(character->Name());
    character->GetObject()->SetName(DEFAULT_CHARACTER_NAME);
    // With its meshes emptied, the body must not be found by name again. It is still in the
    // vacancy list, so its next use goes through Morph, which gives it new looks.
    SVGMeshResource::NullSVGsOnObjectHierarchy(character->GetObject());
  }
}

}  // namespace kivo
