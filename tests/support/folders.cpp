/*
 * Tells tests where the checkout lies and gives each process one temporary folder, named by its
 * process id.
 */
#include "support/folders.h"

#include <unistd.h>

#include <fmt/format.h>

namespace kivo::test {

std::filesystem::path SourceFolder() { return KIVO_SOURCE; }

std::filesystem::path TemporaryFolder() {
  static const auto folder = std::filesystem::temp_directory_path() / fmt::format("kivo-test-{}", getpid());
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kivo::test
