#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/paths.h"

namespace kivo::fuzz {

/// A data folder of the run's own, so that the files a reader meets are only those that the fuzzer writes.
inline void UseOwnDataFolder() {
  std::string folder = std::filesystem::temp_directory_path() / "kivo-fuzz-XXXXXX";
  if (!mkdtemp(folder.data())) std::abort();
  Paths::SetDataFolder(folder);
}

/// Raising is how a reader refuses; anything else is a fault.
template <class Read>
void Refused(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace kivo::fuzz
