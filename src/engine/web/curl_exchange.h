#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/web/http.h"

struct curl_slist;

namespace kivo {

struct CurlLibrary;

/// Why the request must not be sent, or nothing.
std::string ReasonToRefuse(const HttpRequest& request);

/// One request and its growing answer, in the form that libcurl works on. Only for a request that is not refused.
class CurlExchange {
 public:
  explicit CurlExchange(const HttpRequest& request);
  ~CurlExchange();
  CurlExchange(const CurlExchange&) = delete;
  CurlExchange& operator=(const CurlExchange&) = delete;

  void* Handle() const { return handle_; }
  HttpResponse Conclude(int curl_code);

 private:
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

  const CurlLibrary& curl_;
  void* handle_;
  curl_slist* headers_ = nullptr;
  HttpResponse response_;
};

}  // namespace kivo
