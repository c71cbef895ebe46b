#pragma once

#include <memory>
#include <string>

namespace kivo {

/// The local services over HTTP, on this computer's loopback address only. kivo-server runs one; tests run one to
/// send the game's requests over a real connection.
///
/// Paths: "/api/..." is the game's server, "/probe1" to "/probe3" the connectivity probes, "/promo/api/..." the
/// cross-promotion service (its settings, pictures and pages too), "/for-parents/" the page for parents and "/saves"
/// the testers' save server.
class ServiceServer {
 public:
  ServiceServer();
  ~ServiceServer();

  /// Listens on 127.0.0.1; port 0 takes a free one. Answers on a thread of its own. False when it cannot listen.
  bool Start(int port = 0);
  void Stop();
  int Port() const;
  std::string Address() const;

  /// The settings that point every service here.
  std::string SettingsText() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kivo
