#pragma once

#include <utility>

#include "core/objects/component_container.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo::records {

/// The `index`th field that the record keeps.
template <std::size_t index, class T>
struct OwnField {
  T value{};
};

template <class Owner, class Indices, auto... Members>
class OwnFieldsRecord;

/// The record of a container that remembers some of its own fields: they are saved from it, loaded into it, and
/// written before the base record's part, in the order named. Its table keeps each field from its member.
template <class Owner, std::size_t... index, auto... Members>
class OwnFieldsRecord<Owner, std::index_sequence<index...>, Members...>
    : public SerializableBaseCC, public OwnField<index, MemberType<Members>>... {
  // A field without a codec stops the build here, and the note names the table's line.
  static_assert((HasCodec<MemberType<Members>> && ...),
                "a saved field has no codec: give it one in scenes/records/record_fields.h");

 public:
  void Write(SaveDataWriter& writer) const override {
    WriteAll(writer, *this, Table());
    SerializableBaseCC::Write(writer);
  }
  void Read(SaveDataReader& reader) override {
    ReadAll(reader, *this, Table());
    SerializableBaseCC::Read(reader);
  }
  void Save() override {
    if (SaveAll(*this, LiveOwner<Owner>(*this), Table())) SerializableBaseCC::Save();
  }
  void Load() override {
    LoadAll(*this, LiveOwner<Owner>(*this), Table());
    SerializableBaseCC::Load();
  }
  RecordPtr Clone(RecordPtr clone = nullptr) const override {
    return CloneLevel<SerializableBaseCC>(*this, clone, Table());
  }

 private:
  static constexpr auto Table() {
    using Record = OwnFieldsRecord;
    return std::tuple{
        Kept(static_cast<MemberType<Members> Record::*>(&OwnField<index, MemberType<Members>>::value), Members)...};
  }
};

template <class Owner, auto... Members>
using OwnFields = OwnFieldsRecord<Owner, std::make_index_sequence<sizeof...(Members)>, Members...>;

/// Explicitly instantiated by SAVED_FIELDS: an `Owner` is saved in its record under the type id.
template <class Owner, int id, auto... Members>
struct OwnFieldsOf {
  // The record is made here, so that the note of a field without a codec names the table's line.
  static_assert(sizeof(OwnFields<Owner, Members...>) > 0);
  static bool Register() { return RecordType::Register<OwnFields<Owner, Members...>, Owner>({id}); }
  [[maybe_unused]] static inline const bool kRegistered = Register();
};

}  // namespace kivo::records

/// `SAVED_FIELDS(CountingSwitch, 60, Taps);` in the container's source file, directly in namespace kivo: the fields
/// that the world remembers of it, under its record's type id in save files.
#define SAVED_FIELDS(Class, id, ...) \
  template struct records::OwnFieldsOf<Class, id KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>
/// `NAMED_SAVED_FIELDS(XRayDentist, SerializableXRayDentist, animation, animationIndex);` in the container's header,
/// after the class, which declares `class SerializableXRayDentist;`: the same record, as the class that other code
/// names. Its source file registers it, `REGISTER_RECORD(XRayDentist, XRayDentist::SerializableXRayDentist, 44);`.
/// A clone that it is not given is a new one of the named class.
#define NAMED_SAVED_FIELDS(Class, Record, ...)                                                            \
  class Class::Record : public records::OwnFields<Class KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))> { \
   public:                                                                                                \
    RecordPtr Clone(RecordPtr clone = nullptr) const override {                                           \
      return OwnFieldsRecord::Clone(clone ? std::move(clone) : std::make_shared<Record>());               \
    }                                                                                                     \
  }
