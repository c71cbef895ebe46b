/*
 * Sends web requests to small servers inside the test process and checks what the game gets back.
 * A server runs on a thread of its own, while the test makes requests, steps the game's frames
 * until they are done, and only then reads status, text or error. Failures are told by the request
 * itself and not thrown, so the tests for refused addresses, lost servers and bad certificates
 * read them in the same way. Values that the handlers change are atomic or read after a join.
 */
#include "engine/web/web_request.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "engine/scene/behaviour.h"
#include "support/folders.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using testing::HasSubstr;

/// Polls once a frame, as the game does, for ten seconds at most.
void AwaitAll(std::initializer_list<const WebRequest*> requests) {
  // A thousand frames of 10 milliseconds make the ten seconds.
  for (int frame = 0; frame < 1000; ++frame) {
    if (std::ranges::all_of(requests, &WebRequest::IsDone)) return;
    test::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // FAIL leaves only this function, so the calling test goes on to its own checks, which may then
  // fail as well.
  FAIL() << "the requests took too long";
}

/// A server on the loopback address, running on a thread of its own while it exists.
template <class Server>
class Running {
 public:
  // Passes on what the server type needs: nothing for plain HTTP, the paths of certificate and key
  // for HTTPS.
  template <class... Args>
  explicit Running(Args&&... args) : server_(std::forward<Args>(args)...) {}
  // The order matters: the thread sits in listen_after_bind until the server is stopped, so
  // joining first would wait forever. A server that was never started has no thread to join.
  ~Running() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  // The tests add their routes through this before Start, as the server's thread reads them from
  // then on.
  Server* operator->() { return &server_; }
  int Start() {
    server_.set_keep_alive_max_count(1);  // so that stopping need not wait for idle connections
    // The system picks a free port, so tests need not agree on one. Binding here and not on the
    // thread makes the port known before anything listens.
    const int port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
  }

 private:
  Server server_;
  std::thread thread_;
};

// First in this program: no other request has been made yet.
TEST(WebRequest, TheNetworkLibraryIsLoadedWhenTheFirstRequestIsMade) {
  constexpr const char* kCurl = "libcurl.so.4";
  // With RTLD_NOLOAD, dlopen loads nothing and answers only whether the library is already in the
  // process.
  EXPECT_EQ(dlopen(kCurl, RTLD_NOW | RTLD_NOLOAD), nullptr);
  // Even a request that is bound to be refused loads the library, so no server is needed here.
  const WebRequest refused = WebRequest::Get("ftp://127.0.0.1/");
  AwaitAll({&refused});
  EXPECT_TRUE(refused.Failed());
  void* loaded = dlopen(kCurl, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  // A dlopen that succeeds adds a reference even with RTLD_NOLOAD, and this gives it back.
  if (loaded) dlclose(loaded);
}

TEST(WebRequest, TalksToARealServerWithHeadersInOrderAndSeveralAtOnce) {
  Running<httplib::Server> server;
  // Atomic because the handlers run on the server's threads.
  std::atomic<int> served = 0;
  server->Get("/hello", [&](const httplib::Request& request, httplib::Response& response) {
    std::string order;
    for (const auto& [name, value] : request.headers) {
      if (name.starts_with("X-")) order += name + "=" + value + ";";
    }
    // Sends the headers seen back in the answer, so that the test can read them on its own side.
    response.set_header("X-Seen", order);
    response.set_content("hello " + request.get_param_value("n"), "text/plain");
    ++served;
  });
  server->Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.get_header_value("Content-Type") + ":" + request.body, "text/plain");
    ++served;
  });
  server->Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("{\"error\": \"no such gift\"}", "application/json");
  });
  const std::string base = fmt::format("http://127.0.0.1:{}", server.Start());

  // All four requests are made before any of them is awaited, so they are under way together.
  const WebRequest first = WebRequest::Get(base + "/hello?n=1", {{"X-B", "2"}, {"X-A", "1"}});
  const WebRequest second = WebRequest::Get(base + "/hello?n=2");
  const WebRequest posted =
      WebRequest::Post(base + "/echo", "{\"a\": 1}", {{"Content-Type", "application/json"}, {"Authorization", "x"}});
  const WebRequest missing = WebRequest::Get(base + "/missing");
  EXPECT_FALSE(first.IsDone());  // never at the first question
  AwaitAll({&first, &second, &posted, &missing});

  EXPECT_EQ(first.Response().Status, 200);
  EXPECT_EQ(first.Text(), "hello 1");
  EXPECT_FALSE(first.Failed());
  // The header was set as X-Seen and is found as x-seen, for the case of a header's name does not
  // count.
  EXPECT_EQ(FindHeader(first.Response().Headers, "x-seen"), "X-A=1;X-B=2;");  // the server's own map sorts them
  EXPECT_EQ(first.Response().StatusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(second.Text(), "hello 2");
  EXPECT_EQ(posted.Text(), "application/json:{\"a\": 1}");
  // Two for /hello and one for /echo; the handler of /missing does not count itself.
  EXPECT_EQ(served, 3);
  // A status from 400 is an error, and its body is still there to read.
  EXPECT_EQ(missing.Response().Status, 404);
  EXPECT_THAT(missing.Error(), HasSubstr("404"));
  EXPECT_THAT(missing.Text(), HasSubstr("no such gift"));
}

