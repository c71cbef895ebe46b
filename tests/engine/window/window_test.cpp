#include "engine/window/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/data/register.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/behaviour.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/window/game_loop.h"
#include "engine/window/launch_options.h"
#include "support/folders.h"
#include "support/scene_fixture.h"

namespace kivo {

static std::vector<std::string> heard;

/// Writes down what reaches the game: fingers, pause and quit.
class Listener : public Behaviour {
 public:
  float Patience = 30;
  float LongestStroke = 0;
  int Steps = 0;
  /// Steps in which a finger moved.
  int Moves = 0;
  /// How busy the process was while the window was minimised: its processor time over the time that passed.
  double PausedShare = -1;

 protected:
  void Update() override {
    ++Steps;
    for (const Touch& touch : Input::Touches()) {
      if (touch.Phase == TouchPhase::Began) heard.push_back("down");
      if (touch.Phase == TouchPhase::Ended) heard.push_back("up");
      if (touch.Phase == TouchPhase::Moved) ++Moves;
      if (touch.Phase == TouchPhase::Began) stroke_start_ = touch.Position;
      if (touch.IsOver()) LongestStroke = std::max(LongestStroke, (touch.Position - stroke_start_).Length());
    }
    // A stuck desktop must not hang the test.
    if (std::chrono::steady_clock::now() - started_ > std::chrono::duration<float>(Patience)) Application::Quit();
  }
  void OnPause(bool paused) override {
    heard.push_back(paused ? "pause" : "resume");
    const auto [cpu, wall] = Clocks();
    if (!paused) PausedShare = (cpu - paused_cpu_) / (wall - paused_wall_);
    std::tie(paused_cpu_, paused_wall_) = std::pair(cpu, wall);
  }
  void OnQuit() override { heard.push_back("quit"); }

 private:
  static std::pair<double, double> Clocks() {
    return {static_cast<double>(std::clock()) / CLOCKS_PER_SEC,
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count()};
  }

  double paused_cpu_ = 0;
  double paused_wall_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  Vector2 stroke_start_;
};

REGISTER_COMPONENT(Listener, Behaviour, Patience);

namespace {

/// Starts a program of the PATH without a shell, its output silenced or its errors written to a file, and its input
/// read from `input_fd` or from nowhere.
pid_t Spawn(std::vector<std::string> command, int keep_fd = -1, const std::filesystem::path& errors = {},
            int input_fd = -1) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(input_fd >= 0 ? input_fd : null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (!errors.empty()) {
      dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    } else if (keep_fd < 0) {
      dup2(null, STDERR_FILENO);
    }
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  return child;
}

/// Waits for a child to end, and ends it if it takes longer than that. Its exit status, or -1 if it had to be ended.
int Await(pid_t child, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Sets `id` in a shell to the visible window with this title, once there is one. xdotool ends when a window goes away
/// while it walks them all, so it is asked again.
std::string FindWindow(std::string_view title) {
  return fmt::format(
      "id=; for try in $(seq 300); do id=$(xdotool search --onlyvisible --name '^{}$' | head -n1); "
      "[ -n \"$id\" ] && break; sleep 0.2; done; test -n \"$id\"",
      title);
}

/// A display of its own with a window manager, for as long as the test runs.
class Desktop {
 public:
  Desktop() {
    std::string number;
    // Servers that start at the same moment may choose the same free display, and all but one of them end.
    for (int attempt = 0; attempt < 5 && number.empty(); ++attempt) {
      int pipe_ends[2];
      if (pipe(pipe_ends) != 0) return;
      // Not started afresh whenever its last client leaves, which would end a client that comes at that moment.
      server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", "1280x800x24", "-nolisten",
                       "tcp", "-noreset"},
                      pipe_ends[1]);
      close(pipe_ends[1]);
      for (char c; read(pipe_ends[0], &c, 1) == 1 && c != '\n';) number += c;
      close(pipe_ends[0]);
      if (number.empty()) waitpid(std::exchange(server_, -1), nullptr, 0);
    }
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    started_ = true;
    unsetenv("WAYLAND_DISPLAY");
    const std::filesystem::path runtime = test::TemporaryFolder() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    window_manager_ = Spawn({"openbox"}, -1, runtime / "openbox.txt");
    // A window opened before the window manager runs is taken over by it later, which hides and shows it again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Await(Spawn({"wmctrl", "-m"}), std::chrono::seconds(10)) != 0) {
      if (std::chrono::steady_clock::now() > deadline) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    managed_ = true;
  }
  /// What keeps the desktop from existing, or nothing.
  std::string Problem() const {
    if (!started_) return "Xvfb did not start";
    if (managed_) return "";
    siginfo_t ended{};
    const bool gone = waitid(P_PID, window_manager_, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
    return fmt::format("openbox {}: {}", gone ? "ended at its start" : "did not answer wmctrl",
                       Files::Read(test::TemporaryFolder() / "runtime/openbox.txt").value_or(""));
  }
  Desktop(const Desktop&) = delete;
  ~Desktop() {
    for (const pid_t child : {window_manager_, server_}) {
      if (child <= 0) continue;
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
    }
  }
  bool Exists() const { return Problem().empty(); }
  /// As at a logout or a crash of the X server.
  void End() {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }

 private:
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  bool started_ = false;
  bool managed_ = false;
};

/// A shell for the desktop's tools that runs each command as it is given, so that a test can wait for the game to
/// have heard one before it gives the next, however slowly a loaded machine plays. It stops at the first that fails.
class Tools {
 public:
  explicit Tools(const std::string& first) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    shell_ = Spawn({"sh", "-ex"}, -1, errors_, ends[1]);
    close(ends[1]);
    input_ = ends[0];
    Give(first);
  }
  Tools(const Tools&) = delete;
  ~Tools() { Finish(); }
  void Give(const std::string& command) {
    const std::string line = command + "\n";
    if (input_ >= 0) send(input_, line.data(), line.size(), MSG_NOSIGNAL);
  }
  /// Whether every command given succeeded.
  bool Finish() {
    if (input_ >= 0) close(std::exchange(input_, -1));
    if (shell_ > 0) status_ = Await(std::exchange(shell_, -1), std::chrono::seconds(30));
    return status_ == 0;
  }
  /// The commands run, and what the tools said.
  std::string Said() const { return fmt::format("ended with {}:\n{}", status_, Files::Read(errors_).value_or("")); }

