#pragma once

#include <fmt/format.h>

#include <string>

namespace kivo {

struct DictionaryExtensions {
  /// One line for each save record of a map, in its order: its key and its number.
  static std::string DebugPrint(const auto& records) {
    std::string text;
    for (const auto& [key, record] : records) text += fmt::format("{}: {}\n", key, record->ID().SceneID);
    return text;
  }
};

}  // namespace kivo
