/*
 * Reads the command line and takes one of two routes: a preview draws a single SVG file and ends,
 * while a bake turns the content folder into a package. Faults that the bake collects are printed
 * one per line by BakeAll; an exception from either route ends in the handler around main. Both
 * give a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <thread>

#include "bake/art/svg_file.h"
#include "bake/bake.h"
#include "bake/files.h"

namespace {

namespace fs = std::filesystem;
using namespace kivo::bake;

fs::path DefaultCache() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return fs::path(cache) / "kivo-bake";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/kivo-bake";
  // With neither variable set, or both empty, the path is empty, just as --no-cache leaves it.
  return {};
}

int BakeAll(const Options& options) {
  Bake bake(options);
  if (bake.Run(RegisteredSteps())) return EXIT_SUCCESS;
  for (const std::string& error : bake.Errors()) fmt::print(stderr, "{}\n", error);
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) try {
  Options options;
  options.cache = DefaultCache();
  options.threads = std::thread::hardware_concurrency();

  CLI::App app("Turns the content folder into the package that the game loads.", "kivo-bake");
  auto* content = app.add_option("--content", options.content, "The content folder")->check(CLI::ExistingDirectory);
  auto* out = app.add_option("--out", options.out, "The package folder to fill")->needs(content);
  // Each of the two options demands the other, so the later test of --content alone also vouches
  // for --out.
  content->needs(out);
  app.add_option("-j,--jobs", options.threads, "How many files to work on at once")->check(CLI::PositiveNumber);
  app.add_flag_callback("--no-cache", [&] { options.cache.clear(); }, "Do without $XDG_CACHE_HOME/kivo-bake");
  app.add_flag("-q,--quiet", options.quiet, "Print only errors");
  app.add_flag("--sound-levels", options.sound_levels, "Print every sound's loudness, true peak and treble")
      ->needs(content);
  std::vector<std::string> preview;
  app.add_option("--preview", preview, "Draw one SVG file, 512 pixels wide on white")
      ->expected(2)
      ->option_text("IN.svg OUT.png")
      ->excludes(content);
  // Returns from main by itself after --help or a parse error.
  CLI11_PARSE(app, argc, argv);

  if (!preview.empty()) {
    WriteBytes(preview[1], RenderPreviewPng(preview[0]));
    return EXIT_SUCCESS;
  }
  if (!*content) {
    fmt::print(stderr, "{}", app.help());
    return EXIT_FAILURE;
  }
  // canonical needs an existing folder, which the option's check has ensured; the output folder
  // may still be missing, so it is only made absolute.
  options.content = fs::canonical(options.content);
  options.out = fs::absolute(options.out);
  return BakeAll(options);
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return EXIT_FAILURE;
}
