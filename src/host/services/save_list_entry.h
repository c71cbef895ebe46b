#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "engine/base/json_fields.h"
#include "engine/base/list.h"

namespace kivo {

/// A saved world as the testers' save server lists it, under the list's keys: what the server writes and the tool
/// reads. Generic over the JSON type, to keep the JSON library out of headers.
struct SaveListEntry {
  /// An app that the world is in sync with.
  struct App {
    std::string title;
  };
  std::string id;
  std::string title;
  /// The save format of its files.
  int64_t binaryVersionNumber = 0;
  /// When it was stored, in milliseconds since 1970-01-01 UTC.
  int64_t ts = 0;
  std::string apptitle;
  List<App> apps;
  std::string buildversion;
  /// Whether the world is one of the test suite's: an upload says so, the list does not.
  bool partOfTestSuite = false;

  static constexpr auto kAppKeys = std::make_tuple(std::pair{"title", &App::title});
  static constexpr std::tuple kKeys{std::pair{"id", &SaveListEntry::id},
                                    std::pair{"title", &SaveListEntry::title},
                                    std::pair{"binaryVersionNumber", &SaveListEntry::binaryVersionNumber},
                                    std::pair{"ts", &SaveListEntry::ts},
                                    std::pair{"apptitle", &SaveListEntry::apptitle},
                                    std::pair{"apps", &SaveListEntry::apps},
                                    std::pair{"buildversion", &SaveListEntry::buildversion}};
  /// What an upload of a world says of it, under the upload's own keys in the order that the testers' tool writes them:
  /// its build is its "versionNumber". The server gives the rest.
  static constexpr std::tuple kUploadKeys{
      std::pair{"apptitle", &SaveListEntry::apptitle}, std::pair{"partOfTestSuite", &SaveListEntry::partOfTestSuite},
      std::pair{"binaryVersionNumber", &SaveListEntry::binaryVersionNumber},
      std::pair{"versionNumber", &SaveListEntry::buildversion}, std::pair{"title", &SaveListEntry::title}};

  /// The entry as a JSON object, its keys in the table's order.
  template <class Json>
  Json ToJson() const {
    return FieldsToJson<Json>(*this, kKeys);
  }

  /// Reads an entry: each key that is there with the type it is written with; the others keep their defaults. Answers
  /// whether the entry names a save, that is, whether it is an object whose id is a text.
  template <class Json>
  bool FromJson(const Json& json) {
    return ReadKeys(json, kKeys);
  }

  /// What an upload says of the world, before its files.
  template <class Json>
  Json ToUpload() const {
    return FieldsToJson<Json>(*this, kUploadKeys);
  }

  /// Reads what an upload says under its keys, by the same rules.
  template <class Json>
  void FromUpload(const Json& upload) {
    ReadKeys(upload, kUploadKeys);
  }

 private:
  template <class Json>
  bool ReadKeys(const Json& json, const auto& keys) {
    if (!json.is_object()) return false;
    bool named = false;
    FieldsFromJson(json, *this, keys, [&]<class Value>(const char*, const Json* found, Value& value) {
      if (found) Read(*found, value);
      if (static_cast<void*>(&value) == &id) named = found && found->is_string();
      return true;
    });
    return named;
  }
  template <class Json>
  static void Read(const Json& found, std::string& value) {
    if (found.is_string()) value = found.template get<std::string>();
  }
  template <class Json>
  static void Read(const Json& found, bool& value) {
    if (found.is_boolean()) value = found.template get<bool>();
  }
  /// A whole number only: a fraction or a number past the range says nothing that the list writes.
  template <class Json>
  static void Read(const Json& found, int64_t& value) {
    if (found.is_number_integer()) value = found.template get<int64_t>();
  }
  /// An element that is no object is an app without a title.
  template <class Json>
  static void Read(const Json& found, List<App>& apps) {
    if (!found.is_array()) return;
    for (const Json& element : found) {
      App& app = apps.emplace_back();
      if (element.is_object())
        FieldsFromJson(element, app, kAppKeys, [](const char*, const Json* title, std::string& value) {
          if (title) Read(*title, value);
          return true;
        });
    }
  }
};

/// An app as the JSON library writes it, found by its lookup of the type's namespace.
template <class Json>
void to_json(Json& json, const SaveListEntry::App& app) {
  json = FieldsToJson<Json>(app, SaveListEntry::kAppKeys);
}

}  // namespace kivo
