#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "bench/bench.h"
#include "bench/table.h"
#include "engine/data/composer.h"
#include "engine/data/loader.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/warm_up.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/storage/paths.h"
#include "engine/window/game_loop.h"
#include "engine/window/window.h"
#include "playtest/driver.h"
#include "playtest/target.h"
#include "scenes/entries/load_scene_button.h"
#include "scenes/loading/loading_manager.h"

namespace kivo::bench {
namespace {

constexpr const char* kFullestPlace = "Home";
constexpr int kLaunches = 5;
constexpr int kFramesToRest = 30;
/// Frames of the start screen and of the globe drawn before the entries, a sixth of a second of each.
constexpr int kFramesShownBefore = 10;

/// Every place on the globe, for the rows of rest.
const List<std::string> kEveryPlace = [] {
  List<std::string> every = kFullestPlaces;
  for (const char* place : {"PostOffice", "HH_GroundFloor", "Forest", "AmusementPark", "Workplace", "Bank",
                            "TuftClubhouse", "Theatre", "RobotCafe"}) {
    every.Add(place);
  }
  return every;
}();
constexpr const char* kStartScreen = "Start";
constexpr double kRestSeconds = 10;
constexpr double kDragSeconds = 1;
/// The game's own window, at the size of every measurement.
const Window::Options kGameWindow{.Title = "Kivo Dollhouse", .Width = 1280, .Height = 720};

std::filesystem::path Folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

/// Starts a program whose standard output comes back through the returned pipe end.
std::pair<pid_t, int> Spawn(List<std::string>& command) {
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
  return {child, ends[0]};
}

/// Runs a program to its end and returns what it printed; raises when it fails.
std::string Run(List<std::string> command) {
  const auto [child, read_end] = Spawn(command);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(read_end, buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(got));
  close(read_end);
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

/// The processor time that a process has taken so far, in seconds, as any other process can read it.
double ProcessorSeconds(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // After the name in brackets, which may hold spaces: state, then fields 4 to 13, then user and system time.
  const size_t end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) Raise("cannot read the times of process {}", process);
  std::istringstream fields(text.substr(end_of_name + 2));
  std::string field;
  for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// What a child took while it played: the share of one core, and the pictures that it drew a second.
struct Taken {
  double share = 0;
  double pictures = 0;
};

/// Runs a child that says "ready" when what is measured starts and "done" with the pictures that it drew when it ends,
/// and returns the share of one core that it took in between, measured from outside as the processor time of the whole
/// process.
Taken ShareOfCore(List<std::string> command) {
  const auto [child, read_end] = Spawn(command);
  std::string said;
  double start_time = 0, start_cpu = 0;
  Taken taken{-1, 0};
  for (char c; read(read_end, &c, 1) == 1;) {
    if (c != '\n') {
      said += c;
      continue;
    }
    if (said == "ready") {
      start_cpu = ProcessorSeconds(child);
      start_time = Timestamp();
    } else if (said.starts_with("done ") && start_time > 0) {
      const double seconds = Timestamp() - start_time;
      taken = {(ProcessorSeconds(child) - start_cpu) / seconds, std::stod(said.substr(5)) / seconds};
    }
    said.clear();
  }
  close(read_end);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || taken.share < 0) Raise("{} failed", command[0]);
  return taken;
}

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
  Window window(kGameWindow);
  Application::Launch();
  ShowFirstPicture(window);
  glFinish();
  fmt::print("picture {:.6f}\n", Timestamp());
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

/// The resident set of this process by what holds it: the heap, each library, and the driver's and the window's
/// mappings without a file, largest first, in megabytes.
std::string ResidentByOwner() {
  std::ifstream maps("/proc/self/smaps");
  std::map<std::string, double> owners;
  std::string owner = "?";
  for (std::string line; std::getline(maps, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "Rss:") {
      double kilobytes = 0;
      words >> kilobytes;
      owners[owner] += kilobytes / 1024;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string field, path;
      for (int skipped = 0; skipped < 4; ++skipped) words >> field;
      std::getline(words >> std::ws, path);
      owner = path.empty() ? "mappings without a file (the driver's pictures and large blocks)"
                           : std::filesystem::path(path).filename().string();
    }
  }
  List<std::pair<double, std::string>> largest;
  for (const auto& [name, megabytes] : owners) largest.Add({megabytes, name});
  std::ranges::sort(largest, std::greater<>());
  std::string text;
  for (const auto& [megabytes, name] : largest) {
    if (megabytes < 1) break;
    text += fmt::format("{}{} {:.1f} MB", text.empty() ? "" : ", ", name, megabytes);
  }
  return text;
}

/// The fullest place in a window, and how much memory it holds.
void Resident() {
  Window window(kGameWindow);
  GoTo(kFullestPlace);
  for (int frame = 0; frame < kFramesToRest; ++frame) Show(window);
  fmt::print("owners {}\n", ResidentByOwner());
  fmt::print("resident {:.1f}\n", ResidentMegabytes());
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

/// Runs the game's own loop in a window for so long, saying when that starts and ends.
void PlayInWindow(Window& window, double seconds, const std::function<void(double)>& at = nullptr) {
  fmt::print("ready\n");
  std::fflush(stdout);
  const int64_t pictures = Display::PicturesDrawn();
  const Clock::time_point start = Clock::now();
  RunGameLoop(window, [&] {
    const double now = SecondsSince(start);
    if (at) at(std::min(now / seconds, 1.0));
    return now < seconds;
  });
  fmt::print("done {}\n", Display::PicturesDrawn() - pictures);
  std::fflush(stdout);
  // Still there while the bench reads its times, and then for the check below.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::_Exit(EXIT_SUCCESS);
}

/// The game's launch in a window up to its first picture shown, before she can go anywhere: the loop's start (the
/// plain first picture and the copies made ahead) and the start screen's first picture, which allocates the screen's
/// picture with its samples, resolves it and copies it into the window. A process pays these once, so a child that
/// measures a place pays them before it enters the place.
void LaunchInWindow(Window& window) {
  Game().Run({"settle"});
  ShowFirstPicture(window);
  gl::WarmUpCopies(ToInt(window.PictureArea().height), Display::AntiAliasing);
  Show(window);
}

/// A place left untouched in a window, with the game's own loop.
void Rest(const std::string& place, double seconds) {
  Window window(kGameWindow);
  // The start screen is where the game launches: its seconds hold the launch's start, as hers do.
  if (place != kStartScreen) LaunchInWindow(window);
  GoTo(place);
  PlayInWindow(window, seconds);
}

/// A place left untouched in a window but for a square `side` pixels wide in the middle of the view, whose colour
/// changes in every step: what the least picture costs beside the steps. Says how many pixels its pictures drew.
void RestWithSquare(const std::string& place, double seconds, int side) {
  Window window(kGameWindow);
  LaunchInWindow(window);
  GoTo(place);
  const Ref<Camera> camera = Camera::Main();
  if (!camera) Raise("{} has no camera", place);
  const float pixel = 2 * camera->OrthographicSize / static_cast<float>(Screen::Height());
  const Vector3 middle = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
  // Nearest of all that the view holds.
  const float near = camera->ViewBounds().Min().z;
  const float width = pixel * static_cast<float>(side);
  const Node square = Node::ParseYaml(
      fmt::format("children: [{{name: BenchSquare, at: [{}, {}], z: {}, MeshFilter: {{SharedMesh: {{quad: [0, 0, {}, "
                  "{}]}}}}, MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit}}]}}}}]",
                  middle.x, middle.y, near, width, width),
      "bench");
  const Ref<MeshRenderer> renderer = Loader::AddToScene(Composer().Compose(square))[0]->GetComponent<MeshRenderer>();
  const Ref<Material> material = renderer->OwnMaterial();
  // The square's first picture, drawn whole, is not counted.
  Application::Step(true);
  const int64_t pixels = Display::PixelsDrawn(), pictures = Display::PicturesDrawn();
  bool light = false;
  fmt::print("ready\n");
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  RunGameLoop(window, [&] {
    material->SetMainColor((light = !light) ? Color(1, 0.8f, 0.2f, 1) : Color(0.2f, 0.5f, 1, 1));
    return SecondsSince(start) < seconds;
  });
  fmt::print("pixels {:.0f}\n", static_cast<double>(Display::PixelsDrawn() - pixels) /
                                    static_cast<double>(std::max<int64_t>(1, Display::PicturesDrawn() - pictures)));
  fmt::print("done {}\n", Display::PicturesDrawn() - pictures);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::_Exit(EXIT_SUCCESS);
}

/// How many pixels of what the window holds differ from the game's last picture. Right after a swap, the window's
/// picture holds what it was last given when it keeps one frame; then only changes were copied into it.
int64_t PixelsShownWrong(const Window& window) {
  if (window.KeptFrames() != 1) return 0;
  const Image picture = Display::Shown();
  const Rect area = window.PictureArea();
  Image shown(picture.Width, picture.Height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(ToInt(area.x), ToInt(area.y), picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE,
               shown.Pixels.data());
  int64_t wrong = 0;
  for (size_t at = 0; at < picture.Pixels.size(); ++at) {
    const Color32 a = picture.Pixels[at], b = shown.Pixels[at];
    wrong += a.r != b.r || a.g != b.g || a.b != b.b;
  }
  return wrong;
}

/// The character dragged across the fullest place and back in a window, with the game's own loop. Afterwards it
/// tells whether what the window held in the end was the game's picture.
void Drag(double seconds) {
  Window window(kGameWindow);
  LaunchInWindow(window);
  GoTo(kFullestPlace);
  const Vector2 from = playtest::Target("Pip").TouchPoint();
  const Vector2 across(static_cast<float>(Screen::Width()) * 0.6f, 0);
  constexpr int kFinger = 7;
  bool down = false;
  PlayInWindow(window, seconds, [&](double done) {
    if (!std::exchange(down, true)) InputFeed::FingerDown(kFinger, from);
    const float there = static_cast<float>(done < 0.5 ? done * 2 : 2 - done * 2);
    InputFeed::FingerMove(kFinger, from + across * there);
    if (done < 1) return;
    InputFeed::FingerUp(kFinger);
    if (const int64_t wrong = PixelsShownWrong(window); wrong > 0)
      Raise("the window shows {} pixels other than the game's picture", wrong);
  });
}

/// What the child that enters the places tells of each, in seconds: how long the entry took, and the slowest frame of
/// the globe before the tap and of its fade.
struct PlaceEntry {
  std::string place;
  double seconds = 0;
  double globe = 0;
  double fade = 0;
};

/// The figures of an entry in the order of its line, "entered PLACE SECONDS GLOBE FADE".
constexpr std::tuple kEntryFigures{&PlaceEntry::seconds, &PlaceEntry::globe, &PlaceEntry::fade};

std::string EntryLine(const PlaceEntry& entry) {
  std::string line = "entered " + entry.place;
  std::apply([&](const auto... figure) { ((line += fmt::format(" {:.6f}", entry.*figure)), ...); }, kEntryFigures);
  return line;
}

/// None for a line that tells no entry.
std::optional<PlaceEntry> ReadEntryLine(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  PlaceEntry entry;
  words >> word >> entry.place;
  std::apply([&](const auto... figure) { (words >> ... >> (entry.*figure)); }, kEntryFigures);
  if (!words || word != "entered") return std::nullopt;
  return entry;
}

/// Enters each of the ten fullest places once from the globe, the first time in this run, and says how long each
/// took, fades excluded. The start screen and then the globe are shown first, as the game shows them before she can
/// tap a place: what their pictures pay (the driver's start, the screen's picture, its resolve) belongs to launch.
/// The globe fades behind the overlay as it does in play, each of its frames drawn, and the time is taken from the
/// moment the overlay covers it, which then goes at once, to the place's first picture; with the slowest frame of the
/// globe before the tap and of its fade.
void Enter() {
  Game().Run({"settle"});
  ShowFrames(kFramesShownBefore);
  const Ref<LoadingManager> loading = LoadingManager::Instance();
  for (const std::string& place : kFullestPlaces) {
    LoadingManager::SkipOverlay = true;
    GoTo("GlobalMap");
    PlaceEntry entry{.place = place};
    for (int frame = 0; frame < kFramesShownBefore; ++frame) entry.globe = std::max(entry.globe, DrawnFrame());
    LoadingManager::SkipOverlay = false;
    LoadingManager::Transition(LoadSceneButton::SaveAndLoad(place));
    for (int frame = 0; frame < 600 && loading->OverlayAlpha() < 1; ++frame)
      entry.fade = std::max(entry.fade, DrawnFrame());
    LoadingManager::SkipOverlay = true;
    loading->InstaClear();
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < 600 && !LoadingManager::HasCompletelyLoadedScene; ++step) Application::Step(false);
    if (!LoadingManager::HasCompletelyLoadedScene) Raise("{} did not load", place);
    DrawnFrame();
    entry.seconds = SecondsSince(start);
    fmt::print("{}\n", EntryLine(entry));
  }
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

/// From place to place by the globe, with a picture in each, and the memory after the two counts of scene changes.
void Grow(int first, int last) {
  List<double> resident;
  for (int change = 1; change <= last; ++change) {
    GoTo(change % 2 ? kFullestPlaces[(change / 2) % kFullestPlaces.Count()] : std::string("GlobalMap"));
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
            bare.Add(Numbers(Run({(Folder() / "kivo-bench-bare").string(), "--clear"}), "picture")[0] - start);
          }
          state.SetIterationTime(Median(game));
        }
        const double ratio = Median(game) / Median(bare);
        state.counters["against_bare"] = ratio;
        Table::Add(
            {"launch to first picture, against a bare SDL and GL program that opens a window, clears it and "
             "shows it",
             ratio, 1.3, "times",
             fmt::format("{:.0f} ms against {:.0f} ms, medians of {}", Median(game) * 1000, Median(bare) * 1000,
                         game.size())});
      })
      ->UseManualTime()
      ->Iterations(1);

