#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivo {

/// Names and values in the order in which they travel.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The first value under that name, whatever its case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

/// What is asked of a server: a POST if it has a body, else a GET.
struct HttpRequest {
  std::string Url;
  HttpHeaders Headers;
  std::optional<std::string> Body;
};

/// What came back. An in-process service fills in the first three fields only.
struct HttpResponse {
  int Status = 0;  ///< 0 when no answer arrived.
  std::string Body;
  HttpHeaders Headers;
  std::string StatusLine;  ///< "HTTP/1.1 200 OK"; empty when no answer arrived.
  std::string Error;       ///< Set for transport failures and for statuses from 400.
};

}  // namespace kivo
