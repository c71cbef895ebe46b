// The desktop host draws its own stand-ins for a phone's views: it reads their words from the game's texts, in the
// player's language and direction, and leaves out a tile whose button the game draws itself.

#include "engine/scene/scenes.h"
#include "frontend/buttons/grown_up_buttons.h"
#include "host/desktop_host.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {
namespace {

template <typename Button>
bool Shows() {
  const Ref<Button> button = FindInScene<Button>();
  return button && button->GetObject()->ActiveInHierarchy();
}

const bool kConnected = [] {
  DesktopHost::GameSide& game = DesktopHost::Game();
  game.Text = [](std::string_view key, std::string_view fallback) {
    return LocaleService::Instance().GetLocalizedString(key, fallback);
  };
  game.RightToLeft = [] { return LocaleService::Instance().IsCurrentLanguageRTL(); };
  game.ShowsOwnButton = [](std::string_view tile) {
    if (tile == "settings") return Shows<SettingsStartScreenButton>();
    if (tile == "parents") return Shows<ForParentsStartScreenButton>();
    return false;
  };
  return true;
}();

}  // namespace
}  // namespace kivo
