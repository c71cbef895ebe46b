#pragma once

#include <array>
#include <string>

namespace kivo::KivoPlatform {

/// The editions that the game is distributed in.
enum class Platform { None, GooglePlay };
inline constexpr Platform kActivePlatform = Platform::GooglePlay;

enum class AnalyticsMode { Unknown, Debug, Release };
enum class PromoAPIMode { Unknown, Local, Debug, Release };

/// A named value of a product's settings.
struct KivoKVP {
  std::string Key;
  std::string Value;
};

/// The versions of the platform layer.
struct Version {
  static constexpr std::array History = {"1.0.0",  "1.0.1",  "1.1.0",  "1.1.1", "1.3.0", "1.4.0", "1.5.0",
                                         "1.5.1",  "1.5.2",  "1.5.3",  "2.0.0", "2.0.1", "2.0.2", "2.0.3",
                                         "2.0.4",  "2.0.5",  "2.0.6",  "2.0.7", "2.0.8", "2.0.9", "2.0.10",
                                         "2.0.11", "2.0.12", "2.0.13", "2.0.14"};

  static std::string Current() { return History.back(); }
};

constexpr const char* ToDefineSymbol(Platform platform) {
  return platform == Platform::GooglePlay ? "KIVO_GOOGLE_PLAY" : "";
}

}  // namespace kivo::KivoPlatform
