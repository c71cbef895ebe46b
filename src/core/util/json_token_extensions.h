#pragma once

#include <string>

#include "engine/base/error.h"
#include "engine/base/json_text.h"

namespace kivo {

struct JsonTokenExtensions {
  /// A JSON object's value under a key that must be there. Generic, to keep the JSON library out of headers.
  template <class T, class Json>
  static T RequiredValue(const Json& token, const std::string& key) {
    if (!token.contains(key)) Raise("Missing key {} in token {}", key, JsonText(token));
    return token.at(key).template get<T>();
  }
};

}  // namespace kivo
