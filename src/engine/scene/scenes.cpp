/*
 * Keeps the build list and the one open scene, and changes from one to another. Load only records
 * an index in `requested`; LoadPendingNow later destroys the old roots, runs the new scene's
 * builder, and then wakes what it made. Game callbacks run in between and may request the next
 * scene.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

struct SceneEntry {
  std::string path;
  std::string title;
  Scenes::Builder builder;
};

constexpr int kNone = -1;
List<SceneEntry> build_list;
SceneEntry open_scene;
int open_index = kNone;
int requested = kNone;

}  // namespace

// A path that is already listed is replaced in place and keeps its index; a new one goes to the
// end.
void Scenes::AddToBuildList(std::string path, Builder builder) {
  std::string title = path.substr(path.rfind('/') + 1);
  const int known = IndexOf(path);
  (known == kNone ? build_list.emplace_back() : build_list[known]) = {std::move(path), std::move(title),
                                                                      std::move(builder)};
}

List<std::string> Scenes::BuildList() {
  List<std::string> paths;
  for (const SceneEntry& entry : build_list) paths.Add(entry.path);
  return paths;
}

// The first match wins, so of "A/Home" and "B/Home" the name "Home" finds the one listed earlier,
// and the other needs its path.
int Scenes::IndexOf(std::string_view name) {
  for (int i = 0; i < build_list.Count(); ++i) {
    if (build_list[i].title == name || build_list[i].path == name) return i;
  }
  return kNone;
}

void Scenes::Load(std::string_view name) {
  const int index = IndexOf(name);
  if (index == kNone) return Log::Error("The scene '{}' is not in the build list", name);
  requested = index;
}

void Scenes::Load(int index) {
  if (!build_list.HasIndex(index)) return Log::Error("There is no scene {} in the build list", index);
  requested = index;
}

bool Scenes::IsLoadPending() { return requested != kNone; }

void Scenes::LoadPendingNow() {
  if (requested == kNone) return;
  // Cleared before any callback runs, so that a Load from inside one stays pending for the next
  // change.
  const int index = std::exchange(requested, kNone);
  DestroyRoots(false);
  if (open_index != kNone) Guarded([] { OnUnloaded(open_scene.title); });

  open_index = index;
  // A copy, so that listing scenes from the builder can't move the entry in use. The index is
  // still valid after the callbacks, since the list never shrinks.
  open_scene = build_list[index];
  Time::scene_loaded_at_ = Time::now_;
  Guarded(open_scene.builder);
  // Wakes the new roots only after the builder has made them all, so that an Awake can find the
  // others.
  Lifecycle::RefreshActive(Lifecycle::Roots());
  Guarded([] { OnLoaded(open_scene.title); });
}

void Scenes::DestroyRoots(bool even_persistent) {
  // Dying objects may create or release others, which must not slip into the next scene.
  while (true) {
    // A copy, because destruction takes roots out of the original list. The loop ends only once a
    // pass leaves no root that has to go.
    List<Ref<GameObject>> leaving = Lifecycle::Roots();
    leaving.RemoveIf([=](const Ref<GameObject>& root) { return root->persistent_ && !even_persistent; });
    if (leaving.empty()) return;
    Lifecycle::DestroyObjects(leaving);
  }
}

const std::string& Scenes::ActiveTitle() { return open_scene.title; }

const std::string& Scenes::ActivePath() { return open_scene.path; }

int Scenes::ActiveIndex() { return open_index; }

const List<Ref<GameObject>>& Scenes::Roots() { return Lifecycle::Roots(); }

}  // namespace kivo
