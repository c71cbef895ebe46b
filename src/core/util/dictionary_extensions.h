#pragma once

#include <fmt/format.h>

#include <string>

namespace kivo {

/// One line for each save record of a map: its key and its number.
std::string DebugPrint(const auto& records) {
  std::string text;
  for (const auto& [key, record] : records) text += fmt::format("{}: {}\n", key, record->ID().SceneID);
  return text;
}

}  // namespace kivo
