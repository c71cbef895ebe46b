#pragma once

#include <optional>
#include <string>

#include "online/server/kivo_server_api.h"

namespace kivo {

/// The host's keeper of the world's server account: its token and the device's id.
class WorldNative {
 public:
  static std::optional<std::string> GetToken();
  static std::string GetDeviceId();
  /// Asks the host to register this app on the game's server; nothing comes back.
  static void RegisterStandalone();
};

/// The game's credentials, asked of the host anew for every request. The host owns the token, so one handed out by
/// the server is not kept on this side.
class WorldTokenProvider : public IKivoServerTokenProvider {
 public:
  std::optional<std::string> GetToken() override { return WorldNative::GetToken(); }
  void SetToken(const std::string& /*token*/) override {}
  std::string GetDeviceID() override { return WorldNative::GetDeviceId(); }
};

}  // namespace kivo
