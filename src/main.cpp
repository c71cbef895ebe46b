#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/data/field_pairs.h"
#include "engine/data/resources.h"
#include "engine/graphics/texture.h"
#include "engine/scene/application.h"
#include "engine/storage/content_list.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/paths.h"
#include "engine/window/game_loop.h"
#include "engine/window/launch_options.h"
#include "engine/window/window.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {
namespace {

constexpr const char* kTitle = "Kivo Dollhouse";
/// What the window takes from the command line, under the same names.
constexpr auto kWindowFromLaunch = SAME_NAMED_FIELDS(Window::Options, LaunchOptions, Width, Height, Fullscreen);

/// A language that the game does not speak is a wrong option, like any other: the player hears which there are.
void CheckLanguage(const std::string& language) {
  if (language.empty()) return;
  const LocaleTable table = LocaleFileIO::ReadBinaryLocalizationFromResources(LocaleFileIO::LOCALIZATION_BINARY_NAME);
  if (LocaleService(table).ExistingLanguageFromLanguage(language)) return;
  List<std::string> names;
  for (const auto& [name, texts] : table) names.Add(name);
  std::ranges::sort(names);
  Raise("--lang knows no '{}'; the game speaks {}", language, fmt::join(names, ", "));
}

/// A world that cannot be kept is no world to play in: the player hears so before anything is lost.
void CheckWritable(const Path& folder) {
  const Path probe = folder / ".kivo-can-write";
  FileResult result = Files::MakeFolders(folder);
  if (result) result = Files::Write(probe, std::string_view("kivo"));
  if (!result) Raise("the world cannot be kept in {} ({})", folder.string(), result.Message());
  Files::Remove(probe);
}

void Play(const LaunchOptions& options) {
  Log::SetVerbose(options.Verbose);
  Paths::SetDataFolder(options.DataFolder);
  if (!options.Language.empty()) setenv("LANGUAGE", options.Language.c_str(), 1);
  // Without all of its content the game would show an empty window and spin.
  if (const std::optional<std::string> problem = ContentList::Problem(Paths::Content())) Raise("{}", *problem);
  CheckLanguage(options.Language);
  CheckWritable(Paths::Data());
  CheckWritable(Paths::Config());
  const InstanceLock lock(Paths::Data());
  if (lock.IsHeldByAnother()) Raise("the world in {} is open in another window", Paths::Data().string());

  Window::Options shape{.Title = kTitle};
  CopyInto(shape, options, kWindowFromLaunch);
  Window window(shape);
  if (const Ref<Texture> icon = Resources::Load<Texture>("icon")) window.SetIcon(icon->GetImage());
  if (!options.Mute && !Audio::OpenDevice()) Log::Info("There is no sound device, so the game plays silently");

  Application::Launch();
  Window::OnDisplayLost = [] { Application::Shutdown(); };
  // Shutting down saves the world, so it must also follow a failure.
  try {
    RunGameLoop(window);
  } catch (const std::exception&) {
    Application::Shutdown();
    throw;
  }
  Application::Shutdown();
}

}  // namespace
}  // namespace kivo

int main(int argc, char** argv) try {
  const auto options = kivo::LaunchOptions::Parse({argv + 1, argv + argc});
  if (options.Help) {
    fmt::print("{}", kivo::LaunchOptions::kUsage);
  } else if (options.Version) {
    fmt::print("{} {}\n", kivo::kTitle, KIVO_VERSION);
  } else {
    kivo::Play(options);
  }
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "kivo: {}\n", error.what());
  return EXIT_FAILURE;
}
