#pragma once

#include <string>
#include <tuple>
#include <utility>

namespace kivo {

/// What the game asks the game server's "/accounts" for, under the request's keys in their order: an account for the
/// device, whose name, password and email the game leaves empty. The game and its host write it; the local services
/// read the device from it.
struct AccountRequest {
  std::string name;
  std::string password;
  std::string email;
  std::string deviceId;

  static constexpr std::tuple kKeys{
      std::pair{"name", &AccountRequest::name}, std::pair{"password", &AccountRequest::password},
      std::pair{"email", &AccountRequest::email}, std::pair{"deviceId", &AccountRequest::deviceId}};
};

/// The server's answer to it: the account's token. The local services write it; the game and its host keep the token.
struct AccountAnswer {
  std::string token;

  static constexpr auto kKeys = std::make_tuple(std::pair{"token", &AccountAnswer::token});
};

}  // namespace kivo
