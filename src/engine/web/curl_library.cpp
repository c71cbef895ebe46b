/*
 * Loads libcurl with dlopen on first use and fills a table with the functions it finds there. The
 * first call to either accessor builds one static record of the table, the readiness flag and the
 * failure text; later calls only read it.
 */
#include "engine/web/curl_library.h"

#include <dlfcn.h>

namespace kivo {
namespace {

/// The name that the library is installed under, whatever its minor version.
constexpr const char* kCurlName = "libcurl.so.4";

struct Opened {
  CurlLibrary functions{};
  bool ready = false;
  std::string failure;

  Opened() {
    // RTLD_NOW resolves the library's symbols here, so a broken installation shows up now and not
    // in the middle of a request. The handle is never closed, because the pointers in the table
    // must stay valid.
    void* handle = dlopen(kCurlName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      failure = std::string("The network library cannot be loaded: ") + dlerror();
      return;
    }
    bool whole = true;
    const auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      // Only the first missing name is reported: `whole` is still true for it and turns false
      // right after.
      if (!function && whole) failure = std::string("The network library has no ") + name;
      whole &= function != nullptr;
    };
    CurlLibrary& f = functions;
    find(f.global_init, "curl_global_init");
    find(f.url, "curl_url");
    find(f.url_set, "curl_url_set");
    find(f.url_get, "curl_url_get");
    find(f.url_cleanup, "curl_url_cleanup");
    find(f.free, "curl_free");
    find(f.easy_init, "curl_easy_init");
    find(f.easy_setopt, "curl_easy_setopt");
    find(f.easy_getinfo, "curl_easy_getinfo");
    find(f.easy_strerror, "curl_easy_strerror");
    find(f.easy_cleanup, "curl_easy_cleanup");
    find(f.slist_append, "curl_slist_append");
    find(f.slist_free_all, "curl_slist_free_all");
    find(f.multi_init, "curl_multi_init");
    find(f.multi_add_handle, "curl_multi_add_handle");
    find(f.multi_remove_handle, "curl_multi_remove_handle");
    find(f.multi_perform, "curl_multi_perform");
    find(f.multi_poll, "curl_multi_poll");
    find(f.multi_wakeup, "curl_multi_wakeup");
    find(f.multi_info_read, "curl_multi_info_read");
    find(f.multi_cleanup, "curl_multi_cleanup");
    // Once, before any other call and before any other thread uses it.
    ready = whole && f.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // A missing function has already left its own message, which this one must not replace.
    if (whole && !ready) failure = "The network library cannot start";
  }
};

const Opened& Library() {
  // Threads that arrive together wait for one construction. A failure is kept too, so loading is
  // not tried again.
  static const Opened opened;
  return opened;
}

}  // namespace

const CurlLibrary* Curl() { return Library().ready ? &Library().functions : nullptr; }

const std::string& CurlFailure() { return Library().failure; }

}  // namespace kivo
