#pragma once

#include <functional>
#include <string>
#include <tuple>

namespace kivo {

// An object's fields under the keys of a JSON object, from a table of pairs of a key and a field (a member, or for
// writing a getter), such as `NAMED_FIELDS` makes. Generic, to keep the JSON library out of headers.

/// A JSON object of the fields, in the table's order.
template <class Json, class Object, class... Entries>
Json FieldsToJson(const Object& object, const std::tuple<Entries...>& table) {
  Json json = Json::object();
  std::apply([&](const auto&... entry) { ((json[entry.first] = std::invoke(entry.second, object)), ...); }, table);
  return json;
}

/// The same, each field by `write(json, key, field)`: for a field whose key is left out at times, or whose value
/// takes a form of its own.
template <class Json, class Object, class... Entries, class Write>
Json FieldsToJson(const Object& object, const std::tuple<Entries...>& table, Write&& write) {
  Json json = Json::object();
  std::apply([&](const auto&... entry) { (write(json, entry.first, std::invoke(entry.second, object)), ...); }, table);
  return json;
}

/// Reads the fields from a JSON object, each by `read(key, found, field)`, where `found` points at the key's value or
/// is null where the object lacks the key. `read` answers whether the field is fine; the walk stops at the first that
/// is not, and answers whether all were.
template <class Json, class Object, class... Entries, class Read>
bool FieldsFromJson(const Json& json, Object& object, const std::tuple<Entries...>& table, Read&& read) {
  const auto at = [&](const char* key) {
    const auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
  };
  return std::apply(
      [&](const auto&... entry) {
        return (read(entry.first, at(entry.first), std::invoke(entry.second, object)) && ...);
      },
      table);
}

/// A `read` for `FieldsFromJson` of text fields: a key that holds a text sets its field, any other leaves it as it is.
inline constexpr auto ReadTextIfAny = [](const char*, const auto* found, std::string& value) {
  if (found && found->is_string()) value = found->template get<std::string>();
  return true;
};

}  // namespace kivo
