/*
 * Moves whole files between disk and memory, hashes bytes, and lends out temporary folders. A file
 * that cannot be read or written, or a scratch folder that cannot be made, surfaces as a BakeError
 * carrying the path.
 */
#include "bake/files.h"

#include <fmt/ranges.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bake/bake_error.h"

namespace kivo::bake {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream || fs::is_directory(file)) throw BakeError(file, "cannot be read");
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  // Several bakes may share the cache, so the unfinished file is named after this thread.
  const fs::path unfinished = fmt::format("{}.{}.part", file.string(), gettid());
  std::ofstream stream(unfinished, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  stream.close();
  std::error_code error;
  // Closing has flushed the buffer, so a full disk already shows in the stream's state here, and a
  // damaged file never replaces a good one.
  if (stream) fs::rename(unfinished, file, error);
  if (!stream || error) {
    fs::remove(unfinished, error);
    throw BakeError(file, "cannot be written");
  }
}

std::string Digest(std::string_view bytes) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

ScratchFolder::ScratchFolder() {
  std::string pattern = fs::temp_directory_path() / "kivo-bake-XXXXXX";
  // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a modifiable
  // string.
  if (!mkdtemp(pattern.data())) throw BakeError(pattern, "cannot be created");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // With an error code, a failed deletion is dropped rather than thrown out of a destructor.
  fs::remove_all(path_, ignored);
}

}  // namespace kivo::bake
