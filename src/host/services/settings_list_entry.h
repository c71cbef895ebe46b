#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/base/json_fields.h"

namespace kivo {

/// A setting as the game lists it for the settings screen, under the list's keys: what the game writes and the screen
/// reads. Generic over the JSON type, to keep the JSON library out of headers.
struct SettingsListEntry {
  std::string Name;
  /// The kind of setting, by its number: 1 a switch, 2 a text, 3 a switch that a grown-up confirms.
  int Type = 0;
  /// A switch's default, a text's, or none, where the key is left out.
  using Default = std::variant<std::monostate, bool, std::string>;
  Default DefaultValue;

  static constexpr std::tuple kKeys{std::pair{"Name", &SettingsListEntry::Name},
                                    std::pair{"Type", &SettingsListEntry::Type},
                                    std::pair{"DefaultValue", &SettingsListEntry::DefaultValue}};

  /// The entry as a JSON object, its keys in the table's order.
  template <class Json>
  Json ToJson() const {
    return FieldsToJson<Json>(*this, kKeys, []<class Value>(Json& json, const char* key, const Value& value) {
      if constexpr (std::is_same_v<Value, Default>) {
        if (const bool* on = std::get_if<bool>(&value)) json[key] = *on;
        if (const std::string* text = std::get_if<std::string>(&value)) json[key] = *text;
      } else {
        json[key] = value;
      }
    });
  }

  /// Reads an entry: answers whether it is an object whose name is a text, and reads no further where it is not. A
  /// missing type is 0; a default that is neither a bool nor a text is none.
  template <class Json>
  bool FromJson(const Json& json) {
    return json.is_object() && FieldsFromJson(json, *this, kKeys, [](const char*, const Json* found, auto& value) {
             return Read(found, value);
           });
  }

 private:
  template <class Json>
  static bool Read(const Json* found, std::string& name) {
    if (!found || !found->is_string()) return false;
    name = found->template get<std::string>();
    return true;
  }
  template <class Json>
  static bool Read(const Json* found, int& type) {
    type = found ? found->template get<int>() : 0;
    return true;
  }
  template <class Json>
  static bool Read(const Json* found, Default& fallback) {
    if (found && found->is_boolean()) {
      fallback = found->template get<bool>();
    } else if (found && found->is_string()) {
      fallback = found->template get<std::string>();
    } else {
      fallback = std::monostate();
    }
    return true;
  }
};

}  // namespace kivo
