/*
 * Prepares one HTTP request for libcurl and gathers its answer. ReasonToRefuse has to come first,
 * because the constructor relies on the library being loaded and on the address and headers having
 * been checked. The constructor sets up the handle, whose callbacks fill response_ while the
 * transfer runs. Conclude then adds the status and any error and moves the response out, so it is
 * for one call at the end.
 */
#include "engine/web/curl_exchange.h"

#include <arpa/inet.h>

#include "engine/web/curl_library.h"

namespace kivo {
namespace {

// 64 * 2^20 = 67,108,864 bytes.
constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;
constexpr long kMaxRedirects = 5;
constexpr long kPatienceSeconds = 60;
// The length is spelled out because the zero character belongs to the set and would otherwise end
// it.
constexpr std::string_view kLineBreaks("\r\n\0", 3);

// Asks the parser that will also make the connection, so the two cannot disagree about the host.
std::string UrlPart(const std::string& url, CURLUPart part) {
  // Curl() must not be null here. The result is empty both for a URL that does not parse and for a
  // part that is absent.
  const CurlLibrary& curl = *Curl();
  const std::unique_ptr<CURLU, decltype(curl.url_cleanup)> parsed(curl.url(), curl.url_cleanup);
  char* text = nullptr;
  if (curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  if (curl.url_get(parsed.get(), part, &text, 0) != CURLUE_OK) return {};
  // libcurl allocated the text, so its own free must release it, which happens after the returned
  // string has been copied.
  const std::unique_ptr<char, void (*)(void*)> owner(text, curl.free);
  return text;
}

bool IsLoopback(const std::string& url) {
  const std::string host = UrlPart(url, CURLUPART_HOST);
  in_addr address{};
  // Any IPv4 address whose first byte is 127 counts. ntohl puts that byte on top, where the shift
  // by 24 isolates it. A host name that merely begins with 127 is not accepted by inet_pton.
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  // libcurl reports an IPv6 host with its brackets.
  return host == "localhost" || host == "[::1]";
}

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of nothing but blanks must leave here, as there is no last character to measure to.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace

// An empty result means the request may go ahead. The library is tested first because UrlPart uses
// it without asking.
std::string ReasonToRefuse(const HttpRequest& request) {
  if (!Curl()) return CurlFailure();
  const std::string scheme = UrlPart(request.Url, CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return "Not a web address";
  if (scheme == "http" && !IsLoopback(request.Url)) return "Plain HTTP is allowed only to this computer";
  for (const auto& [name, value] : request.Headers) {
    // A line break would begin another header line, and a zero character would cut the text short
    // when it is passed on as a C string.
    if ((name + value).find_first_of(kLineBreaks) != std::string::npos) return "A header contains a line break";
  }
  return {};
}

CurlExchange::CurlExchange(const HttpRequest& request) : curl_(*Curl()), handle_(curl_.easy_init()) {
  for (const auto& [name, value] : request.Headers) {
    // "Name;" is libcurl's spelling of a header with an empty value.
    headers_ = curl_.slist_append(headers_, (value.empty() ? name + ";" : name + ": " + value).c_str());
  }
  // A name without a value removes the header that libcurl would add itself. With Expect, it could
  // hold back a larger body while waiting for the server's consent.
  headers_ = curl_.slist_append(headers_, "Expect:");
  curl_.easy_setopt(handle_, CURLOPT_URL, request.Url.c_str());
  // The list is not copied by libcurl, so headers_ must live as long as the handle uses it.
  curl_.easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
  curl_.easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
  // Stricter than the first address: even a request to this computer over plain HTTP can be
  // redirected only to https.
  curl_.easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_.easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_.easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_.easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_.easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, kPatienceSeconds);
  // Together with the next option this ends a transfer that stays below 1 byte a second for 60
  // seconds. There is no limit on the total time, so a slow download that keeps moving goes on.
  curl_.easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_.easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, kPatienceSeconds);
  curl_.easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_.easy_setopt(handle_, CURLOPT_HEADERDATA, this);
  curl_.easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_.easy_setopt(handle_, CURLOPT_WRITEDATA, this);
  if (IsLoopback(request.Url)) curl_.easy_setopt(handle_, CURLOPT_PROXY, "");
  if (request.Body) {
    // The size must be set before the body is copied; otherwise libcurl would measure it as a C
    // string and stop at the first zero byte. The copy lets the request go once the constructor
    // returns.
    curl_.easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body->size()));
    curl_.easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, request.Body->data());
  }
}

CurlExchange::~CurlExchange() {
  // The handle goes first, since it still refers to the header list.
  curl_.easy_cleanup(handle_);
  curl_.slist_free_all(headers_);
}

std::size_t CurlExchange::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  HttpResponse& response = static_cast<CurlExchange*>(self)->response_;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // Only the last answer of a chain of redirects counts.
    response = {.StatusLine = Trimmed(line)};
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Split at the first colon only, so "X-Time: 10:30" keeps "10:30" whole. The blank line that
    // ends the headers has no colon and is passed over.
    response.Headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
  }
  // Any other count would tell libcurl to abort the transfer.
  return line.size();
}

std::size_t CurlExchange::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  std::string& body = static_cast<CurlExchange*>(self)->response_.Body;
  // Taking 0 of the bytes offered makes libcurl stop with a write error, which reaches the caller
  // through Conclude. A body of exactly the limit still passes.
  if (body.size() + size * count > kMaxBodyBytes) return 0;
  body.append(data, size * count);
  return size * count;
}

// The status stays 0 if no answer came. A status such as 404 is not a libcurl failure here, so it
// leaves Error unset.
HttpResponse CurlExchange::Conclude(int curl_code) {
  long status = 0;
  curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  response_.Status = static_cast<int>(status);
  if (curl_code != CURLE_OK) response_.Error = curl_.easy_strerror(static_cast<CURLcode>(curl_code));
  return std::move(response_);
}

}  // namespace kivo
