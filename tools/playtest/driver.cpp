/*
 * Carries out a script's commands, one line at a time, against the running game. Run looks the
 * first word up in a table, launches the game if the command needs it and calls the method behind
 * the word. Game time passes through Step, which runs a frame and then raises any failure that the
 * log listener has noted meanwhile; waits for a scene or for falling things are built on it
 * through StepUntil. What `dump` and `scenes` tell is printed as JSON on the standard output.
 */
#include "playtest/driver.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/remote_config/remote_config_manager.h"
#include "core/objects/component_container.h"
#include "engine/audio/audio.h"
#include "engine/base/strings.h"
#include "engine/data/field_type.h"
#include "engine/data/register.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "host/services/local_services.h"
#include "host/services/service_settings.h"
#include "playtest/target.h"
#include "scenes/entries/load_scene_button.h"
#include "scenes/loading/loading_manager.h"

namespace kivo::playtest {

/// What `dump` tells of one object: each component's fields under its class's name, numbered from the second of a
/// class on.
struct DumpedObject {
  std::string path;
  Vector3 position;
  bool active = false;
  Node components;
};

/// What `dump` prints: the objects in the order of the scene, each before its children.
struct DumpedScene {
  std::string scene;
  List<DumpedObject> objects;
};

namespace {

// Both limits are seconds of game time, which StepUntil turns into a number of frames.
constexpr float kLongestTransition = 60;
constexpr float kLongestFall = 5;
constexpr float kDefaultDragSeconds = 0.5f;

// Rounds to the nearest frame: with a step of 1/60 second, 0.5 seconds are 30 frames, and anything
// under half a step is none.
int Frames(float seconds) { return RoundToInt(seconds / Time::kStep); }

/// The object, and after it each of its children, as `dump` tells them.
void Describe(const Ref<GameObject>& object, List<DumpedObject>& objects) {
  Node components = Node::MakeMap();
  for (const Ref<Component>& component : object->GetComponents<Component>()) {
    std::string key = component->ClassName();
    // Three components of a class Lamp get the keys "Lamp", "Lamp#2" and "Lamp#3"; without the
    // number, a later one would take the place of the one before.
    for (int number = 2; components.Find(key); ++number) key = fmt::format("{}#{}", component->ClassName(), number);
    components.Set(key, DumpFields(*component));
  }
  objects.Add({.path = object->HierarchyName(),
               .position = object->Position(),
               .active = object->ActiveInHierarchy(),
               .components = std::move(components)});
  for (const Ref<GameObject>& child : object->Children()) Describe(child, objects);
}

void PrintJson(const Node& node) {
  fmt::print("{}\n", node.ToJson());
  std::fflush(stdout);
}

void SaveScreenshot(const std::string& file) {
  const auto png = Display::Screenshot().EncodePng();
  // A script names where its pictures go; a folder that is not there yet is made, as on a fresh machine.
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  std::error_code ignored;
  // An error here needs no message of its own, because the write below fails and raises if the
  // folder is not there.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::ofstream stream(file, std::ios::binary);
  // The flush brings a failed write to light here; left to the stream's destructor, it would pass
  // unnoticed.
  if (!stream.write(reinterpret_cast<const char*>(png.data()), std::ssize(png)).flush()) Raise("cannot write {}", file);
}

}  // namespace

Driver::Driver() : log_listener_(Log::Listen([this](const LogEntry& entry) { Hear(entry); })) {}

// The listener holds a bare pointer to this driver, so it has to be gone before the driver is.
Driver::~Driver() { Log::StopListening(log_listener_); }

// Keeps the message for `expect log`, and notes it as the failure if it is one that no allowed
// text occurs in. Only the first such failure is held until RaiseLoggedFailure takes it, so what
// follows from it does not hide the cause. Nothing is raised from inside the game's own logging
// call.
void Driver::Hear(const LogEntry& entry) {
  messages_.Add(entry.Message);
  const auto allows = [&](const std::string& text) { return Contains(entry.Message, text); };
  if (entry.IsFailure() && failure_.empty() && std::ranges::none_of(allowed_failures_, allows))
    failure_ = entry.Message;
}

void Driver::RaiseLoggedFailure() {
  // The exchange empties the note before raising, so one failure is not raised a second time by a
  // later step or by Finish.
  if (!failure_.empty()) Raise("the game logged: {}", std::exchange(failure_, ""));
}

void Driver::Launch() {
  // The flag is set before the launch begins, so a launch that raises is not tried again.
  if (!std::exchange(launched_, true)) Application::Launch();
}

void Driver::Finish() {
  // The shutdown comes first, so that a failure logged while quitting is still raised.
  if (launched_) Application::Shutdown();
  RaiseLoggedFailure();
}

// While the game is paused the loop counts on without advancing it, so a `wait` during a pause
// ends at once and changes nothing.
void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!Application::IsPaused()) Application::Step();
    RaiseLoggedFailure();
  }
}

