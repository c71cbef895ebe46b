#include "server/service_server.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "host/services/local_services.h"

namespace kivo {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

struct Mount {
  const char* Prefix;
  const char* Service;
  /// The service's own paths begin with the prefix.
  bool KeepPrefix = false;
};

// Longest first.
constexpr Mount kMounts[] = {{"/promo", "promo"},      {"/for-parents", "parents"}, {"/probe1", "probe1"},
                             {"/probe2", "probe2"},    {"/probe3", "probe3"},       {"/api", "game"},
                             {"/saves", "saves", true}};

/// The settings that point each service here, in the order that the settings text gives them: the key, and the path
/// under the address.
constexpr std::pair<const char*, const char*> kSettingPaths[] = {
    {"game_server", "/api"},  {"game_server_staging", "/api"}, {"probe_1", "/probe1"},           {"probe_2", "/probe2"},
    {"probe_3", "/probe3"},   {"cross_promotion", "/promo"},   {"for_parents", "/for-parents/"}, {"save_server", ""},
    {"save_server_local", ""}};

// The game's requests are a little JSON, sent at once; only a tester's saved world is larger.
constexpr size_t kLargestBody = 1 << 20;
constexpr size_t kLargestSave = 64 << 20;
constexpr const char* kSavesPrefix = "/saves";
constexpr auto kRequestTime = std::chrono::seconds(5);
constexpr time_t kIdleSeconds = 1;
constexpr size_t kWorkers = 32;

using Clock = std::chrono::steady_clock;

/// Each connection serves one request, and has a while to send it whole: a connection that idles or trickles is cut
/// off, so that no number of them can keep the workers from others.
class BoundedServer : public httplib::Server {
 public:
  BoundedServer() {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    set_keep_alive_max_count(1);
    set_keep_alive_timeout(kIdleSeconds);
    set_read_timeout(kIdleSeconds);
    set_write_timeout(kIdleSeconds);
    set_payload_max_length(kLargestSave);
  }
  ~BoundedServer() override { StopWatching(); }

  void StartWatching(int port) {
    port_ = port;
    watcher_ = std::thread([this] { Watch(); });
  }
  void StopWatching() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    woken_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }

  /// The request from this peer has come in whole.
  void Arrived(const httplib::Request& request) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(request.remote_port); found != connections_.end()) {
      found->second.arrived = true;
    }
  }

 private:
  struct Connection {
    Clock::time_point since;
    bool arrived = false;
  };

  /// The server's ends of its connections, by the peer's port; the workers that serve them cannot be told to stop.
  std::map<int, int> OpenConnections() const {
    std::map<int, int> open;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      const int descriptor = std::atoi(entry.path().filename().c_str());
      sockaddr_in local{};
      sockaddr_in peer{};
      socklen_t size = sizeof local;
      if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
          ntohs(local.sin_port) != port_) {
        continue;
      }
      size = sizeof peer;
      if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0)
        open[ntohs(peer.sin_port)] = descriptor;
    }
    return open;
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      const std::map<int, int> open = OpenConnections();
      lock.lock();
      std::erase_if(connections_, [&](const auto& each) { return !open.contains(each.first); });
      for (const auto& [peer, descriptor] : open) {
        const auto [connection, fresh] = connections_.try_emplace(peer, Connection{Clock::now()});
        // Ending the connection ends the worker's wait on it.
        if (!connection->second.arrived && Clock::now() - connection->second.since > kRequestTime) {
          shutdown(descriptor, SHUT_RDWR);
        }
      }
      woken_.wait_for(lock, std::chrono::milliseconds(100));
    }
  }

  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable woken_;
  std::map<int, Connection> connections_;
  std::thread watcher_;
  bool stopping_ = false;
};

}  // namespace

struct ServiceServer::State {
  BoundedServer Server;
  std::thread Thread;
  int Port = 0;
};

ServiceServer::ServiceServer() : state_(std::make_unique<State>()) {}
ServiceServer::~ServiceServer() { Stop(); }

bool ServiceServer::Start(int port) {
  // Answered before a body too large for any request of the game is read at all.
  BoundedServer& server = state_->Server;
  server.set_pre_routing_handler([&server](const httplib::Request& request, httplib::Response& response) {
    const size_t largest = request.path.starts_with(kSavesPrefix) ? kLargestSave : kLargestBody;
    if (request.get_header_value<uint64_t>("Content-Length") <= largest) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    server.Arrived(request);
    response.status = 413;
    response.set_header("Connection", "close");
    response.set_content(R"({"message":"The request is too large"})", "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  const auto handle = [this, &server](const httplib::Request& request, httplib::Response& response) {
    server.Arrived(request);
    for (const Mount& mount : kMounts) {
      if (!request.path.starts_with(mount.Prefix)) continue;
      std::string path = mount.KeepPrefix ? request.path : request.path.substr(std::string_view(mount.Prefix).size());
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
      const HttpResponse answer =
          LocalServices::Answer(mount.Service, request.method, path, headers, request.body, Address() + mount.Prefix);
      if (answer.Status == 0) {
        // No connection: the nearest that a server can do is to hang up without an answer.
        response.status = 503;
        response.set_header("Connection", "close");
        return;
      }
      response.status = answer.Status;
      const auto type = FindHeader(answer.Headers, "Content-Type");
      response.set_content(answer.Body, type.value_or("application/json"));
      return;
    }
    response.status = 404;
    response.set_content(R"({"message":"No such service"})", "application/json");
  };
  state_->Server.Get(".*", handle);
  state_->Server.Post(".*", handle);
  state_->Port = port == 0 ? state_->Server.bind_to_any_port(kLoopback) : port;
  if (port != 0 && !state_->Server.bind_to_port(kLoopback, port)) return false;
  if (state_->Port <= 0) return false;
  state_->Server.StartWatching(state_->Port);
  state_->Thread = std::thread([this] { state_->Server.listen_after_bind(); });
  while (!state_->Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void ServiceServer::Stop() {
  if (!state_->Thread.joinable()) return;
  state_->Server.stop();
  state_->Thread.join();
  state_->Server.StopWatching();
}

int ServiceServer::Port() const { return state_->Port; }

std::string ServiceServer::Address() const { return "http://" + std::string(kLoopback) + ":" + std::to_string(Port()); }

std::string ServiceServer::SettingsText() const {
  std::string text = "local_services = false\n";
  for (const auto& [key, path] : kSettingPaths) text += key + std::string(" = ") + Address() + path + "\n";
  return text;
}

}  // namespace kivo
