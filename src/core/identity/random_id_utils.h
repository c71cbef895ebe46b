#pragma once

#include <algorithm>

#include "engine/base/error.h"
#include "engine/math/random.h"

namespace kivo::RandomIDUtils {

/// Of either sign, and never within -9 to 9.
inline int MakeRandomID() {
  const bool negative = Random::Value() > 0.5f;
  const int number = Random::Range(10, std::numeric_limits<int>::max());
  return negative ? -number : number;
}

/// One that `id_of` gives for none of the entries.
template <class Entries, class IdOf>
int MakeRandomUniqueID(const Entries& entries, IdOf id_of) {
  constexpr int kMaxDraws = 1000;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int id = MakeRandomID();
    if (std::ranges::none_of(entries, [&](const auto& entry) { return id_of(entry) == id; })) return id;
  }
  Raise("Failed to generate unique id");
}

}  // namespace kivo::RandomIDUtils
