#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "scenes/records/record_fwd.h"
#include "scenes/records/record_type_of.h"
#include "scenes/records/serializable_save_state.h"

namespace kivo {

class GameObject;
class PlaysetScene;

/// What the world remembers of one object. Used as it is for the parts inside a base object.
///
/// A derived record writes, reads and clones its own fields first, then its base's. It keeps sub-records by value and
/// names its type id with REGISTER_RECORD.
class SerializableInternalCC : public ISaveDataWriteable, public std::enable_shared_from_this<SerializableInternalCC> {
 public:
  void Write(SaveDataWriter& writer) const override;
  virtual void Read(SaveDataReader& reader);
  /// Brings a record of an older file up to date, given the shipped record of the same object.
  virtual void Migrate(int fromVersion, const RecordPtr& originalSICC, PlaysetScene& scene,
                       StateDict& activeStateDict) {}
  /// Fills `clone`, or a new record of this class when none is given, with this record's fields, and returns it; none,
  /// changing nothing, when `clone` is of another class. The copy is bound to no object; what it must not take is in
  /// the tables' clone rules.
  virtual RecordPtr Clone(RecordPtr clone = nullptr) const;
  virtual bool ShouldSpawn() { return false; }
  virtual bool TrySpawn() { return false; }
  virtual Ref<GameObject> SpawnInstance() { return nullptr; }
  virtual void Save();
  virtual void Load();
  virtual void PostLoadAll() {}
  /// The type id that the class was registered with.
  virtual int GetUniqueID() const;
  virtual void UpdateSceneAndSideWalkCategory();
  /// The object was trashed.
  virtual void Reset() {}

  void ForceUpdateSceneAndSideWalkCategoryOnSICC(const std::string& scene, CategoryID category);
  /// Makes this the container's record, and it this record's object.
  void Bind(const Ref<ComponentContainer>& container);
  /// Lets the next save capture the object again.
  void ClearSaveFlags() { HasBeenSaved = HasUpdatedSceneAndSidewalkCategory = false; }

  const IDcomponent& ID() const { return serializableSaveState.IDComponent; }
  /// The live object as its own class: `Live<Lamp>()->IsOn`.
  template <class T>
  Ref<T> Live() const {
    return MyCC.template As<T>();
  }
  /// Null unless this record is a T.
  template <class T>
  std::shared_ptr<T> As() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }
  /// What a record's `Clone` fills: a new T when given none, the record itself when it is a T, and none when it is of
  /// another class.
  template <class T>
  static std::shared_ptr<T> GetObjAsType(const RecordPtr& record) {
    return record ? std::dynamic_pointer_cast<T>(record) : std::make_shared<T>();
  }

  /// Files the record in the state of the scene that it belongs to, and in no other.
  static void SelectSaveDict(const RecordPtr& sicc, PlaysetScene* scene, bool originalState, bool isRead);
  static void RemoveFromOtherDicts(const RecordPtr& sicc, PlaysetScene* scene, const IDcomponent& id);

  bool HasBeenSaved = false;
  bool HasUpdatedSceneAndSidewalkCategory = false;
  /// The place in the street view's roster; never stored.
  int SidewalkIndex = -1;
  SerializableSaveState serializableSaveState;
  /// None while the object is not spawned.
  Ref<ComponentContainer> MyCC;
};

/// Ties a record class to its number in save files.
class RecordType {
 public:
  /// The first id is the one written; files may hold any of them. An `Owner` is saved in a T, and so is each of
  /// its subclasses that has no record of its own.
  template <class T, class Owner = void>
  static bool Register(std::initializer_list<int> ids) {
    Add(typeid(T), ids, []() -> RecordPtr { return std::make_shared<T>(); });
    if constexpr (!std::is_void_v<Owner>) {
      records::SetRecordOf(typeid(Owner), []() -> RecordPtr { return std::make_shared<T>(); });
    }
    return true;
  }

  /// A new empty record of the class with this type id. An unknown id is refused.
  static RecordPtr Create(int id);
  static int IdOf(const SerializableInternalCC& record);
  static List<int> AllIds();

 private:
  static void Add(const std::type_info& type, std::initializer_list<int> ids, RecordPtr (*create)());
};

namespace records {

/// A record of any registered class with its type's id in front, as a scene's file lists them. An id that no class has
/// is refused.
struct TypedRecordCodec {
  static void Write(SaveDataWriter& writer, const RecordPtr& record);
  static void Read(SaveDataReader& reader, RecordPtr& record);
  /// The type id, and the save state of an object that is not instantiated.
  static inline const int kLeast = static_cast<int>(sizeof(int32_t)) + SerializableSaveState::kLeast;
};

}  // namespace records
}  // namespace kivo

/// `REGISTER_RECORD(Item, Item::SerializableItem, 2);` in the record's source file: an item is saved in a
/// SerializableItem, type id 2.
#define REGISTER_RECORD(Owner, Class, ...) \
  [[maybe_unused]] static const bool KIVO_RECORD_NAME(__LINE__) = RecordType::Register<Class, Owner>({__VA_ARGS__})
#define KIVO_RECORD_NAME(line) KIVO_RECORD_NAME_AT(line)
#define KIVO_RECORD_NAME_AT(line) kRecordRegistered##line
