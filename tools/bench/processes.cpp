#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "bench/bench.h"
#include "bench/table.h"
#include "engine/graphics/display.h"
#include "engine/scene/application.h"
#include "engine/storage/paths.h"
#include "engine/window/window.h"
#include "playtest/driver.h"

namespace kivo::bench {
namespace {

constexpr const char* kFullestPlace = "Home";
constexpr int kLaunches = 5;
constexpr int kFramesToRest = 30;
/// The globe between two places, as a player goes from one to the next.
const List<std::string> kPlaces = {"Home",
                                   "Clinic",
                                   "Farm",
                                   "Harbour",
                                   "SkiResort",
                                   "ArtWorkshop",
                                   "WorldStorage",
                                   "AtticSecretScene",
                                   "ZoziMallGroundLevel",
                                   "ZoziMallFashionLevel"};

std::filesystem::path Folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

/// Runs a program to its end and returns what it printed; raises when it fails.
std::string Run(List<std::string> command) {
  int ends[2];
  if (pipe(ends) != 0) Raise("cannot make a pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    List<char*> arguments;
    for (std::string& word : command) arguments.Add(word.data());
    arguments.Add(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  close(ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Raise("{} failed: {}", command[0], output);
  return output;
}

/// The numbers after a word in a child's report.
List<double> Numbers(const std::string& report, const std::string& word) {
  std::istringstream words(report);
  for (std::string found; words >> found;) {
    if (found != word) continue;
    List<double> numbers;
    for (double number; words >> number;) numbers.Add(number);
    return numbers;
  }
  Raise("the report '{}' says nothing of {}", report, word);
}

double Timestamp() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

/// A display of its own for the children's windows, unless there is one already.
class Desktop {
 public:
  Desktop() {
    if (getenv("DISPLAY")) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      // Ends with the bench, however the bench ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string fd = std::to_string(ends[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(ends[1]);
    std::string number;
    for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) number += c;
    close(ends[0]);
    if (number.empty()) Raise("Xvfb did not start, and there is no display for the windows");
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  Desktop(const Desktop&) = delete;
  ~Desktop() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }

 private:
  pid_t server_ = -1;
};

std::unique_ptr<Desktop> desktop;

void EnsureDesktop() {
  if (!desktop) desktop = std::make_unique<Desktop>();
}

std::string DataFolder(const std::string& name) { return (Paths::Data() / "children" / name).string(); }

List<std::string> Child(const std::string& role, List<std::string> arguments) {
  List<std::string> command = {(Folder() / "kivo-bench").string(), "--child", role, DataFolder(role)};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// What the children do.

/// Shows the screen in the window, as the game's loop does.
void Show(Window& window) {
  const Rect area = window.PictureArea();
  kivo::Display::SetPixelSize(ToInt(area.width), ToInt(area.height));
  Application::Step(true);
  kivo::Display::Present(ToInt(area.x), ToInt(area.y));
  window.Swap();
  glFinish();
}

/// The game's own start, to its first picture in a window.
void Launch() {
  Window window({"Kivo Dollhouse", 1280, 720, false});
  Application::Launch();
  Show(window);
  fmt::print("picture {:.6f}\n", Timestamp());
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

/// The fullest place in a window, and how much memory it holds.
void Resident() {
  Window window({"Kivo Dollhouse", 1280, 720, false});
  GoTo(kFullestPlace);
  for (int frame = 0; frame < kFramesToRest; ++frame) Show(window);
  fmt::print("resident {:.1f}\n", ResidentMegabytes());
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

/// From place to place by the globe, with a picture in each, and the memory after the two counts of scene changes.
void Grow(int first, int last) {
  List<double> resident;
  for (int change = 1; change <= last; ++change) {
    GoTo(change % 2 ? kPlaces[(change / 2) % kPlaces.Count()] : std::string("GlobalMap"));
    DrawnFrame();
    if (change == first || change == last) resident.Add(ResidentMegabytes());
  }
  fmt::print("growth {:.1f} {:.1f}\n", resident[0], resident[1]);
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

void Register() {
  benchmark::RegisterBenchmark(
      "launch to first picture",
      [](benchmark::State& state) {
        EnsureDesktop();
        List<double> game, bare;
        for (auto _ : state) {
          for (int round = 0; round < (quick ? 1 : kLaunches); ++round) {
            double start = Timestamp();
            game.Add(Numbers(Run(Child("launch", {})), "picture")[0] - start);
            start = Timestamp();
            bare.Add(Numbers(Run({(Folder() / "kivo-bench-bare").string()}), "picture")[0] - start);
          }
          state.SetIterationTime(Median(game));
        }
        const double ratio = Median(game) / Median(bare);
        state.counters["against_bare"] = ratio;
        Table::Add({"launch to first picture, against a bare SDL and GL program that shows one frame", ratio, 2,
                    "times",
                    fmt::format("{:.0f} ms against {:.0f} ms, medians of {}", Median(game) * 1000, Median(bare) * 1000,
                                game.size())});
      })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark("resident memory in the fullest place", [](benchmark::State& state) {
    EnsureDesktop();
    double over = 0;
    for (auto _ : state) {
      const double game = Numbers(Run(Child("resident", {})), "resident")[0];
      const double bare = Numbers(Run({(Folder() / "kivo-bench-bare").string()}), "resident")[0];
      over = game - bare;
      state.counters["game_MB"] = game;
      state.counters["bare_MB"] = bare;
      Table::Add({"resident memory in the fullest place, over that bare program's", over, 100, "MB",
                  fmt::format("{:.0f} MB against {:.0f} MB", game, bare)});
    }
  })->Iterations(1);

  benchmark::RegisterBenchmark("memory growth over scene changes", [](benchmark::State& state) {
    const int first = quick ? 2 : 20;
    const int last = quick ? 4 : 200;
    for (auto _ : state) {
      const List<double> resident =
          Numbers(Run(Child("growth", {fmt::to_string(first), fmt::to_string(last)})), "growth");
      const double growth = (resident[1] - resident[0]) / resident[0] * 100;
      state.counters["growth_percent"] = growth;
      Table::Add({fmt::format("growth of memory from scene change {} to {}", first, last), growth, 2, "%",
                  fmt::format("{:.0f} MB, then {:.0f} MB", resident[0], resident[1])});
    }
  })->Iterations(1);
}

}  // namespace

void RegisterProcessRows() { Register(); }

void StopDesktop() { desktop.reset(); }

bool RunChild(const std::string& role, const List<std::string>& arguments) {
  if (role == "launch") Launch();
  if (role == "resident") Resident();
  if (role == "growth" && arguments.Count() == 2) Grow(std::stoi(arguments[0]), std::stoi(arguments[1]));
  return false;
}

}  // namespace kivo::bench