  benchmark::RegisterBenchmark("resident memory in the fullest place", [](benchmark::State& state) {
    EnsureDesktop();
    double over = 0;
    for (auto _ : state) {
      const std::string report = Run(Child("resident", {}));
      const double game = Numbers(report, "resident")[0];
      const size_t owners_at = report.find("owners ");
      const std::string owners = owners_at == std::string::npos
                                     ? ""
                                     : report.substr(owners_at + 7, report.find('\n', owners_at) - owners_at - 7);
      const double bare = Numbers(Run({(Folder() / "kivo-bench-bare").string()}), "resident")[0];
      over = game - bare;
      state.counters["game_MB"] = game;
      state.counters["bare_MB"] = bare;
      Table::Add({"resident memory in the fullest place, over that bare program's", over, 50, "MB",
                  fmt::format("{:.0f} MB against {:.0f} MB; the game's by owner: {}", game, bare, owners)});
    }
  })->Iterations(1);

  benchmark::RegisterBenchmark("first entry into each place", [](benchmark::State& state) {
    SampleEmptyFrame();
    for (auto _ : state) {
      const std::string report = Run(Child("enter", {}));
      std::istringstream lines(report);
      double slowest = 0, globe = 0, fade = 0;
      std::string each, slowest_place;
      for (std::string line; std::getline(lines, line);) {
        const std::optional<PlaceEntry> entry = ReadEntryLine(line);
        if (!entry) continue;
        each += fmt::format("{}{} {:.0f} ms", each.empty() ? "" : ", ", entry->place, entry->seconds * 1000);
        if (entry->seconds >= slowest) slowest = entry->seconds, slowest_place = entry->place;
        globe = std::max(globe, entry->globe), fade = std::max(fade, entry->fade);
      }
      state.counters["slowest_in_F"] = slowest / EmptyFrame();
      state.counters["fade_frame_in_F"] = fade / EmptyFrame();
      Table::Add({"the first entry into any of the ten fullest places, fades excluded, the slowest", slowest, 15, "F",
                  fmt::format("{}, in a run of their own: {}; the slowest frame of the globe's fade {:.1f} F, of "
                              "the globe before it {:.1f} F",
                              slowest_place, each, fade / EmptyFrame(), globe / EmptyFrame())});
    }
  })->Iterations(1);

