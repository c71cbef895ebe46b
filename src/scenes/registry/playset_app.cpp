#include "scenes/registry/playset_app.h"

#include "engine/base/strings.h"
#include "host/host.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {
namespace {

constexpr std::string_view kWebSite = "https://kivo.example";

}  // namespace

PlaysetScene* PlaysetApp::FindScene(std::string_view sceneTitle) const {
  const auto found = std::ranges::find(Scenes, sceneTitle, &PlaysetScene::Title);
  return found == Scenes.end() ? nullptr : *found;
}

std::string PlaysetApp::ShortTitle() const { return ReplaceAll(ReplaceAll(Title, "Kivo ", ""), " ", ""); }

void PlaysetApp::OpenInStore() const {
  if (!StoreUrl.empty()) Host::Get().OpenUrl(StoreUrl);
}

std::string PlaysetApp::GetZellMixUrl() const { return fmt::format("{}/mix", kWebSite); }

std::string PlaysetApp::GetZellWeeklyUrl() const { return fmt::format("{}/news/{}", kWebSite, ToLower(ShortTitle())); }

}  // namespace kivo
