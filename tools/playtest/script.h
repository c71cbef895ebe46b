#pragma once

#include <optional>
#include <string>

#include "engine/base/list.h"

namespace kivo::playtest {

/// One command: its words, of which those in double quotes may hold blanks.
using Words = List<std::string>;

/// Reads a script line by line, and never further, so that a restarted process can go on with the same input.
class Script {
 public:
  Script(std::string path, int lines_done);

  /// Skips blank lines and comments.
  std::optional<Words> Next();
  int LinesDone() const { return line_number_; }
  std::string Where() const;

 private:
  bool ReadLine();

  std::string path_;
  int descriptor_ = 0;
  int line_number_ = 0;
  std::string line_;
};

/// Raises when the word is missing or is no number.
float NumberAt(const Words& words, int index);
const std::string& WordAt(const Words& words, int index);
/// The words from that one on, with a blank between each: the whole of a TEXT, quoted or not. Raises when there are
/// none.
std::string RestOf(const Words& words, int first);

}  // namespace kivo::playtest