// Asks the condition before each frame and once more at the end: one that already holds costs no
// frame, and one that comes true in the last frame still counts. It can be asked twice in the same
// frame, so it must not change anything.
bool Driver::StepUntil(const std::function<bool()>& condition, float seconds) {
  for (int left = Frames(seconds); left > 0 && !condition(); --left) Step();
  return condition();
}

void Driver::AwaitInput() {
  const auto takes_input = [] {
    return LoadingManager::HasCompletelyLoadedScene && !LoadingManager::ScreenIsFading &&
           !LoadingManager::IsLoadingScene && !LoadingManager::LockGuiInteractions;
  };
  if (!StepUntil(takes_input, kLongestTransition)) Raise("input does not come back in '{}'", Scenes::ActiveTitle());
}

void Driver::GoTo(const std::string& title) {
  // An unknown title raises before any frame is run, with the nearest known scene as a hint.
  if (Scenes::IndexOf(title) < 0) Raise("there is no scene '{}'{}", title, SuggestNearest(title, Scenes::BuildList()));
  AwaitInput();
  if (Scenes::ActiveTitle() == title) return;
  // The start screen's play button puts the grown-ups' tiles away before it leaves; a jump from there does too.
  if (const Ref<GrowToolVisibilityController> tiles = FindInScene<GrowToolVisibilityController>())
    tiles->HideGrowTool();
  // What every door in the game does.
  LoadingManager::Transition(LoadSceneButton::SaveAndLoad(title));
  // AwaitInput runs no frame if input is free at the moment it is asked, so one frame goes first
  // for the transition to take hold.
  Step();
  AwaitInput();
  if (Scenes::ActiveTitle() != title) Raise("the game went to '{}' instead", Scenes::ActiveTitle());
}

// The first two frames give a thing that was just let go the time to start falling, before the
// question whether anything falls. Running out of time is no failure here: the result of StepUntil
// is dropped, and the script goes on.
void Driver::Settle() {
  Step(2);
  StepUntil(
      [] {
        return std::ranges::none_of(FindAllInScene<ComponentContainer>(),
                                    [](const auto& thing) { return thing->Falling; });
      },
      kLongestFall);
  Step(2);
}

void Driver::Dump(const Words& words) const {
  DumpedScene dump{.scene = Scenes::ActiveTitle()};
  for (const Ref<GameObject>& root :
       words.Count() > 1 ? List<Ref<GameObject>>{Target::Find(words[1])} : Scenes::Roots())
    Describe(root, dump.objects);
  PrintJson(FieldType<DumpedScene>::Dump(dump));
}

void Driver::Serve(const Words& words) {
  const std::string what = WordAt(words, 1);
  if (what == "version") {
    const std::string answer = WordAt(words, 2);
    LocalServices::VersionScenario scenario;
    List<std::string> taken;
    // Sets each flag to whether its word is the answer, so "none" clears them all. The words are
    // gathered on the way for the message below, and the scenario is handed over only after the
    // answer has proved to be one of them.
    for (const auto& flag : LocalServices::VersionScenario::kFlags) {
      scenario.*flag.field = answer == flag.word;
      taken.Add(flag.word);
    }
    if (!taken.Contains(answer) && answer != "none")
      Raise("serve version takes {} or none, not '{}'", Join(taken, ", "), answer);
    LocalServices::SetVersionScenario(scenario);
  } else if (what == "off" || what == "on") {
    // As a grown-up would: the setting in services.conf, read again.
    const Path file = Paths::Config() / "services.conf";
    // The file is replaced as a whole and holds just this one setting afterwards.
    if (!Files::WriteAtomically(file, what == "off" ? "local_services = false\n" : "local_services = true\n"))
      Raise("services.conf could not be written");
    ServiceSettings::Reload();
    LocalServices::Install();
  } else {
    Raise("serve takes 'version ANSWER', 'off' or 'on', not '{}'", what);
  }
}

void Driver::Remote(const Words& words) {
  // As a tester on this computer would: the key in remote_config.json, which lies over the product's defaults.
  const std::string key = WordAt(words, 1);
  const std::string value = WordAt(words, 2);
  const Path file = Paths::Config() / "remote_config.json";
  // With exceptions turned off, text that is not JSON parses to a discarded value. That is no
  // object either, so the next line starts afresh with an empty one, as it does for a file that
  // holds, say, a list.
  auto configs = nlohmann::ordered_json::parse(Files::Read(file).value_or("{}"), nullptr, false);
  if (!configs.is_object()) configs = nlohmann::ordered_json::object();
  // The word decides the type: "true" is stored as a boolean, "1.5" as a number and "blue" as
  // text. Other keys in the file are kept.
  if (value == "true" || value == "false") {
    configs[key] = value == "true";
  } else if (const std::optional<double> number = ParseNumber(value)) {
    configs[key] = *number;
  } else {
    configs[key] = value;
  }
  if (!Files::WriteAtomically(file, configs.dump(2) + "\n")) Raise("remote_config.json could not be written");
  // `remote` does not launch the game by itself, so before the launch the file is written and
  // nothing is refreshed.
  if (launched_) RemoteConfigManager::Instance()->Refresh();
}

