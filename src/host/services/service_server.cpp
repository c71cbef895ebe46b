/*
 * Serves the handlers of LocalServices over HTTP on this machine's loopback address, so that a
 * program can reach them as it would real servers. A listening thread hands GET and POST requests
 * to one handler, which picks the service by path prefix, passes the rest on and copies the answer
 * back. Start must succeed before the address and the settings text are of use, since both carry
 * the bound port.
 */
#include "host/services/service_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "host/services/local_services.h"

namespace kivo {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

struct Mount {
  const char* Prefix;
  const char* Service;
};

// Longest first.
constexpr Mount kMounts[] = {{"/promo", "promo"},   {"/for-parents", "parents"}, {"/probe1", "probe1"},
                             {"/probe2", "probe2"}, {"/probe3", "probe3"},       {"/api", "game"}};

}  // namespace

struct ServiceServer::State {
  httplib::Server Server;
  std::thread Thread;
  int Port = 0;
};

ServiceServer::ServiceServer() : state_(std::make_unique<State>()) {}
ServiceServer::~ServiceServer() { Stop(); }

bool ServiceServer::Start(int port) {
  const auto handle = [](const httplib::Request& request, httplib::Response& response) {
    for (const Mount& mount : kMounts) {
      if (!request.path.starts_with(mount.Prefix)) continue;
      // The service sees its path without the mount: "/promo/api/settings?a=1" reaches "promo" as
      // "/api/settings?a=1". The library keeps the query apart from the path, so it is joined on
      // again below.
      std::string path = request.path.substr(std::string_view(mount.Prefix).size());
      if (!request.params.empty()) {
        path += "?";
        for (const auto& [name, value] : request.params) path += name + "=" + value + "&";
        path.pop_back();
      }
      HttpHeaders headers;
      for (const auto& [name, value] : request.headers) headers.emplace_back(name, value);
      if (LocalServices::TakeFault(mount.Service) == LocalServices::Fault::Late) {
        std::this_thread::sleep_for(std::chrono::duration<float>(LocalServices::LateSeconds));
      }
      const HttpResponse answer = LocalServices::Answer(mount.Service, request.method, path, headers, request.body);
      if (answer.Status == 0) {
        // No connection: the nearest that a server can do is to hang up without an answer.
        response.status = 503;
        response.set_header("Connection", "close");
        return;
      }
      response.status = answer.Status;
      // Content-Type is the one header taken from the answer; an answer without it goes out as
      // JSON.
      const auto type = FindHeader(answer.Headers, "Content-Type");
      response.set_content(answer.Body, type.value_or("application/json"));
      return;
    }
    response.status = 404;
    response.set_content(R"({"message":"No such service"})", "application/json");
  };
  state_->Server.Get(".*", handle);
  state_->Server.Post(".*", handle);
  // Port 0 lets the system choose a free port; a failed bind gives a negative number, which the
  // check below turns into false.
  state_->Port = port == 0 ? state_->Server.bind_to_any_port(kLoopback) : port;
  if (port != 0 && !state_->Server.bind_to_port(kLoopback, port)) return false;
  if (state_->Port <= 0) return false;
  // The port is bound already, so the thread only has to accept. Start returns once the server
  // runs, so a caller can connect at once.
  state_->Thread = std::thread([this] { state_->Server.listen_after_bind(); });
  while (!state_->Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void ServiceServer::Stop() {
  // Nothing to join if Start never got as far as the thread or Stop has already run, so the
  // destructor may call this again.
  if (!state_->Thread.joinable()) return;
  state_->Server.stop();
  state_->Thread.join();
}

int ServiceServer::Port() const { return state_->Port; }

std::string ServiceServer::Address() const { return "http://" + std::string(kLoopback) + ":" + std::to_string(Port()); }

// The paths here must match the prefixes in `kMounts`. Both game servers lead to the same "/api"
// mount.
std::string ServiceServer::SettingsText() const {
  const std::string base = Address();
  return "local_services = false\n"
         "game_server = " +
         base +
         "/api\n"
         "game_server_staging = " +
         base +
         "/api\n"
         "probe_1 = " +
         base +
         "/probe1\n"
         "probe_2 = " +
         base +
         "/probe2\n"
         "probe_3 = " +
         base +
         "/probe3\n"
         "cross_promotion = " +
         base +
         "/promo\n"
         "for_parents = " +
         base + "/for-parents/\n";
}

}  // namespace kivo
