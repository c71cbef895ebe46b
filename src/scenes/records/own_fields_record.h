#pragma once

#include "core/objects/component_container.h"
#include "scenes/records/record_fields.h"
#include "scenes/records/record_type_of.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo::records {

/// The record of a container that remembers some of its own fields: they are saved from it, loaded into it, and
/// written before the base record's part, in the order named.
template <class Owner, auto... Members>
class OwnFields : public SerializableBaseCC {
 public:
  void Write(SaveDataWriter& writer) const override {
    std::apply([&](const auto&... value) { (Codec<std::remove_cvref_t<decltype(value)>>::Write(writer, value), ...); },
               values);
    SerializableBaseCC::Write(writer);
  }
  void Read(SaveDataReader& reader) override {
    std::apply([&](auto&... value) { (Codec<std::remove_cvref_t<decltype(value)>>::Read(reader, value), ...); },
               values);
    SerializableBaseCC::Read(reader);
  }
  void Save() override {
    const Ref<Owner> owner = Live<Owner>();
    values = {(*owner).*Members...};
    SerializableBaseCC::Save();
  }
  void Load() override {
    if (const Ref<Owner> owner = Live<Owner>()) {
      std::apply([&](const auto&... value) { (((*owner).*Members = value), ...); }, values);
    }
    SerializableBaseCC::Load();
  }

  std::tuple<std::remove_cvref_t<decltype(std::declval<Owner&>().*Members)>...> values;
};

/// Explicitly instantiated by SAVED_FIELDS.
template <class Owner, int id, auto... Members>
struct OwnFieldsOf {
  // A field without a codec stops the build here, and the note names the table's line.
  static_assert(((sizeof(Codec<std::remove_cvref_t<decltype(std::declval<Owner&>().*Members)>>) > 0) && ...));
  static bool Register() {
    RecordType::Register<OwnFields<Owner, Members...>>({id});
    SetRecordOf(typeid(Owner), []() -> RecordPtr { return std::make_shared<OwnFields<Owner, Members...>>(); });
    return true;
  }
  [[maybe_unused]] static inline const bool kRegistered = Register();
};

}  // namespace kivo::records

/// `SAVED_FIELDS(CountingSwitch, 40, Taps);` in the container's source file, directly in namespace kivo: the fields
/// that the world remembers of it, under its record's type id in save files.
#define SAVED_FIELDS(Class, id, ...) \
  template struct records::OwnFieldsOf<Class, id KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>
