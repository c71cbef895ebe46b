// kivo-server: the game's local services over HTTP, on the loopback address only.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/services/local_services.h"
#include "server/service_server.h"

namespace {

// The signal handler may do little more than write a flag of this type; the loop at the end of
// main polls it.
volatile std::sig_atomic_t stopping = 0;

/// The faults under the words that `--fault` takes, in the order that the help lists them.
constexpr std::pair<const char*, kivo::LocalServices::Fault> kFaultKinds[] = {
    {"unauthorized-once", kivo::LocalServices::Fault::UnauthorizedOnce},
    {"error", kivo::LocalServices::Fault::ServerError},
    {"late", kivo::LocalServices::Fault::Late},
    {"empty", kivo::LocalServices::Fault::Empty},
    {"broken", kivo::LocalServices::Fault::Broken},
    {"unreachable", kivo::LocalServices::Fault::Unreachable}};

/// "a, b or c".
std::string Alternatives(const std::vector<std::string>& words) {
  // Needs at least two words to read well, and must not get an empty list, as it takes the last
  // word unasked.
  return fmt::format("{} or {}", fmt::join(words.begin(), words.end() - 1, ", "), words.back());
}

void Stop(int) { stopping = 1; }

}  // namespace

// Everything the services answer with is set up before the server starts, so that the first
// request already meets it. An exception from any step ends in the handler at the bottom, which
// prints it and returns a failure.
int main(int argc, char** argv) try {
  CLI::App app("Serves the game's local services on 127.0.0.1, for tests and for trying the game over HTTP");
  int port = 0;
  std::vector<std::string> faults;
  // Starts from the services' own value, so that writing it back later changes nothing when the
  // option is not given.
  float lateSeconds = kivo::LocalServices::LateSeconds;
  app.add_option("--port", port, "Port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
  std::vector<std::string> faultWords;
  for (const auto& [word, fault] : kFaultKinds) faultWords.push_back(word);
  app.add_option("--fault", faults,
                 "SERVICE=KIND: game, probe, probe1..3, promo or parents; " + Alternatives(faultWords));
  app.add_option("--late-seconds", lateSeconds, "How late a late answer comes");
  std::vector<std::string> gifts;
  app.add_option("--gift", gifts, "ID,START,END[,VERSION]: a gift that /gifts offers; dates in ISO 8601 UTC");
  std::vector<std::string> versionFlags;
  std::vector<std::string> versionWords;
  for (const auto& flag : kivo::LocalServices::VersionScenario::kFlags) versionWords.push_back(flag.word);
  app.add_option("--version-answer", versionFlags, Alternatives(versionWords) + ": what /version says is true")
      ->check(CLI::IsMember(versionWords));
  // Returns from main here after --help or a bad option.
  CLI11_PARSE(app, argc, argv);

  for (const std::string& fault : faults) {
    const size_t equals = fault.find('=');
    // "probe=late" splits into the service "probe" and the kind "late". Without an equals sign the
    // kind is empty, which matches no entry and so is refused below.
    const std::string kind = equals == std::string::npos ? "" : fault.substr(equals + 1);
    const auto* found = std::ranges::find_if(kFaultKinds, [&](const auto& each) { return kind == each.first; });
    if (found == std::end(kFaultKinds)) {
      fmt::print(stderr, "kivo-server: no such fault {}; give SERVICE=KIND\n", fault);
      return EXIT_FAILURE;
    }
    kivo::LocalServices::SetFault(fault.substr(0, equals), found->second);
  }
  kivo::LocalServices::LateSeconds = lateSeconds;
  kivo::List<kivo::LocalServices::ScheduledGift> schedule;
  for (const std::string& gift : gifts) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      const size_t comma = gift.find(',', start);
      // On the last field comma is npos, and the huge length that results is cut to the end of the
      // text. Empty fields are kept, so "hat,,2030-01-01" still counts as three.
      fields.push_back(gift.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (fields.size() < 3 || fields.size() > 4 || fields[0].empty()) {
      fmt::print(stderr, "kivo-server: give a gift as ID,START,END[,VERSION], not {}\n", gift);
      return EXIT_FAILURE;
    }
    // The dates go on as text. A missing VERSION becomes 0; one that is no number makes stoi
    // throw, which ends the program before it listens.
    schedule.Add({.GiftId = fields[0],
                  .StartDate = fields[1],
                  .EndDate = fields[2],
                  .RequiredVersion = fields.size() == 4 ? std::stoi(fields[3]) : 0});
  }
  kivo::LocalServices::SetGiftSchedule(std::move(schedule));
  kivo::LocalServices::VersionScenario scenario;
  for (const auto& flag : kivo::LocalServices::VersionScenario::kFlags) {
    // Every field is written, so an answer that was not asked for is set to false.
    scenario.*flag.field = std::ranges::find(versionFlags, flag.word) != versionFlags.end();
  }
  kivo::LocalServices::SetVersionScenario(scenario);

  kivo::ServiceServer server;
  if (!server.Start(port)) {
    fmt::print(stderr, "kivo-server: cannot listen on 127.0.0.1:{}\n", port);
    return EXIT_FAILURE;
  }
  // The handlers come only after a successful start; until then a signal ends the process in the
  // default way.
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  fmt::print("Serving on {}. Put these lines in ~/.config/kivo/services.conf to use it:\n{}", server.Address(),
             server.SettingsText());
  // Into a pipe or a file the output is buffered in blocks, so without this a program that waits
  // for the address would see nothing while the server runs.
  std::fflush(stdout);
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Runs here on the main thread, not in the signal handler, where most calls are forbidden. It
  // follows a signal by about 100 milliseconds at most.
  server.Stop();
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "kivo-server: {}\n", error.what());
  return EXIT_FAILURE;
}
