// Feeds arbitrary bytes to the reader of the avatar file. Most inputs go to the feature sets' reader directly, which
// must read back what it writes; every sixteenth goes the whole way through the save system's file access, where a
// file that fails to read is set aside.
//
//   ninja -C build/fuzz fuzz_avatar_file && build/fuzz/bin/fuzz_avatar_file -max_total_time=60

#include <cstdint>
#include <string>

#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/storage/files.h"
#include "fuzz/fuzz_support.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/streams/binary_stream.h"
#include "scenes/world/zell_serialization.h"

namespace {

constexpr size_t kWholeWayEvery = 16;
/// What the manager writes.
constexpr int32_t kNewestVersion = 21;

/// Reads as the manager does (a version, a count, and that many feature sets) and writes them back as it would.
std::string ReadAndWriteBack(std::string_view bytes) {
  using namespace kivo;
  BinaryReader reader(bytes);
  reader.Read<int32_t>();
  const auto count = reader.Read<int32_t>();
  BinaryWriter writer;
  writer.Write<int32_t>(kNewestVersion);
  writer.Write<int32_t>(count);
  for (int i = 0; i < count; ++i) {
    AvatarFeatureSet featureSet;
    featureSet.Read(reader);
    featureSet.Write(writer);
  }
  return std::string(writer.Written());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kivo::fuzz::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size % kWholeWayEvery != 0) {
    fuzz::Refused([&] {
      // What was read is written in the newest version; read again, it must come out the same.
      const std::string written = ReadAndWriteBack(bytes);
      if (ReadAndWriteBack(written) != written) __builtin_trap();
    });
    return 0;
  }
  const Path file = FilePaths::GetAvatarSaveFilePath();
  std::filesystem::create_directories(file.parent_path());
  if (!Files::WriteAtomically(file, bytes)) std::abort();
  ZellSerialization::FilePool().Close(file);
  AvatarSerializationManager manager;
  manager.Load();
  std::filesystem::remove_all(file.parent_path());
  return 0;
}