  benchmark::RegisterBenchmark("processor at rest", [](benchmark::State& state) {
    EnsureDesktop();
    const double seconds = quick ? 1 : kRestSeconds;
    List<std::string> places = quick ? List<std::string>{kFullestPlace} : kEveryPlace;
    for (auto _ : state) {
      std::string each;
      double most = 0;
      std::string busiest;
      for (const std::string& place : places) {
        const Taken taken = ShareOfCore(Child("rest", {place, fmt::to_string(seconds)}));
        each += fmt::format("{}{} {:.1f}% ({:.0f} pictures a second)", each.empty() ? "" : ", ", place,
                            taken.share * 100, taken.pictures);
        if (taken.share >= most) most = taken.share, busiest = place;
      }
      state.counters["most_percent"] = most * 100;
      Table::Add({"processor over untouched seconds in every place, as a share of one core, the busiest place",
                  most * 100, 10, "%",
                  fmt::format("{} s in each, measured from outside; {}: {}", seconds, busiest, each)});
      const Taken start = ShareOfCore(Child("rest", {kStartScreen, fmt::to_string(seconds)}));
      // Most of the start screen changes in every picture, so it is held against the least that showing a whole
      // screen as often costs here: the bare program showing F's frame at the same rate.
      const Taken floor = ShareOfCore({(Folder() / "kivo-bench-bare").string(), "--shown",
                                       fmt::format("{:.1f}", start.pictures), fmt::to_string(seconds)});
      Table::Add({"the same on the start screen, its parades walking", start.share * 100, 25, "%",
                  fmt::format("{} s, {:.0f} pictures a second; the bare program showing F's frame whole as often "
                              "took {:.1f}%",
                              seconds, start.pictures, floor.share * 100)});
      const Taken drag = ShareOfCore(Child("drag", {fmt::to_string(kDragSeconds)}));
      state.counters["drag_percent"] = drag.share * 100;
      Table::Add({"processor while a character is dragged across the fullest place for a second", drag.share * 100, 100,
                  "%", fmt::format("measured the same way, {:.0f} pictures a second", drag.pictures)});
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
  if (role == "enter") Enter();
  if (role == "rest" && arguments.Count() == 2) Rest(arguments[0], std::stod(arguments[1]));
  if (role == "rest-square" && arguments.Count() == 3)
    RestWithSquare(arguments[0], std::stod(arguments[1]), std::stoi(arguments[2]));
  if (role == "drag" && arguments.Count() == 1) Drag(std::stod(arguments[0]));
  return false;
}

}  // namespace kivo::bench
