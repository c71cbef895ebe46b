/*
 * Turns a script, from a file or standard input, into commands one line at a time, counting lines
 * so that a restarted process can resume; the word helpers raise on a missing word or a bad
 * number.
 */
#include "playtest/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <iomanip>
#include <sstream>

#include "engine/base/strings.h"

namespace kivo::playtest {

Script::Script(std::string path, int lines_done) : path_(std::move(path)) {
  if (path_ != "-") {
    descriptor_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) Raise("cannot read {}", path_);
    while (line_number_ < lines_done && ReadLine()) continue;
  }
  // Standard input already stands past these lines, so only the count is set.
  line_number_ = lines_done;
}

bool Script::ReadLine() {
  line_.clear();
  // Reading single bytes leaves the descriptor right after the newline, so the rest waits for the
  // next process. A last line without a newline still counts.
  char letter = 0;
  while (read(descriptor_, &letter, 1) == 1 && letter != '\n') line_ += letter;
  if (line_.empty() && letter != '\n') return false;
  ++line_number_;
  return true;
}

std::optional<Words> Script::Next() {
  while (ReadLine()) {
    Words words;
    std::istringstream stream(line_);
    // A word that starts with # ends the command, even in quotes.
    for (std::string word; stream >> std::quoted(word) && !word.starts_with('#');) words.Add(word);
    if (!words.empty()) return words;
  }
  return std::nullopt;
}

std::string Script::Where() const {
  return fmt::format("{}:{}: {}", path_, line_number_, line_.empty() ? "(the end)" : line_);
}

const std::string& WordAt(const Words& words, int index) {
  if (!words.HasIndex(index)) Raise("something is missing after '{}'", words.back());
  return words[index];
}

std::string RestOf(const Words& words, int first) {
  WordAt(words, first);
  return Join(Words(words.begin() + first, words.end()), " ");
}

float NumberAt(const Words& words, int index) {
  const std::optional<double> number = ParseNumber(WordAt(words, index));
  if (!number) Raise("'{}' is no number", words[index]);
  return static_cast<float>(*number);
}

}  // namespace kivo::playtest