 private:
  std::filesystem::path errors_ = test::TemporaryFolder() / "tools.txt";
  pid_t shell_ = -1;
  int input_ = -1;
  int status_ = -1;
};

/// How many places and screens the game has left, as it counts them in the data folder: 1 once its intro is over and it
/// goes on to the start screen.
int Exits(const std::filesystem::path& data) {
  const std::string told = Files::Read(data / "analytics.jsonl").value_or("");
  int count = 0;
  for (size_t at = 0; (at = told.find("Location Exit\"", at)) != std::string::npos; ++at) ++count;
  return count;
}

/// Waits until the game has left `count` places and screens, for as long as it runs and at most 90 seconds, calling
/// `meanwhile` at every look, and answers how many it has left.
int AwaitExits(
    const std::filesystem::path& data, pid_t player, int count, const std::function<void()>& meanwhile = [] {}) {
  const auto running = [player] {
    siginfo_t ended{};
    return waitid(P_PID, player, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (Exits(data) < count && running() && std::chrono::steady_clock::now() < deadline) {
    meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Exits(data);
}

TEST(RealWindow, TakesClicksAndDragsRestsWhileMinimisedAndPausesBeforeItQuits) {
  const Desktop desktop;
  ASSERT_TRUE(desktop.Exists()) << desktop.Problem();
  const char* title = "Kivo window test";
  Window window({.Title = title, .Width = 800, .Height = 600});
  const Ref<Listener> listener = test::AddObjects("{name: Ear, Listener: {}}")->GetComponent<Listener>();

  // The desktop's tools act from another process while the game runs its loop here. Each waits for what the game
  // must have heard and seen of the one before, for as many steps as a player would take between them.
  Tools tools(FindWindow(title));
  const struct {
    size_t words;
    int moves;
    int steps;
    std::chrono::milliseconds rest;
    const char* command;
  } cues[] = {
      {0, 0, 0, {}, "xdotool mousemove --window $id 200 200 click 1"},
      {2, 0, 18, {}, "xdotool mousemove --window $id 300 300 mousedown 1"},
      {3, 0, 6, {}, "xdotool mousemove --window $id 400 350"},
      {3, 1, 6, {}, "xdotool mousemove --window $id 500 400"},
      {3, 2, 6, {}, "xdotool mouseup 1"},
      {4, 2, 18, {}, "xdotool windowminimize $id"},
      {5, 2, 0, std::chrono::milliseconds(1000), "xdotool windowactivate $id"},
      {6, 2, 18, {}, "wmctrl -ic $id"},
  };
  size_t next = 0;
  std::optional<std::pair<int, std::chrono::steady_clock::time_point>> heard_at;
  RunGameLoop(window, [&] {
    // The window manager gives the window the focus once it has placed it; a click before that may be its own.
    if (next == std::size(cues) || (next == 0 && !SDL_GetKeyboardFocus())) return true;
    const auto& cue = cues[next];
    if (heard.size() < cue.words || listener->Moves < cue.moves) return true;
    if (!heard_at) heard_at.emplace(listener->Steps, std::chrono::steady_clock::now());
    if (listener->Steps - heard_at->first < cue.steps || std::chrono::steady_clock::now() - heard_at->second < cue.rest)
      return true;
    tools.Give(cue.command);
    heard_at.reset();
    ++next;
    return true;
  });
  Application::Shutdown();

  EXPECT_TRUE(tools.Finish()) << tools.Said();
  EXPECT_THAT(heard, testing::ElementsAre("down", "up", "down", "up", "pause", "resume", "pause", "quit"));
  EXPECT_GE(listener->PausedShare, 0);
  EXPECT_LT(listener->PausedShare, 0.05);
  EXPECT_GT(listener->LongestStroke, 150);  // 224 pixels were dragged
  // The window is asked once before each step, and a few times more while minimised, not again before each sleep.
  EXPECT_GT(listener->Steps, 60);
  EXPECT_LT(window.Polls(), listener->Steps * 13 / 10);
}

TEST(RealWindow, F11AndAltEnterSwitchFullscreenOnAndOff) {
  const Desktop desktop;
  ASSERT_TRUE(desktop.Exists()) << desktop.Problem();
  const char* title = "Kivo fullscreen test";
  Window window({.Title = title, .Width = 800, .Height = 600, .Fullscreen = true});
  const auto await = [&window](bool fullscreen) {
    for (int i = 0; i < 200 && window.IsFullscreen() != fullscreen; ++i) {
      window.PollEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return window.IsFullscreen() == fullscreen;
  };
  ASSERT_TRUE(await(true));
  const auto press = [title](const char* keys) {
    return Spawn(
        {"sh", "-c",
         fmt::format("{} && xdotool windowfocus --sync $id && xdotool key --window $id {}", FindWindow(title), keys)});
  };
  const pid_t f11 = press("F11");
  EXPECT_TRUE(await(false)) << "F11 left the window full screen";
  waitpid(f11, nullptr, 0);
  const pid_t alt_enter = press("alt+Return");
  EXPECT_TRUE(await(true)) << "Alt+Enter did not fill the screen";
  waitpid(alt_enter, nullptr, 0);
  const pid_t again = press("alt+Return");
  EXPECT_TRUE(await(false)) << "Alt+Enter did not leave the full screen";
  waitpid(again, nullptr, 0);
}

TEST(RealWindow, TheGameStartsTakesATapAndKeepsItsSettingsWhenClosed) {
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo";
  if (!std::filesystem::exists(game) || !std::filesystem::exists(Paths::Content() / "scenes/build_list.txt")) {
    GTEST_SKIP() << "the game and its content are not built";
  }
  const Desktop desktop;
  ASSERT_TRUE(desktop.Exists()) << desktop.Problem();
  const std::filesystem::path data = test::TemporaryFolder() / "world";
  const std::filesystem::path errors = test::TemporaryFolder() / "errors.txt";
  // With sound, so that a machine without a sound device shows what its libraries print.
  const pid_t player = Spawn({game.string(), "--data-dir", data.string(), "--size", "800x600"}, -1, errors);
  Tools tools(FindWindow("Kivo Dollhouse"));
  ASSERT_EQ(AwaitExits(data, player, 1), 1) << "the game did not reach its start screen";
  // A tap on the play button takes her out to the street, and the game counts the start screen as left. One that
  // comes while the start screen is still being built is not seen, so the tap is given again until it is.
  auto tapped = std::chrono::steady_clock::time_point();
  const auto tap = [&] {
    if (std::chrono::steady_clock::now() - tapped < std::chrono::seconds(3)) return;
    tools.Give("xdotool mousemove --window $id 400 420 click 1");
    tapped = std::chrono::steady_clock::now();
  };
  EXPECT_EQ(AwaitExits(data, player, 2, tap), 2) << "the game did not take the tap on its play button";
  tools.Give("wmctrl -ic $id");
  EXPECT_TRUE(tools.Finish()) << "xdotool or wmctrl " << tools.Said();
  EXPECT_EQ(Await(player, std::chrono::seconds(30)), 0);
  // As in the play scripts, a warning may pass, and nothing worse; the sound libraries say nothing of their own.
  std::istringstream printed(Files::Read(errors).value_or(""));
  for (std::string line; std::getline(printed, line);) {
    EXPECT_FALSE(line.starts_with("error:") || line.starts_with("assertion:") || line.starts_with("exception:") ||
                 line.starts_with("ALSA lib"))
        << line;
  }
  EXPECT_TRUE(std::filesystem::exists(data / "settings.txt"));
}

TEST(RealWindow, TheWorldIsSavedWhenTheDisplayGoesAway) {
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo";
  if (!std::filesystem::exists(game) || !std::filesystem::exists(Paths::Content() / "scenes/build_list.txt")) {
    GTEST_SKIP() << "the game and its content are not built";
  }
  // The X server drops the game's connection, or ends altogether.
  for (const bool serverEnds : {false, true}) {
    Desktop desktop;
    ASSERT_TRUE(desktop.Exists()) << desktop.Problem();
    const std::filesystem::path data = test::TemporaryFolder() / (serverEnds ? "ended" : "dropped");
    const pid_t player = Spawn({game.string(), "--data-dir", data.string(), "--size", "800x600", "--mute"});
    Tools tools(FindWindow("Kivo Dollhouse"));
    // Once its intro is over the game leaves it for the start screen, which it counts, however long that takes here.
    ASSERT_EQ(AwaitExits(data, player, 1), 1) << "the game did not reach its start screen";
    if (!serverEnds) tools.Give("xdotool windowkill $id");
    const char* how = serverEnds ? "the server ended" : "the connection was dropped";
    EXPECT_TRUE(tools.Finish()) << how << "; the tools " << tools.Said();
    if (serverEnds) desktop.End();
    EXPECT_NE(Await(player, std::chrono::seconds(30)), -1) << "the game goes on without a display";
    // The end of the run keeps the count of this visit to the start screen, and tells how long it lasted.
    EXPECT_THAT(Files::Read(data / "settings.txt").value_or(""), testing::HasSubstr("scene_load_count_Start")) << how;
    EXPECT_EQ(Exits(data), 2) << how;
  }
}

TEST(RealWindow, IncompleteContentIsRefusedAtStartInOneLine) {
  const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  if (!std::filesystem::exists(built / "bin/kivo") ||
      !std::filesystem::exists(Paths::Content() / "scenes/build_list.txt")) {
    GTEST_SKIP() << "the game and its content are not built";
  }
  // A copy of the installed game whose content is links to the built one, so that a case can break its own copy.
  const std::filesystem::path prefix = test::TemporaryFolder() / "prefix";
  const std::filesystem::path content = prefix / "share/kivo-dollhouse";
  const auto damage = [&](const std::string& file, bool truncate) {
    std::filesystem::remove_all(prefix);
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::copy_file(built / "bin/kivo", prefix / "bin/kivo");
    std::filesystem::create_directories(content);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Paths::Content())) {
      const std::filesystem::path copy = content / entry.path().lexically_relative(Paths::Content());
      if (entry.is_directory()) std::filesystem::create_directories(copy);
      if (entry.is_regular_file()) std::filesystem::create_symlink(entry.path(), copy);
    }
    const std::string bytes = Files::Read(content / file).value_or("");
    std::filesystem::remove(content / file);
    if (truncate) ASSERT_TRUE(Files::Write(content / file, bytes.substr(0, bytes.size() / 2)));
  };
  const struct {
    std::string file;
    bool truncate;
  } cases[] = {{"scenes/Locations/Home.data", false},
               {"resources/PlatformSettingsMultiplexer.data", false},
               {"Dollhouse.svgbundle", true}};
  for (const auto& [file, truncate] : cases) {
    damage(file, truncate);
    const std::filesystem::path errors = test::TemporaryFolder() / "errors.txt";
    const pid_t game =
        Spawn({(prefix / "bin/kivo").string(), "--data-dir", (test::TemporaryFolder() / "w").string()}, -1, errors);
    EXPECT_EQ(Await(game, std::chrono::seconds(30)), EXIT_FAILURE) << file;
    const std::string printed = Files::Read(errors).value_or("");
    EXPECT_THAT(printed, testing::HasSubstr(file)) << file;
    EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
  }
}

TEST(RealWindow, AWorldThatCannotBeKeptOrALanguageThatIsNotSpokenEndsTheGameWithOneLine) {
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo";
  if (!std::filesystem::exists(game) || !std::filesystem::exists(Paths::Content() / "scenes/build_list.txt")) {
    GTEST_SKIP() << "the game and its content are not built";
  }
  // A file where the folder should be stops even a program that may write anywhere.
  const std::filesystem::path blocked = test::TemporaryFolder() / "blocked";
  ASSERT_TRUE(Files::Write(blocked, std::string_view("not a folder")));
  const std::filesystem::path errors = test::TemporaryFolder() / "errors.txt";
  const std::filesystem::path world = test::TemporaryFolder() / "world";
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--data-dir", (blocked / "world").string()}, "the world cannot be kept in"},
      {{"--data-dir", world.string(), "--lang", "xx"}, "--lang knows no 'xx'; the game speaks ar, da, de, en,"},
  };
  for (const auto& each : cases) {
    std::vector<std::string> command = {game.string(), "--mute"};
    command.insert(command.end(), each.arguments.begin(), each.arguments.end());
    // Without a display: these must be told before any window would open.
    unsetenv("DISPLAY");
    EXPECT_EQ(Await(Spawn(command, -1, errors), std::chrono::seconds(30)), 1) << each.says;
    const std::string printed = Files::Read(errors).value_or("");
    EXPECT_THAT(printed, testing::StartsWith(std::string("kivo: ") + each.says));
    EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
  }
}

TEST(RealWindow, WithoutADisplaySaysSoInOneLine) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_THAT([] { Window window({.Title = "Nowhere"}); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

TEST(LaunchOptions, ReadsEveryOptionAndRefusesWrongOnesInOneLine) {
  const char* all[] = {"--fullscreen", "--size", "1024x768", "--data-dir", "/tmp/w",
                       "--lang",       "ar",     "--mute",   "--verbose"};
  const LaunchOptions options = LaunchOptions::Parse(all);
  EXPECT_TRUE(options.Fullscreen && options.Mute && options.Verbose);
  EXPECT_EQ(std::pair(options.Width, options.Height), std::pair(1024, 768));
  EXPECT_EQ(options.DataFolder, "/tmp/w");
  EXPECT_EQ(options.Language, "ar");
  const char* help[] = {"--help"};
  EXPECT_TRUE(LaunchOptions::Parse(help).Help);
  const char* short_help[] = {"-h"};
  EXPECT_TRUE(LaunchOptions::Parse(short_help).Help);
  const char* version[] = {"--version"};
  EXPECT_TRUE(LaunchOptions::Parse(version).Version);

  const std::vector<std::pair<std::vector<const char*>, std::string>> wrong = {
      {{"--colour"}, "unknown option '--colour' (see --help)"},
      {{"--size"}, "--size needs a value (see --help)"},
      {{"--size", "big"}, "--size takes WxH from 320x240 to 8192x8192, not 'big'"},
      {{"--size", "10x10"}, "--size takes WxH from 320x240 to 8192x8192, not '10x10'"},
      {{"--lang"}, "--lang needs a value (see --help)"},
      {{"--lang", "en us"}, "--lang takes a tag such as en or zh-Hans, not 'en us'"},
      {{"--mute=1"}, "unknown option '--mute=1' (see --help)"},
      {{"stray"}, "unknown option 'stray' (see --help)"}};
  for (const auto& [arguments, message] : wrong) {
    try {
      LaunchOptions::Parse(arguments);
      ADD_FAILURE() << "took " << arguments[0];
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), message) << arguments[0];
    }
  }
}

}  // namespace
}  // namespace kivo