TEST(WebRequest, HeadersTravelInTheOrderGiven) {
  // A bare socket shows the bytes as they arrive, where a server library would sort the headers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 asks the system for a free port, and getsockname then tells which one it was.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  // Listening starts before the request is made, so a connection that comes before the thread
  // reaches accept waits in the queue.
  listen(listener, 1);
  std::string received;
  std::thread server([&] {
    const int connection = accept(listener, nullptr, nullptr);
    char buffer[4096];
    // The request may arrive in several pieces, so reading goes on up to the blank line that ends
    // the headers, or until the connection closes or fails.
    while (received.find("\r\n\r\n") == std::string::npos) {
      const ssize_t count = read(connection, buffer, sizeof buffer);
      if (count <= 0) break;
      received.append(buffer, static_cast<size_t>(count));
    }
    const std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    (void)!write(connection, answer.data(), answer.size());
    close(connection);
  });
  const WebRequest request = WebRequest::Get(fmt::format("http://localhost:{}/", ntohs(address.sin_port)),
                                             {{"X-Zebra", "1"}, {"X-Apple", "2"}, {"X-Mango", ""}});
  AwaitAll({&request});
  // The thread writes to received, so it must have ended before the test reads it.
  server.join();
  close(listener);
  EXPECT_EQ(request.Text(), "ok");
  // The three must follow each other directly, in the order given and not sorted. The empty
  // X-Mango must be sent too, though libcurl drops a header that is handed to it as a name and a
  // bare colon.
  EXPECT_THAT(received, testing::ContainsRegex("X-Zebra: 1\r\nX-Apple: 2\r\nX-Mango:\r\n"));
}

TEST(WebRequest, ACancelledOneEndsAtOnceAndALostServerIsAnError) {
  Running<httplib::Server> server;
  server->Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    // Far longer than the single step the test takes, so the request is still unanswered when it
    // is cancelled.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    response.set_content("late", "text/plain");
  });
  const int port = server.Start();
  WebRequest slow = WebRequest::Get(fmt::format("http://127.0.0.1:{}/slow", port));
  test::Step();
  slow.Cancel();
  EXPECT_TRUE(slow.IsDone());
  EXPECT_TRUE(slow.Failed());
  EXPECT_EQ(slow.Text(), "");
  slow.Cancel();  // harmless

  // Nobody listens on the port that a stopped server leaves.
  Running<httplib::Server> gone;
  const int free_port = gone.Start();
  gone->stop();
  const WebRequest refused = WebRequest::Get(fmt::format("http://127.0.0.1:{}/", free_port));
  AwaitAll({&refused});
  // Status 0 means that no answer came at all, unlike a 404, which is an answer.
  EXPECT_EQ(refused.Response().Status, 0);
  EXPECT_TRUE(refused.Failed());
}

