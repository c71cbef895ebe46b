#pragma once

#include <string>

namespace kivo {

/// JSON as text. Strings from outside (a file, the environment, a peer) need not be UTF-8: bytes that are not become
/// U+FFFD, so that building the text never raises. Generic, to keep the JSON library out of headers.
template <class Json>
std::string JsonText(const Json& json, int indent = -1) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kivo
