/*
 * Answers requests inside the program from a table of addresses and handlers. `Serve`, `Remove`
 * and `Clear` edit one shared map without a lock, so they belong on the thread that sends
 * requests. `Answer` walks the map from its last key to its first, and the first address that
 * covers the URL decides.
 */
#include "engine/web/local_routes.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <map>
#include <ranges>

namespace kivo {
namespace {

std::map<std::string, LocalRoutes::Handler>& Routes() {
  static std::map<std::string, LocalRoutes::Handler> routes;
  return routes;
}

bool Covers(std::string_view address, std::string_view url) {
  if (!url.starts_with(address)) return false;
  // Equal lengths must be settled here, because the next line reads the character after the
  // address.
  if (address.empty() || address.ends_with('/') || url.size() == address.size()) return true;
  return std::string_view("/?#").find(url[address.size()]) != std::string_view::npos;
}

std::string_view Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // A status without its own text still gets a reason: 204 reads "OK", 418 reads "Error".
    default: return status < 400 ? "OK" : "Error";
  }
}

// By value: a handler may change the routes.
HttpResponse Run(LocalRoutes::Handler handler, const HttpRequest& request) {  // NOLINT(performance-*)
  try {
    return handler(request);
  } catch (const std::exception& failure) {
    // A handler's exception becomes an ordinary answer, with its message as the body.
    return {.Status = 500, .Body = failure.what()};
  }
}

}  // namespace

void LocalRoutes::Serve(std::string address, Handler handler) { Routes()[std::move(address)] = std::move(handler); }
void LocalRoutes::Remove(const std::string& address) { Routes().erase(address); }
void LocalRoutes::Clear() { Routes().clear(); }

bool LocalRoutes::Serves(std::string_view url) {
  return std::ranges::any_of(Routes(), [url](const auto& route) { return Covers(route.first, url); });
}

std::optional<HttpResponse> LocalRoutes::Answer(const HttpRequest& request) {
  // Of two addresses that both cover a request, the longer one sorts later.
  for (const auto& [address, handler] : std::views::reverse(Routes())) {
    if (!Covers(address, request.Url)) continue;
    HttpResponse response = Run(handler, request);
    if (response.Status != 0) {
      response.StatusLine = fmt::format("HTTP/1.1 {} {}", response.Status, Reason(response.Status));
    } else if (response.Error.empty()) {
      // A handler that set its own error text keeps it.
      response.Error = "Could not connect to server";
    }
    // Leaves the loop without another step, since the handler may have removed the entry that the
    // iterator stands on.
    return response;
  }
  return std::nullopt;
}

}  // namespace kivo