TEST(WebRequest, PlainHttpGoesOnlyToThisComputer) {
  // The first two use plain HTTP to other computers. The last two fail by their scheme, and for
  // ftp even the loopback address does not help.
  for (const char* url : {"http://example.com/gifts", "http://10.0.0.1/", "ftp://127.0.0.1/", "file:///etc/passwd"}) {
    const WebRequest request = WebRequest::Get(url);
    AwaitAll({&request});
    EXPECT_TRUE(request.Failed()) << url;
    EXPECT_EQ(request.Response().Status, 0) << url;
  }
  // Sent as it stands, the value would end its line and add a second header. The error must speak
  // of the line break and not of a failed connection to port 1.
  const WebRequest split = WebRequest::Get("http://127.0.0.1:1/", {{"X-A", "1\r\nX-Injected: 2"}});
  AwaitAll({&split});
  EXPECT_THAT(split.Error(), HasSubstr("line break"));
}

/// Fetches one address and keeps what came.
class Fetcher : public Behaviour {
 public:
  std::string Got;

  // The address is taken by value because the routine goes on after the call: a reference to the
  // caller's temporary string would dangle once the routine is suspended.
  Routine Fetch(std::string url) {
    const WebRequest request = WebRequest::Get(std::move(url));
    co_await request;
    // Keeps the error in place of the text, so that a failure ends the wait below and shows in the
    // test's message.
    Got = request.Failed() ? request.Error() : request.Text();
  }
};

TEST(WebRequest, ARoutineCanAwaitOne) {
  Running<httplib::Server> server;
  server->Get("/",
              [](const httplib::Request&, httplib::Response& response) { response.set_content("hi", "text/plain"); });
  const Ref<Fetcher> fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartRoutine(fetcher->Fetch(fmt::format("http://127.0.0.1:{}/", server.Start())));
  // Waits five seconds at most, 500 frames of 10 milliseconds.
  for (int frame = 0; frame < 500 && fetcher->Got.empty(); ++frame) {
    test::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(fetcher->Got, "hi");
}

/// Makes a certificate that nobody vouches for.
std::pair<std::string, std::string> SelfSignedCertificate() {
  const std::filesystem::path folder = test::TemporaryFolder();
  const std::string key = folder / "key.pem";
  const std::string certificate = folder / "certificate.pem";
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stderr);
    // The key has no passphrase, so the server can load it without asking. The certificate names
    // both the address and localhost, which leaves the missing trust, and not a wrong name, as the
    // ground for refusing it.
    execlp("openssl", "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", key.c_str(), "-out",
           certificate.c_str(), nullptr);
    // Reached only if openssl could not be started. _exit ends the child without running the test
    // program's own exit handlers, and the parent sees 127 as a failure.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "openssl failed";
  return {certificate, key};
}

TEST(WebRequest, AnUntrustedCertificateIsRefused) {
  const auto [certificate, key] = SelfSignedCertificate();
  Running<httplib::SSLServer> server(certificate.c_str(), key.c_str());
  // Catches a certificate or key that did not load, which would otherwise look like a refusal by
  // the client.
  ASSERT_TRUE(server->is_valid());
  std::atomic<int> served = 0;
  server->Get("/gifts", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content("[]", "application/json");
    ++served;
  });
  const int port = server.Start();

  const WebRequest request = WebRequest::Get(fmt::format("https://localhost:{}/gifts", port));
  AwaitAll({&request});
  EXPECT_TRUE(request.Failed());
  // The wording depends on the TLS library behind libcurl, so either word will do.
  EXPECT_THAT(request.Error(), testing::AnyOf(HasSubstr("certificate"), HasSubstr("SSL")));
  EXPECT_EQ(request.Text(), "");
  // The handler never ran, so the request was stopped before the server could answer it. This must
  // be checked before the trusting client below, whose visit is counted.
  EXPECT_EQ(served, 0);

  // The same server is fine for a client that trusts it, so it was the certificate that was refused.
  httplib::SSLClient trusting("localhost", port);
  // Names the server's own certificate as the authority to trust, which is enough for one that
  // signed itself.
  trusting.set_ca_cert_path(certificate);
  const httplib::Result answer = trusting.Get("/gifts");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "[]");
}

}  // namespace
}  // namespace kivo
