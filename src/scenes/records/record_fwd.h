#pragma once

#include <memory>

namespace kivo {

class BinaryReader;
class BinaryWriter;
class IDcomponent;
class SaveDataReader;
class SaveDataWriter;
class SerializableBaseCC;
class SerializableInternalCC;
class StateDict;

/// A save record, shared between a scene's state and the live object.
using RecordPtr = std::shared_ptr<SerializableInternalCC>;

}  // namespace kivo

// What a record class declares, in its body, of what its table in the source file defines
// (scenes/records/record_fields.h, kept_fields.h): the class then states only its fields.
//
//   class SerializableTappableObject {
//    public:
//     StateEnum TappableState = StateEnum::On;
//     bool MyEnabled = false;
//
//     DECLARE_KEPT_RECORD(SerializableTappableObject, TappableObject);
//   };
//
// declares what KEPT_RECORD_FIELDS(TappableObject::SerializableTappableObject, TappableObject, ...) defines.

/// For RECORD_FIELDS: `static Class Read(SaveDataReader&)`, `Write(SaveDataWriter&) const` and the fewest bytes that
/// the record takes, `kLeast`.
#define DECLARE_RECORD(Class)                \
  static const int kLeast;                   \
  static Class Read(SaveDataReader& reader); \
  void Write(SaveDataWriter& writer) const
/// For KEPT_RECORD_FIELDS: those of DECLARE_RECORD, `Save(const Owner&)`, `Load(Owner&) const` and `Clone()`.
#define DECLARE_KEPT_RECORD(Class, Owner) \
  DECLARE_RECORD(Class);                  \
  void Save(const Owner& owner);          \
  void Load(Owner& owner) const;          \
  Class Clone() const
/// For KEPT_RECORD_FIELDS_IN: those of DECLARE_RECORD, `Save(const Part&, const Container&)` and
/// `Load(Part&, Container&) const`, and `Clone()`.
#define DECLARE_KEPT_RECORD_IN(Class, Part, Container)     \
  DECLARE_RECORD(Class);                                   \
  void Save(const Part& part, const Container& container); \
  void Load(Part& part, Container& container) const;       \
  Class Clone() const
/// For OBJECT_RECORD_FIELDS, in a class derived from an object record: `Write` and `Read`.
#define DECLARE_OBJECT_RECORD()                      \
  void Write(SaveDataWriter& writer) const override; \
  void Read(SaveDataReader& reader) override
/// For KEPT_OBJECT_RECORD_FIELDS: those of DECLARE_OBJECT_RECORD, `Save()`, `Load()` and `Clone(clone)`.
#define DECLARE_KEPT_OBJECT_RECORD() \
  DECLARE_OBJECT_RECORD();           \
  void Save() override;              \
  void Load() override;              \
  RecordPtr Clone(RecordPtr clone = nullptr) const override
/// For BINARY_RECORD_FIELDS: `Write(BinaryWriter&) const`, `Read(BinaryReader&)` and `kLeast`.
#define DECLARE_BINARY_RECORD()           \
  static const int kLeast;                \
  void Write(BinaryWriter& writer) const; \
  void Read(BinaryReader& reader)
