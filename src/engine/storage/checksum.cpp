/*
 * Makes and checks a line of two MD5 digests, the first of the bytes and the second of the first
 * digest's text, kept in a file beside the one it covers.
 */
#include "engine/storage/checksum.h"

#include <fmt/format.h>

#include "engine/base/digest.h"
#include "engine/base/strings.h"

namespace kivo {

std::string Checksum::Text(std::string_view bytes) {
  const std::string digest = Md5Hex(bytes);
  return fmt::format("{} {}\n", digest, Md5Hex(digest));
}

Checksum::Verdict Checksum::Check(const std::optional<std::string>& text, std::string_view bytes) {
  if (!text) return Verdict::Missing;
  const List<std::string> words = Split(Trim(*text), ' ');
  // The checksum must prove itself before it is compared: one altered character in either digest
  // gives Damaged, so Differs means that the bytes changed.
  if (words.Count() != 2 || words[0].size() != 32 || Md5Hex(words[0]) != words[1]) return Verdict::Damaged;
  return words[0] == Md5Hex(bytes) ? Verdict::Matches : Verdict::Differs;
}

FileResult Checksum::WriteBeside(const Path& file, std::string_view bytes) {
  return Files::WriteAtomically(Beside(file), Text(bytes));
}

Checksum::Verdict Checksum::CheckBeside(const Path& file, std::string_view bytes) {
  return Check(Files::Read(Beside(file)), bytes);
}

}  // namespace kivo
