/*
 * Builds a table of an enumeration's names by cutting up the compiler's spelling of its values,
 * then looks names and values up in it by position. Names and Values grow together, so one index
 * serves both.
 */
#include "engine/base/enum_name.h"

#include "engine/base/strings.h"

namespace kivo {

EnumNames::EnumNames(std::string_view signature) {
  // "... [Values = <(Fruit)-1, Fruit::Apple, (Fruit)1, ...>]"
  signature.remove_prefix(signature.find("= <") + 3);
  signature.remove_suffix(2);
  long long value = kLowest;
  for (const std::string& spelling : Split(signature, ',')) {
    // Keeps what follows the last colon or bracket: "Fruit::Apple" gives "Apple", while "(Fruit)1"
    // gives "1", a number and thus no name.
    const std::string_view name = Trim(std::string_view(spelling).substr(spelling.find_last_of(":)") + 1));
    if (!ParseInteger(name) && !name.ends_with('\'')) {
      Names.emplace_back(name);
      Values.Add(value);
    }
    // Counts the nameless ones too, since a value is known only by its place in the list.
    ++value;
  }
}

std::string EnumNames::NameOf(long long value) const {
  const int index = Values.IndexOf(value);
  return index >= 0 ? Names[index] : std::to_string(value);
}

std::optional<long long> EnumNames::ValueOf(std::string_view name) const {
  const int index = Names.IndexOf(std::string(name));
  return index >= 0 ? std::optional(Values[index]) : std::nullopt;
}

}  // namespace kivo
