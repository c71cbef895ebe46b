#pragma once

#include <memory>

namespace kivo {

class IDcomponent;
class SaveDataReader;
class SaveDataWriter;
class SerializableBaseCC;
class SerializableInternalCC;
class StateDict;

/// A save record, shared between a scene's state and the live object.
using RecordPtr = std::shared_ptr<SerializableInternalCC>;

}  // namespace kivo
