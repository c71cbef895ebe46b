/*
 * Small text helpers that share no state. Both case functions go through ShiftLetters and both
 * number parsers through Parse, so a change there reaches each pair. SuggestNearest lowers the
 * case of both sides before EditDistance compares them, so a slip in case alone costs nothing.
 */
#include "engine/base/strings.h"

#include <cxxabi.h>

#include <charconv>
#include <memory>
#include <numeric>

namespace kivo {
namespace {

/// Letters put in, left out, changed, or two neighbours swapped, each counting one.
int EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the table are enough: `last` belongs to one letter of `a` earlier and `before`
  // to two earlier, which the swap case needs. For "tga" against "tag" the swap gives 1 where
  // changes alone would give 2.
  std::vector<int> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  std::iota(last.begin(), last.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1), last[j] + 1, row[j - 1] + 1});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  return last.back();
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  // std::from_chars accepts a minus sign but no plus, so "+5" would fail without this.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover text, such as the "x" of "5x", counts as a failure, as do empty text and a value out
  // of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& letter : result) {
    if (letter >= from && letter <= from + ('z' - 'a')) letter = static_cast<char>(letter - from + to);
  }
  return result;
}

}  // namespace

List<std::string> Split(std::string_view text, char separator) {
  List<std::string> pieces;
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const List<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 forever, hence the test. The search goes on behind each
  // match, so inserted text is not replaced again.
  for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // The result points into the caller's text and must not outlive it.
  return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::optional<long long> ParseInteger(std::string_view text) { return Parse<long long>(text); }

std::optional<double> ParseNumber(std::string_view text) { return Parse<double>(text); }

std::string SuggestNearest(std::string_view name, const List<std::string>& candidates) {
  if (candidates.empty()) return "";
  const std::string lower = ToLower(name);
  const auto distance = [&](const std::string& candidate) { return EditDistance(lower, ToLower(candidate)); };
  // A tie goes to the earlier candidate, and even a distant one is suggested.
  return fmt::format(" (did you mean '{}'?)", *std::ranges::min_element(candidates, {}, distance));
}

std::string Demangle(const char* symbol) {
  // The demangler allocates with malloc, hence std::free. It gives null for a symbol it cannot
  // read, which is then returned unchanged.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                         std::free);
  return name ? ReplaceAll(name.get(), "kivo::", "") : symbol;
}

}  // namespace kivo
