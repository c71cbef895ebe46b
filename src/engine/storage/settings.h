#pragma once

#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace kivo {

/// Small values that outlast a run. A key holds one type; asking for another gives the fallback.
class Settings {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static List<std::string> Keys();
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes any changes, atomically; also done at pause and quit. A failure is logged and the changes stay for next
  /// time.
  static bool Save();
  /// Drops unsaved changes and reads the file again, as a new run would.
  static void Reload();
};

}  // namespace kivo
