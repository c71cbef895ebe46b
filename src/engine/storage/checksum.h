#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/files.h"

namespace kivo {

/// A checksum kept beside a file, in a file of its own, so that the file's own layout stays as it is: the digest of
/// the bytes and the digest of that, by which damage to the checksum itself tells from a file that changed.
class Checksum {
 public:
  enum class Verdict { Matches, Missing, Damaged, Differs };

  static std::string Text(std::string_view bytes);
  /// `text` is the checksum file's contents, none when there is none (as beside every file of an older world).
  static Verdict Check(const std::optional<std::string>& text, std::string_view bytes);

  /// Where the checksum of a file is kept.
  static Path Beside(const Path& file) { return Path(file) += ".sum"; }
  /// For a file that is written on its own: the checksum of the bytes just written to it.
  static FileResult WriteBeside(const Path& file, std::string_view bytes);
  static Verdict CheckBeside(const Path& file, std::string_view bytes);
};

}  // namespace kivo
