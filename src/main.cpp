#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/data/resources.h"
#include "engine/graphics/texture.h"
#include "engine/scene/application.h"
#include "engine/storage/content_list.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/paths.h"
#include "engine/window/game_loop.h"
#include "engine/window/launch_options.h"
#include "engine/window/window.h"

namespace kivo {
namespace {

constexpr const char* kTitle = "Kivo Dollhouse";

void Play(const LaunchOptions& options) {
  Log::SetVerbose(options.Verbose);
  Paths::SetDataFolder(options.DataFolder);
  if (!options.Language.empty()) setenv("LANGUAGE", options.Language.c_str(), 1);
  // Without all of its content the game would show an empty window and spin.
  if (const std::optional<std::string> problem = ContentList::Problem(Paths::Content())) Raise("{}", *problem);
  const InstanceLock lock(Paths::Data());
  if (lock.IsHeldByAnother()) Raise("the world in {} is open in another window", Paths::Data().string());

  Window window({kTitle, options.Width, options.Height, options.Fullscreen});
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
