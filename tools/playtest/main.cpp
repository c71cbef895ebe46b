#include <unistd.h>
#include <chrono>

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

[[noreturn]] void GoOnInNewProcess(const Options& options, int lines_done) {
  List<std::string> words = {"kivo-playtest",
                             "--data-dir",
                             options.data_folder,
                             "--size",
                             options.size,
                             "--seed",
                             fmt::to_string(options.seed + 1),
                             "--lines-done",
                             fmt::to_string(lines_done),
                             options.script};
  if (!options.language.empty()) words.Add("--lang=" + options.language);
  if (options.folder_is_temporary) words.Add("--temporary");
  if (options.verbose) words.Add("--verbose");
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
  app.add_option("--data-dir", options.data_folder, "Where the world is saved; a fresh temporary folder by default");
  app.add_option("--seed", options.seed, "For everything that is left to chance");
  app.add_option("--size", options.size, "The screen, as WIDTHxHEIGHT");
  app.add_option("--lang", options.language, "The player's language");
  app.add_flag("--verbose", options.verbose, "Show the whole log");
  app.add_option("--lines-done", options.lines_done)->group("");
  app.add_flag("--temporary", options.folder_is_temporary)->group("");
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