// Expects at least one word, the command itself.
void Driver::Run(const Words& words) {
  const auto target = [&](int index) { return Target(WordAt(words, index)); };
  const auto finger = [&] { return ToInt(NumberAt(words, 1)); };
  const auto press_key = [&] {
    const std::optional<Key> key = KeyByName(WordAt(words, 1));
    if (!key) Raise("there is no key '{}'", words[1]);
    // The frame between down and up lets the game see the key held; both in the same frame could
    // cancel out.
    InputFeed::KeyDown(*key);
    Step();
    InputFeed::KeyUp(*key);
    Step();
  };
  // The table is built anew for each command, but its entries read their words only when called,
  // so a command is not asked for the arguments of another.
  const std::map<std::string, std::function<void()>> commands = {
      {"goto", [&] { GoTo(WordAt(words, 1)); }},
      {"wait", [&] { Step(Frames(NumberAt(words, 1))); }},
      {"settle", [&] { Settle(); }},
      {"tap", [&] { Tap(target(1)); }},
      {"drag", [&] { Drag(target(1), target(2), words.Count() > 3 ? NumberAt(words, 3) : kDefaultDragSeconds); }},
      {"down", [&] { InputFeed::FingerDown(finger(), target(2).TouchPoint()), Step(); }},
      {"move", [&] { InputFeed::FingerMove(finger(), target(2).TouchPoint()), Step(); }},
      {"up", [&] { InputFeed::FingerUp(finger()), Step(); }},
      {"cancel", [&] { InputFeed::FingerCancel(finger()), Step(); }},
      {"fingers",
       [&] {
         // N fingers at once, side by side, down for a frame and up again.
         const int count = finger();
         const Vector2 at = target(2).TouchPoint();
         // Three fingers at x = 200 get the numbers 100, 101 and 102 and come down at 200, 212 and
         // 224.
         for (int i = 0; i < count; ++i) InputFeed::FingerDown(100 + i, at + Vector2(12.0f * i, 0));
         Step();
         for (int i = 0; i < count; ++i) InputFeed::FingerUp(100 + i);
         Step();
       }},
      {"key", press_key},
      {"look", [&] { Look(NumberAt(words, 1)), Step(2); }},
      {"pause", [] { InputFeed::CancelAll(), Application::SetPaused(true); }},
      {"resume", [] { Application::SetPaused(false); }},
      {"shot", [&] { SaveScreenshot(WordAt(words, 1)); }},
      {"scenes", [] { PrintJson(FieldType<List<std::string>>::Dump(Scenes::BuildList())); }},
      {"dump", [&] { Dump(words); }},
      {"expect", [&] { Expect(Words(words.begin() + 1, words.end())); }},
      {"allow", [&] { allowed_failures_.Add(RestOf(words, 1)); }},
      {"avoid", [&] { avoided_.Add(WordAt(words, 1)); }},
      {"record",
       [&] {
         Audio::StartRecording();
         recording_ = true;
       }},
      {"monkey", [&] { Monkey(NumberAt(words, 1), words.Count() > 2 && WordAt(words, 2) == "here"); }},
      {"census", [&] { Census(); }},
      {"art-lists", [&] { ArtLists(WordAt(words, 1)); }},
      {"audit", [&] { Audit(words); }},
      {"serve", [&] { Serve(words); }},
      {"remote", [&] { Remote(words); }},
  };
  const auto command = commands.find(words[0]);
  if (command == commands.end()) Raise("unknown command '{}'", words[0]);
  // Both apply from the start, before the first scene asks anything.
  if (words[0] != "allow" && words[0] != "serve" && words[0] != "remote") Launch();
  // A new touch forgets the sounds of the one before and notes its frame, which is what `expect
  // sound`, `expect sounds once` and `expect heard` go by. "move" and "up" are left out on purpose
  // of the list: they belong to the touch that "down" began.
  if (words[0] == "tap" || words[0] == "drag" || words[0] == "down" || words[0] == "fingers") {
    Audio::PlayedClips().clear();
    touch_frame_ = Time::FrameCount();
    if (recording_) Audio::Recording().clear();
  }
  command->second();
  // Catches a failure logged by a command that ran no frame, which would otherwise be blamed on
  // the next one.
  RaiseLoggedFailure();
}

}  // namespace kivo::playtest

namespace kivo {
// A field added to one of these structs must be named here too if `dump` is to print it.
REGISTER_STRUCT(playtest::DumpedObject, path, position, active, components);
REGISTER_STRUCT(playtest::DumpedScene, scene, objects);
}  // namespace kivo
