/*
 * Compares the package's files with their list and reports the first problem found. Only presence
 * and size are compared, so a file altered at the same length passes.
 */
#include "engine/storage/content_list.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace kivo {

std::optional<std::string> ContentList::Problem(const Path& folder) {
  const std::optional<std::string> list = Files::Read(folder / kFile);
  if (!list) return fmt::format("the game's content is missing from {}", folder.string());
  for (const std::string& line : Split(*list, '\n')) {
    // A newline at the end of the list leaves an empty last piece.
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::optional<int64_t> size = blank == std::string::npos ? std::nullopt : ParseInteger(line.substr(0, blank));
    if (!size) return fmt::format("the list of the game's content in {} is damaged", folder.string());
    // Only the first blank separates, so "120 a b.txt" names "a b.txt" with 120 bytes.
    const std::string name = line.substr(blank + 1);
    const std::optional<uint64_t> found = Files::Size(folder / name);
    if (!found) return fmt::format("the game's content is incomplete: {} is missing from {}", name, folder.string());
    if (*found != static_cast<uint64_t>(*size)) {
      return fmt::format("the game's content is damaged: {} in {} has {} of its {} bytes", name, folder.string(),
                         *found, *size);
    }
  }
  return std::nullopt;
}

}  // namespace kivo
