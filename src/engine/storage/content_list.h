#pragma once

#include <optional>
#include <string>

#include "engine/storage/files.h"

namespace kivo {

/// The list of the package's files with their sizes, which the bake writes beside them: "SIZE NAME" a line.
class ContentList {
 public:
  static constexpr const char* kFile = "contents.txt";

  /// What is amiss with the content in `folder`, in one line; none when every listed file is there whole.
  static std::optional<std::string> Problem(const Path& folder);
};

}  // namespace kivo
