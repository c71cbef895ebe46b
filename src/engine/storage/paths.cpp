#include "engine/storage/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/storage/files.h"

namespace kivo {
namespace {

constexpr char kProgramFolder[] = "kivo";
// Not the world's own name: installed for one user, the content lies in ~/.local/share beside the world. The modules
// have a folder of the same name below lib.
constexpr char kPackageFolder[] = "kivo-dollhouse";

Path chosen_data;
Path chosen_content;

Path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user ? Path(user->pw_dir) : std::filesystem::current_path();
}

Path XdgFolder(const char* variable, const char* below_home) {
  // The XDG rules say to ignore a relative path.
  const char* folder = std::getenv(variable);
  return (folder && *folder == '/' ? Path(folder) : Home() / below_home) / kProgramFolder;
}

/// The folder above the program's bin folder, where it was installed.
const Path& ProgramPrefix() {
  static const Path prefix = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  return prefix;
}

}  // namespace

Path Paths::Data() { return chosen_data.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : chosen_data; }
Path Paths::Cache() { return chosen_data.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosen_data / "cache"; }
Path Paths::Config() { return chosen_data.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : chosen_data; }

Path Paths::Content() {
  if (!chosen_content.empty()) return chosen_content;
  return ProgramPrefix() / "share" / kPackageFolder;
}

Path Paths::Modules() { return ProgramPrefix() / "lib" / kPackageFolder; }

void Paths::SetDataFolder(const Path& folder) {
  chosen_data = folder.empty() ? folder : std::filesystem::absolute(folder);
}

void Paths::SetContentFolder(const Path& folder) {
  chosen_content = folder.empty() ? folder : std::filesystem::absolute(folder);
}

}  // namespace kivo
