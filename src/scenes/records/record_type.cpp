/*
 * Maps the type ids in save data to factories, and record classes back to the id they are written
 * with. Registration fills both maps; a record is then stored as its id followed by its fields, so
 * reading can build the right class before filling it.
 */
#include <map>
#include <typeindex>

#include "engine/base/strings.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

struct Registry {
  std::map<int, RecordPtr (*)()> makers;
  /// The id that each class is written with.
  std::map<std::type_index, int> classes;
};

// Built on first use, because records register from static initialisers in other source files,
// whose order is not fixed.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RecordType::Add(const std::type_info& type, std::initializer_list<int> ids, RecordPtr (*create)()) {
  // The first id is the one written, the rest are only read: {7, 3} saves as 7 and loads from
  // either.
  TheRegistry().classes.emplace(type, *ids.begin());
  for (const int id : ids) {
    if (!TheRegistry().makers.emplace(id, create).second) Raise("Two record classes have the type id {}", id);
  }
}

RecordPtr RecordType::Create(int id) {
  const auto found = TheRegistry().makers.find(id);
  if (found == TheRegistry().makers.end()) Raise("Unknown typeId: {}", id);
  return found->second();
}

int RecordType::IdOf(const SerializableInternalCC& record) {
  // Looks up the dynamic type exactly, so an unregistered derived class raises instead of passing
  // as its base.
  const auto found = TheRegistry().classes.find(typeid(record));
  if (found == TheRegistry().classes.end()) Raise("{} has no REGISTER_RECORD", Demangle(typeid(record).name()));
  return found->second;
}

List<int> RecordType::AllIds() {
  List<int> ids;
  for (const auto& [id, maker] : TheRegistry().makers) ids.Add(id);
  return ids;
}

void records::TypedRecordCodec::Write(SaveDataWriter& writer, const RecordPtr& record) {
  writer.WriteInt(record->GetUniqueID());
  record->Write(writer);
}

void records::TypedRecordCodec::Read(SaveDataReader& reader, RecordPtr& record) {
  record = RecordType::Create(reader.ReadInt());
  record->Read(reader);
}

}  // namespace kivo
