/*
 * Reads the command line into a `LaunchOptions` that starts with the defaults and is overwritten
 * option by option, so the last of several equal options wins. `Parse` looks among the switches
 * first and then among the options that take a value. The first wrong argument raises, and no
 * partly filled result is returned.
 */
#include "engine/window/launch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/base/error.h"
#include "engine/window/window.h"

namespace kivo {
namespace {

constexpr int kLargestSide = 8192;

/// The options that take no value, with what each sets.
using Switch = std::pair<std::string_view, bool LaunchOptions::*>;
// Each row pairs a spelling with a pointer to the member it sets, so a new switch needs no new
// branch in `Parse`.
constexpr Switch kSwitches[] = {{"--help", &LaunchOptions::Help},       {"-h", &LaunchOptions::Help},
                                {"--version", &LaunchOptions::Version}, {"--fullscreen", &LaunchOptions::Fullscreen},
                                {"--mute", &LaunchOptions::Mute},       {"--verbose", &LaunchOptions::Verbose}};

// The number must reach to the end of the text: "720p" stops at the 'p' and gives none, as do
// empty text and a number too large for an int.
std::optional<int> ParseSide(std::string_view text, int smallest) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
  if (error != std::errc() || end != text.end() || side < smallest || side > kLargestSide) return std::nullopt;
  return side;
}

// Empty text would pass, but `Parse` has refused an empty value before it asks.
bool IsLanguageTag(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

const std::string_view LaunchOptions::kUsage = R"(Usage: kivo [OPTION]...
Play in Kivo Dollhouse.

  --fullscreen     fill the whole screen; F11 or Alt+Enter switches it on and off while playing
  --size WxH       the size of the window (default 1280x720)
  --data-dir DIR   keep the world and the settings in this folder
  --lang TAG       the language, such as en, de or zh-Hans (default: the system's)
  --mute           play without sound
  --verbose        print the whole log, not only warnings and errors
  --version        print the version and exit
  -h, --help       print this text and exit
)";

std::optional<std::pair<int, int>> LaunchOptions::ParseSize(std::string_view text) {
  // Splits at the first 'x', so "800x600x2" leaves "600x2" as the height, which `ParseSide` then
  // refuses.
  const size_t cross = text.find('x');
  if (cross == text.npos) return std::nullopt;
  const std::optional<int> width = ParseSide(text.substr(0, cross), Window::kSmallestWidth);
  const std::optional<int> height = ParseSide(text.substr(cross + 1), Window::kSmallestHeight);
  if (!width || !height) return std::nullopt;
  return std::pair(*width, *height);
}

LaunchOptions LaunchOptions::Parse(std::span<const char* const> arguments) {
  LaunchOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Without a '=' this is the whole argument, which is how `value` knows to look in the next
    // one.
    const std::string_view name = argument.substr(0, argument.find('='));
    // Call it once at most for each option: when the value stands in the next argument, it
    // advances `i` past it.
    const auto value = [&] {
      std::string_view text;
      if (name != argument) {
        text = argument.substr(name.size() + 1);
      } else if (++i < arguments.size()) {
        text = arguments[i];
      }
      // In "--lang --mute" the value counts as forgotten and "--mute" is not taken for a language.
      // A single dash passes.
      if (text.empty() || text.starts_with("--")) Raise("{} needs a value (see --help)", name);
      return text;
    };

    // Compares the whole argument and not `name`, so "--mute=1" is no switch and ends as an
    // unknown option.
    if (const auto found = std::ranges::find(kSwitches, argument, &Switch::first); found != std::end(kSwitches)) {
      options.*found->second = true;
    } else if (name == "--data-dir") {
      options.DataFolder = value();
    } else if (name == "--lang") {
      options.Language = value();
      if (!IsLanguageTag(options.Language))
        Raise("--lang takes a tag such as en or zh-Hans, not '{}'", options.Language);
    } else if (name == "--size") {
      const std::string_view text = value();
      const auto size = ParseSize(text);
      if (!size) {
        Raise("--size takes WxH from {}x{} to {}x{}, not '{}'", Window::kSmallestWidth, Window::kSmallestHeight,
              kLargestSide, kLargestSide, text);
      }
      std::tie(options.Width, options.Height) = *size;
    } else {
      Raise("unknown option '{}' (see --help)", argument);
    }
  }
  return options;
}

}  // namespace kivo
