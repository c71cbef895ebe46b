#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/web/http.h"

namespace kivo {

/// Addresses that are answered inside the program, so that their requests never leave the device.
class LocalRoutes {
 public:
  /// Runs on the main thread, inside the call that sends the request. Status 0 stands for a failed connection.
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  /// Serves `address` and all below it ("https://a.example/api" takes "/api/gifts" and "/api?x", not "/apiary").
  /// The longest address wins; the empty one takes whatever is left, which keeps everything off the network.
  static void Serve(std::string address, Handler handler);
  static void Remove(const std::string& address);
  static void Clear();

  /// None when the request is for the network.
  static std::optional<HttpResponse> Answer(const HttpRequest& request);
  /// Whether an address is answered here rather than on the network.
  static bool Serves(std::string_view url);
};

}  // namespace kivo
