#pragma once

#include <string>
#include <tuple>
#include <utility>

namespace kivo {

/// What the game asks the game server's version check, under the request's keys in their order: which build asks, on
/// which system. The game writes it; the local services refuse a request that lacks a key.
struct VersionCheckRequest {
  std::string platform;
  std::string version;
  std::string os;
  std::string osVersion;

  static constexpr std::tuple kKeys{
      std::pair{"platform", &VersionCheckRequest::platform}, std::pair{"version", &VersionCheckRequest::version},
      std::pair{"os", &VersionCheckRequest::os}, std::pair{"osVersion", &VersionCheckRequest::osVersion}};
};

/// The version check's answer: whether a newer version exists, and whether the app or its store page is locked. The
/// local services write it under its keys in their order; the game reads it.
struct VersionCheckAnswer {
  bool updateExists = false;
  bool lockApp = false;
  bool lockStore = false;

  /// A flag of the answer: its key, and the word that sets it in kivo-server's `--version-answer` and the playtest's
  /// `serve version`.
  struct Flag {
    const char* key;
    const char* word;
    bool VersionCheckAnswer::* field;
  };
  static constexpr Flag kFlags[] = {{"updateExists", "update", &VersionCheckAnswer::updateExists},
                                    {"lockApp", "lock-app", &VersionCheckAnswer::lockApp},
                                    {"lockStore", "lock-store", &VersionCheckAnswer::lockStore}};

  /// The key of a field.
  static constexpr const char* KeyOf(bool VersionCheckAnswer::* field) {
    for (const Flag& flag : kFlags) {
      if (flag.field == field) return flag.key;
    }
    return nullptr;
  }
};

}  // namespace kivo
