/*
 * Reads the command line and runs the registered benchmarks over a world of its own, then prints
 * the table that their rows have filled. With `--child` as the first word, the same program makes
 * one measurement for a parent process and takes the data folder from it. Both ways pass through
 * `Prepare` before the game is used. Errors thrown on either way end in the handler of `main`,
 * which reports them and fails.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "bench/allocations.h"
#include "bench/bench.h"
#include "bench/table.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/storage/paths.h"
#include "playtest/driver.h"

namespace {

using namespace kivo;

constexpr const char* kUsage = R"(Usage: kivo-bench [--quick] [--table FILE] [benchmark options]
Measures the game's speed and memory against its limits, in multiples of an empty frame (F), and prints the table.
  --quick       one short round of each, to show that every measurement works
  --table FILE  writes the table there as well
  --trace-allocations
                shows on standard error where the idle steps allocate
)";

/// A world of its own in memory, so that saving costs no disk sync.
std::filesystem::path MakeDataFolder() {
  const std::filesystem::path memory = "/dev/shm";
  // `mkdtemp` writes the folder's real name over the six X's, so the string must be writable.
  std::string folder =
      ((std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) / "kivo-bench-XXXXXX")
          .string();
  if (!mkdtemp(folder.data())) Raise("cannot make a folder for the world");
  return folder;
}

// Parent and child share these settings, so that their figures come from the same screen size,
// language and random numbers.
void Prepare(const std::filesystem::path& data) {
  Paths::SetDataFolder(data);
  Screen::SetSize(1280, 720);
  setenv("LANGUAGE", "en", 1);
  Random::Seed(1);
}

}  // namespace

int main(int argc, char** argv) try {
  List<std::string> words(argv + 1, argv + argc);
  // kivo-bench --child ROLE DATA-FOLDER [ARGUMENTS]: one measurement in a process of its own.
  if (words.Count() >= 3 && words[0] == "--child") {
    Prepare(words[2]);
    // The result is not looked at: coming back from here counts as an unknown role.
    bench::RunChild(words[1], List<std::string>(words.begin() + 3, words.end()));
    fmt::print(stderr, "kivo-bench: no such child as {}\n", words[1]);
    return EXIT_FAILURE;
  }

  std::string table_file;
  List<char*> passed = {argv[0]};
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    if (word == "--quick") {
      bench::quick = true;
    } else if (word == "--trace-allocations") {
      bench::trace_idle_allocations = true;
    } else if (word == "--table" && index + 1 < argc) {
      // A `--table` without a file after it falls through to the library's options and is reported
      // there.
      table_file = argv[++index];
    } else if (word == "--help" || word == "-h") {
      fmt::print("{}", kUsage);
      return EXIT_SUCCESS;
    } else {
      passed.Add(argv[index]);
    }
  }
  // `Initialize` takes out the options that it knows and lowers `count`; whatever then remains
  // after the program's name is unrecognized.
  int count = static_cast<int>(passed.size());
  benchmark::Initialize(&count, passed.data());
  if (benchmark::ReportUnrecognizedArguments(count, passed.data())) return EXIT_FAILURE;

  const std::filesystem::path data = MakeDataFolder();
  Prepare(data);
  bench::RegisterPlayRows();
  bench::RegisterProcessRows();
  benchmark::RunSpecifiedBenchmarks();
  bench::Game().Finish();
  benchmark::Shutdown();

  const std::string table = bench::Table::Format();
  fmt::print("\n{}", table);
  if (!table_file.empty()) std::ofstream(table_file) << table;
  std::filesystem::remove_all(data);
  std::fflush(nullptr);
  // A time over its limit is no error: only a measurement that could not be made is.
  bench::StopDesktop();
  // Skips the destructors of static objects, and the flushing too, hence the flush above.
  std::_Exit(EXIT_SUCCESS);
} catch (const std::exception& error) {
  fmt::print(stderr, "kivo-bench: {}\n", error.what());
  bench::StopDesktop();
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}
