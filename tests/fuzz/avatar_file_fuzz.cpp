// Feeds arbitrary bytes to the reader of the avatar file, through the save system's own file access.
//
//   ninja -C build/fuzz fuzz_avatar_file && build/fuzz/bin/fuzz_avatar_file -max_total_time=60

#include <cstdint>
#include <string>

#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/storage/files.h"
#include "fuzz/fuzz_support.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/world/zell_serialization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kivo::fuzz::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Path file = FilePaths::GetAvatarSaveFilePath();
  std::filesystem::create_directories(file.parent_path());
  if (!Files::WriteAtomically(file, bytes)) std::abort();
  ZellSerialization::FilePool().Close(file);
  // A file that fails to read is set aside and logged; nothing may crash, hang or take memory the bytes do not hold.
  AvatarSerializationManager manager;
  manager.Load();
  std::filesystem::remove_all(file.parent_path());
  return 0;
}
