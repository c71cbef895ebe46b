#include <map>
#include <typeindex>

#include "engine/base/strings.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {
namespace {

struct RecordClass {
  int id;
  RecordPtr (*copy)(const SerializableInternalCC&);
};

struct Registry {
  std::map<int, RecordPtr (*)()> makers;
  std::map<std::type_index, RecordClass> classes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

const RecordClass& ClassOf(const SerializableInternalCC& record) {
  const auto found = TheRegistry().classes.find(typeid(record));
  if (found == TheRegistry().classes.end()) Raise("{} has no REGISTER_RECORD", Demangle(typeid(record).name()));
  return found->second;
}

}  // namespace

void RecordType::Add(const std::type_info& type, std::initializer_list<int> ids, RecordPtr (*create)(),
                     RecordPtr (*copy)(const SerializableInternalCC&)) {
  TheRegistry().classes.emplace(type, RecordClass{*ids.begin(), copy});
  for (const int id : ids) {
    if (!TheRegistry().makers.emplace(id, create).second) Raise("Two record classes have the type id {}", id);
  }
}

RecordPtr RecordType::Create(int id) {
  const auto found = TheRegistry().makers.find(id);
  if (found == TheRegistry().makers.end()) Raise("Unknown typeId: {}", id);
  return found->second();
}

RecordPtr RecordType::Copy(const SerializableInternalCC& record) { return ClassOf(record).copy(record); }

int RecordType::IdOf(const SerializableInternalCC& record) { return ClassOf(record).id; }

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
