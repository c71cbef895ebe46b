// Feeds arbitrary answers to the game's server client: a status and a body for a request and for the account's, and
// the same bytes as a cached answer on disk. None may crash or hang; a bad one comes back as an error.
//
//   ninja -C build/fuzz fuzz_server_answers && build/fuzz/bin/fuzz_server_answers -max_total_time=60

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/web/local_routes.h"
#include "fuzz/fuzz_support.h"
#include "online/server/kivo_server_api.h"
#include "online/server/kivo_server_cache.h"

namespace kivo {
namespace {

constexpr int kFramesForAnAnswer = 8;

class Token : public IKivoServerTokenProvider {
 public:
  std::optional<std::string> GetToken() override { return token; }
  void SetToken(const std::string& value) override { token = value; }
  std::string GetDeviceID() override { return "fuzz-device"; }
  std::string token = "old";
};

HttpResponse answer;

/// Sends one request and steps until its answer came, which must be exactly once.
void Ask(const std::string& path) {
  int answers = 0;
  KivoServerAPI::SendRequest(
      path,
      [&](const KivoServerAPI::Response& response) {
        ++answers;
        if (!response.body) __builtin_trap();
      },
      0);
  for (int i = 0; i < kFramesForAnAnswer && answers == 0; ++i) Application::Step();
  if (answers != 1) __builtin_trap();
}

}  // namespace
}  // namespace kivo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace kivo;
  fuzz::UseOwnDataFolder();
  KivoServerAPI::BaseURL = "https://game.fuzz.invalid/api";
  KivoServerAPI::IsNetworkReachable = [] { return true; };
  KivoServerAPI::Init(std::make_shared<Token>());
  LocalRoutes::Serve("", [](const HttpRequest&) { return answer; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  if (size < 2) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  // Mostly real statuses, and now and then any number at all.
  const int status = data[0] < 16 ? (data[0] << 8 | data[1]) - 1000 : 100 + (data[0] << 8 | data[1]) % 500;
  answer = HttpResponse{.Status = status, .Body = bytes, .Headers = {}, .StatusLine = {}, .Error = {}};
  if (status >= 400) answer.Error = "status";
  Ask("/gifts");
  Ask(KivoServerAPI::kAccountsPath);

  const std::string identifier = "fuzz";
  const Path file = KivoServerCache::GetCacheRootDirectory() / "entry.json";
  std::filesystem::create_directories(file.parent_path());
  KivoServerCache::CacheJSONResponse(identifier, nlohmann::ordered_json::object());
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (!Files::WriteAtomically(entry.path(), bytes)) std::abort();
  }
  KivoServerCache::GetCachedJSONResponse(identifier, -1);
  KivoServerCache::ClearAllCaches();
  return 0;
}
