#include "scenes/registry/playset_app.h"

#include "engine/base/strings.h"
#include "host/host.h"
#include "host/services/service_settings.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {
PlaysetScene* PlaysetApp::FindScene(std::string_view sceneTitle) const {
  const auto found = std::ranges::find(Scenes, sceneTitle, &PlaysetScene::Title);
  return found == Scenes.end() ? nullptr : *found;
}

std::string PlaysetApp::ShortTitle() const { return ReplaceAll(ReplaceAll(Title, "Kivo ", ""), " ", ""); }

void PlaysetApp::OpenInStore() const {
  if (!StoreUrl.empty()) Host::Get().OpenUrl(StoreUrl);
}

// The promotion's page, on the same service as its settings: answered inside the game unless services.conf says
// otherwise.
std::string PlaysetApp::GetZellMixUrl() const { return ServiceSettings::Current().CrossPromotion + "/mix/"; }

std::string PlaysetApp::GetZellWeeklyUrl() const {
  return fmt::format("{}/news/{}", ServiceSettings::Current().CrossPromotion, ToLower(ShortTitle()));
}

}  // namespace kivo
