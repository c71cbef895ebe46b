#include <unistd.h>
#include <chrono>
#include <tuple>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "engine/base/strings.h"
#include "engine/graphics/renderer.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/paths.h"
#include "playtest/driver.h"
#include "playtest/script.h"

namespace {

using namespace kivo;
using namespace kivo::playtest;

struct Options {
  std::string script;
  std::string data_folder;
  std::string size = "1280x720";
  std::string language;
  int seed = 1;
  bool verbose = false;
  // What one process hands on to the next at a restart.
  int lines_done = 0;
  bool folder_is_temporary = false;
};

/// An option under its flag. One without a help is what one process hands on to the next, and the help leaves it out.
template <class Value>
struct Flag {
  const char* name;
  Value Options::* field;
  const char* help = "";
};

/// The options under their flags, in the order that the help lists them; the script is the word after them.
constexpr std::tuple kFlags{
    Flag{"--data-dir", &Options::data_folder, "Where the world is saved; a fresh temporary folder by default"},
    Flag{"--seed", &Options::seed, "For everything that is left to chance"},
    Flag{"--size", &Options::size, "The screen, as WIDTHxHEIGHT"},
    Flag{"--lang", &Options::language, "The player's language"},
    Flag{"--verbose", &Options::verbose, "Show the whole log"},
    Flag{"--lines-done", &Options::lines_done},
    Flag{"--temporary", &Options::folder_is_temporary}};

template <class Value>
void Bind(CLI::App& app, Options& options, const Flag<Value>& flag) {
  CLI::Option* option = nullptr;
  if constexpr (std::is_same_v<Value, bool>) {
    option = app.add_flag(flag.name, options.*flag.field, flag.help);
  } else {
    option = app.add_option(flag.name, options.*flag.field, flag.help);
  }
  if (!*flag.help) option->group("");
}

/// The words that give the option again: a flag that is set, a text that is not empty, any number.
template <class Value>
void HandOn(List<std::string>& words, const Options& options, const Flag<Value>& flag) {
  const Value& value = options.*flag.field;
  if constexpr (std::is_same_v<Value, bool>) {
    if (value) words.Add(flag.name);
  } else if constexpr (std::is_same_v<Value, std::string>) {
    if (!value.empty()) words.Add(fmt::format("{}={}", flag.name, value));
  } else {
    words.Add(fmt::format("{}={}", flag.name, value));
  }
}

/// Goes on with the next seed, after the lines done.
[[noreturn]] void GoOnInNewProcess(Options options, int lines_done) {
  ++options.seed;
  options.lines_done = lines_done;
  List<std::string> words = {"kivo-playtest"};
  std::apply([&](const auto&... flag) { (HandOn(words, options, flag), ...); }, kFlags);
  words.Add(options.script);
  List<char*> arguments;
  for (std::string& word : words) arguments.Add(word.data());
  arguments.Add(nullptr);
  std::fflush(nullptr);
  execv(std::filesystem::read_symlink("/proc/self/exe").c_str(), arguments.data());
  Raise("cannot restart");
}

void Prepare(Options& options) {
  if (options.data_folder.empty()) {
    options.data_folder = std::filesystem::temp_directory_path() / "kivo-playtest-XXXXXX";
    if (!mkdtemp(options.data_folder.data())) Raise("cannot make a temporary folder");
    options.folder_is_temporary = true;
  }
  Paths::SetDataFolder(options.data_folder);
  const List<std::string> sides = Split(options.size, 'x');
  if (sides.Count() != 2 || !ParseInteger(sides[0]) || !ParseInteger(sides[1])) Raise("--size takes WIDTHxHEIGHT");
  Screen::SetSize(static_cast<int>(*ParseInteger(sides[0])), static_cast<int>(*ParseInteger(sides[1])));
  setenv("LANGUAGE", options.language.empty() ? "en" : options.language.c_str(), 1);
  Random::Seed(options.seed);
  // A renderer whose bounds change without telling culling would vanish or stay: every play shows it.
  Renderer::CheckKeptBounds = true;
  // The calendar runs on the fixed clock too, from the whole second the script started in, so that clocks tick on
  // the same frames however busy the computer is.
  Time::SetCalendar(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  Log::SetVerbose(options.verbose);
}

bool Play(const Options& options) {
  Script script(options.script, options.lines_done);
  Driver driver;
  try {
    while (const std::optional<Words> words = script.Next()) {
      if (words->front() == "restart") {
        driver.Finish();
        GoOnInNewProcess(options, script.LinesDone());
      }
      driver.Run(*words);
    }
    driver.Finish();
    return true;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}: {}\n", script.Where(), failure.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) try {
  Options options;
  CLI::App app("Plays a script in the real game, without a window. See docs/playtest.md.", "kivo-playtest");
  app.add_option("script", options.script, "The script; - reads standard input")->required();
  std::apply([&](const auto&... flag) { (Bind(app, options, flag), ...); }, kFlags);
  CLI11_PARSE(app, argc, argv);

  Prepare(options);
  // The game's own lock: neither the game nor another playtest saves over this world meanwhile.
  const InstanceLock lock(Paths::Data());
  if (lock.IsHeldByAnother()) Raise("the world in {} is open in another window", Paths::Data().string());
  const bool passed = Play(options);
  if (options.folder_is_temporary) std::filesystem::remove_all(options.data_folder);
  std::fflush(nullptr);
  // After a failure the scene still stands, and must not be taken apart by static destructors.
  std::_Exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return EXIT_FAILURE;
}
