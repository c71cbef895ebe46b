#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/behaviour.h"

namespace kivo::KivoGrowTool {

enum class PromoState : int32_t { Unknown = 0, Loading = 1, Complete = 2, Error = 3 };

/// Readies the host's promo tile and its page, once the service has said which app to show.
class Promo : public Behaviour {
 public:
  using PromoCallback = Event<Ref<Promo>, const std::optional<std::string>&>;
  /// The player's switch on the settings screen.
  static constexpr const char* PromoPrefsKey = "cross_promotion_enabled";

  PromoCallback OnComplete;
  PromoCallback OnError;
  std::optional<std::string> Error;
  PromoState State = PromoState::Unknown;

  static bool IsEnabled();
  std::optional<std::string> ImageUrl() const;

  void Load();
  void Clear();
  void TurnContentOn(bool animated);
  void TurnContentOff(bool animated);

 private:
  Routine LoadAsync();
  Routine LoadImageAsync();
  Routine LoadWebViewAsync();
};

}  // namespace kivo::KivoGrowTool
