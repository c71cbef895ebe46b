// Feeds arbitrary bytes to the reader of the stored settings; what it reads must come back the same after a save.
//
//   ninja -C build/fuzz fuzz_settings_file && build/fuzz/bin/fuzz_settings_file -max_total_time=60

#include <cstdint>
#include <map>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "fuzz/fuzz_support.h"

namespace {

std::map<std::string, std::string> Everything() {
  using kivo::Settings;
  std::map<std::string, std::string> values;
  for (const std::string& key : Settings::Keys()) {
    values[key] = fmt::format("{}|{}|{}", Settings::GetInt(key, -7), Settings::GetFloat(key, -7.5f),
                              Settings::GetString(key, "none"));
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kivo::fuzz::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const Path file = Paths::Config() / "settings.txt";
  if (!Files::WriteAtomically(file, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
  Settings::Reload();
  const auto read = Everything();
  // Something must change, or the save writes nothing.
  Settings::SetInt("\t%fuzz\n", 1);
  Settings::DeleteKey("\t%fuzz\n");
  if (!Settings::Save()) std::abort();
  Settings::Reload();
  if (Everything() != read) __builtin_trap();
  return 0;
}
