#pragma once

#include "characters/pools/character_pool_cache.h"
#include "core/identity/id_component.h"
#include "core/update/counted_behaviour.h"
#include "core/util/quick_list.h"
#include "engine/base/ordered_map.h"

namespace kivo {

class ComponentContainer;
class Item;
class SerializableInternalCC;

/// A stock of bodies that outlives every scene and becomes whichever characters a scene needs. It also keeps what
/// parked characters were carrying.
class CharacterPool : public CountedBehaviour {
 public:
  using PooledCharacter = kivo::PooledCharacter;

  static constexpr const char* DEFAULT_CHARACTER_NAME = "CharacterBlueprint";
  static constexpr int MAX_CHARACTER_AMOUNT = 36;
  /// Characters of the scene whose bodies may be taken when there is no other.
  static inline List<Ref<Character>> CharactersAvailableForReplace;

  Ref<Character> CharacterBlueprint;
  Ref<kivo::CharacterPoolCache> CharacterPoolCache;
  /// The inactive holders of parked characters and cached items.
  Ref<GameObject> CharacterTransform;
  Ref<GameObject> ItemTransform;
  /// Records whose objects were taken away to make room, and must not spawn again in this load.
  List<std::shared_ptr<SerializableInternalCC>> ReplacedSICCs;

  /// Raises when there is none while playing.
  static Ref<CharacterPool> Instance();
  static bool HasInstance() { return static_cast<bool>(instance); }
  static bool SpaceForMoreCharacters();

  static void LoadPoolCharacters(bool force);
  void PopulatePoolRegistry(const List<PooledCharacter>& pooledCharacters);
  const PooledCharacter& GetPooledCharacter(const std::string& prefabPath) const;

  Ref<GameObject> GetCharacter(const std::string& prefabPath);
  Ref<Character> PrepareCharacterMorph(const PooledCharacter& poolChar);
  Ref<Character> Morph(const Ref<Character>& bluePrint, const PooledCharacter& pooledCharacter);
  void ReturnCharacter(Ref<Character> returnCharacter, bool isbeingReplaced, bool save);
  void ReturnAllCharacters(bool save);

  /// The template of a character that the player made; empty for no age.
  static std::string GetPrefabPathForAge(AgeSetting age);
  const List<PooledCharacter::Child>& GetAgeSpecificTransformData(AgeSetting age) const;
  void ApplyTransformDataForAge(const Ref<GameObject>& character, AgeSetting age, int startIndex) const;

  static void SpawnPoolItems();
  void CacheItem(const Ref<Item>& item);
  /// A cached item that is loaded again leaves the pool.
  static void Release(GameObject& item);
  Routine CacheItemsDelayed(List<Ref<Item>> items);
  Ref<GameObject> GetItemFromCache(const IDcomponent& id);
  bool TryRemoveItemFromCache(const IDcomponent& id);
  void RemoveItemsFromCacheIfNeeded();
  void ClearCache();
  /// Lets clothes that a character was dressed in at load be saved with her when she leaves, or when they hold a thing.
  static void SaveWholeIfWornAtLoad(const Ref<ComponentContainer>& container);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SpawnCharacterBlueprints(int amount);
  /// Undoes what play has done to a body that is going back to the pool.
  static void ResetBody(const Ref<Character>& character);
  void ReturnStuffRecursively(const Ref<GameObject>& transform, bool gonnaSave, bool isBeingReplaced,
                              List<Ref<Item>>& itemsToCache);
  void ReturnChild(const Ref<GameObject>& child, bool gonnaSave, bool isBeingReplaced, List<Ref<Item>>& itemsToCache);
  static void SetDestroyedBySidewalk(const Ref<ComponentContainer>& item, bool flag);

  static inline Ref<CharacterPool> instance;
  /// Newest first, and blanks last.
  LinkedLists::QuickList<Ref<Character>> CharacterPoolByTimeStamp;
  OrderedMap<std::string, Ref<Character>> CharacterPoolByKey;
  OrderedMap<std::string, PooledCharacter> PoolRegistry;
  OrderedMap<IDcomponent, Ref<ComponentContainer>> CachedItemsDict;
};

}  // namespace kivo
