#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kivo {

/// The body of a service's refusal, under its keys in their order: the service's own code, where it gives one, and
/// what went wrong. The local services write it; the game reads a code of the game server's own from it.
struct ServerError {
  std::optional<int64_t> code;
  std::string message;

  static constexpr std::tuple kKeys{std::pair{"code", &ServerError::code}, std::pair{"message", &ServerError::message}};
};

/// What the game reports to "/gifts": the ids of the gifts it has unlocked and not yet reported. The game writes it;
/// the local services read it.
struct GiftsReport {
  std::vector<std::string> gifts;

  static constexpr auto kKeys = std::make_tuple(std::pair{"gifts", &GiftsReport::gifts});
};

/// The answer of "/gifts", under its keys in their order: the gifts the account may unlock now, and those it has
/// unlocked, each a list of gift records. The local services write it of JSON arrays; the game reads it into its gifts.
template <class Gifts>
struct GiftsAnswer {
  Gifts unlockableGifts;
  Gifts unlockedGifts;

  static constexpr std::tuple kKeys{std::pair{"unlockableGifts", &GiftsAnswer::unlockableGifts},
                                    std::pair{"unlockedGifts", &GiftsAnswer::unlockedGifts}};
};

}  // namespace kivo
