#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kivo {

/// What the player asked for on the command line.
struct LaunchOptions {
  bool Help = false;
  bool Version = false;
  bool Fullscreen = false;
  bool Mute = false;
  bool Verbose = false;
  int Width = 1280;
  int Height = 720;
  /// Both are empty unless given.
  std::filesystem::path DataFolder;
  std::string Language;

  static const std::string_view kUsage;

  /// The arguments after the program's name. Raises with a line for the player when one is wrong.
  static LaunchOptions Parse(std::span<const char* const> arguments);

  /// Reads "1280x720"; none for anything else, or for a size that no window could have.
  static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

}  // namespace kivo
