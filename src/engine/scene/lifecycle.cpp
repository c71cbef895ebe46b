#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kivo {
namespace {

/// The components that get one per-frame callback, by execution order and then by when they joined.
struct CallList {
  struct Entry {
    int order;
    /// When the component joined: the entries stand by order, and then by this.
    uint64_t joined;
    Ref<Component> component;
    /// Where the walk reads ahead, only as a hint to the memory: it may be gone.
    const void* object;
  };

  List<Entry> entries;
  List<Entry> joining;
  /// Those that paused their calls, as they stood in the list.
  List<Entry> resting;
  /// The entry whose turn it is while the list is walked.
  std::optional<size_t> walking;
};

constexpr int kListedCalls = 4;
/// Entries that a list may hold spare for the components that join it in a frame of play.
constexpr size_t kSpareEntries = 256;
[[clang::no_destroy]] std::array<CallList, kListedCalls> call_lists;
[[clang::no_destroy]] List<Ref<Component>> pending_starts;
uint64_t joins = 0;
/// Beside the bits of the listed calls: the component has paused its updates.
constexpr unsigned char kPausedUpdates = 1 << 7;
/// Every so many walks of Update, the resting entries of components that are gone or run no more are let go.
constexpr int kWalksBetweenSweeps = 64;
int walks_since_sweep = 0;

auto FindResting(Component& component, CallList& list) {
  const Life* const identity = Ref<Component>(&component).Identity();
  return std::ranges::find_if(list.resting,
                              [&](const CallList::Entry& entry) { return entry.component.Identity() == identity; });
}

void TakeOutOfRest(Component& component, CallList& list) {
  if (const auto found = FindResting(component, list); found != list.resting.end()) list.resting.erase(found);
}

template <class Call>
void ForEachRunning(const List<Component*>& components, Call call) {
  for (int i = 0; i < components.Count(); ++i) {
    if (components[i]->IsActiveAndEnabled()) Guarded([&] { call(*components[i]); });
  }
}

}  // namespace

List<Ref<GameObject>>& Lifecycle::Roots() {
  [[clang::no_destroy]] static List<Ref<GameObject>> roots;
  return roots;
}

void Lifecycle::RefreshActive(const List<Ref<GameObject>>& objects) {
  List<Ref<Component>> changed;
  for (const Ref<GameObject>& object : objects) {
    if (object) CollectChanged(*object, changed);
  }
  changed.Sort([](const auto& a, const auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
  for (const Ref<Component>& component : changed) {
    if (component) Refresh(*component);
  }
}

void Lifecycle::CollectChanged(GameObject& object, List<Ref<Component>>& changed) {
  const bool active = object.active_self_ && !object.is_template_ && !object.destroying_ &&
                      (!object.parent_ || object.parent_->active_);
  if (active == object.active_) return;
  object.active_ = active;
  for (Component* component : object.components_) changed.Add(component);
  for (const Ref<GameObject>& child : object.children_) CollectChanged(*child, changed);
}

void Lifecycle::Refresh(Component& component) {
  // Every callback may change the flags and come back in here, so each step reads them anew.
  const auto active = [&] { return component.IsAlive() && component.object_->active_ && !component.destroying_; };
  if (active() && !component.woke_) {
    component.woke_ = true;
    if (BeforeAwake) Guarded([&] { BeforeAwake(component); });
    Guarded([&] { component.Awake(); });
  }
  if (const bool should_run = active() && component.enabled_; should_run != component.running_) {
    component.running_ = should_run;
    if (should_run) Enlist(component);
    Guarded([&] { component.RunCallback(should_run ? Component::Callback::Enable : Component::Callback::Disable); });
    if (!should_run) component.Subscribed.Clear();
  }
  if (component.IsAlive() && !component.object_->active_) component.OnSuspended(false);
}

void Lifecycle::Enlist(Component& component) {
  if (!component.started_) {
    if (!std::exchange(component.awaiting_start_, true)) pending_starts.Add(&component);
    return;
  }
  // Enabled again, it joins anew, as any other.
  if (component.listed_ & kPausedUpdates) {
    component.listed_ &= ~kPausedUpdates;
    TakeOutOfRest(component, call_lists[Component::kUpdate]);
  }
  const uint64_t joined = ++joins;
  for (int call = 0; call < kListedCalls; ++call) {
    if ((component.declined_ | component.listed_) & 1 << call) continue;
    component.listed_ |= 1 << call;
    call_lists[call].joining.Add({component.ExecutionOrder(), joined, &component, &component});
  }
}

void Lifecycle::PauseUpdates(Component& component) { component.listed_ |= kPausedUpdates; }

void Lifecycle::ResumeUpdates(Component& component) {
  constexpr int kBit = 1 << Component::kUpdate;
  if (!(component.listed_ & kPausedUpdates)) return;
  component.listed_ &= ~kPausedUpdates;
  // Still in the list, as the walk in which it paused has not ended.
  if (component.listed_ & kBit) return;
  CallList& list = call_lists[Component::kUpdate];
  const auto found = FindResting(component, list);
  if (found == list.resting.end()) return;
  CallList::Entry entry = std::move(*found);
  list.resting.erase(found);
  if (!component.running_) return;
  const auto place = std::ranges::find_if(list.entries, [&](const CallList::Entry& other) {
    return other.order > entry.order || (other.order == entry.order && other.joined > entry.joined);
  });
  const size_t at = static_cast<size_t>(place - list.entries.begin());
  list.entries.insert(place, std::move(entry));
  component.listed_ |= kBit;
  // Before the turn of the walk, its own turn has passed: it waits for the next walk.
  if (list.walking && at <= *list.walking) ++*list.walking;
}

int Lifecycle::UpdatesListed() {
  const CallList& list = call_lists[Component::kUpdate];
  return list.entries.Count() + list.joining.Count();
}

void Lifecycle::RunStarts() {
  while (!pending_starts.empty()) {
    List<Ref<Component>> batch = std::exchange(pending_starts, {});
    batch.RemoveIf([](const Ref<Component>& component) { return !component; });
    batch.Sort([](const auto& a, const auto& b) { return a->StartOrder() < b->StartOrder(); });
    for (const Ref<Component>& component : batch) {
      component->awaiting_start_ = false;
      if (!component->running_) continue;
      component->started_ = true;
      Enlist(*component);
      Guarded([&] { component->RunCallback(Component::Callback::Start); });
    }
  }
}

void Lifecycle::Run(Component::Call call, void (Component::*callback)()) {
  CallList& list = call_lists[call];
  for (CallList::Entry& entry : list.joining) {
    const auto place = std::ranges::upper_bound(list.entries, entry.order, {}, &CallList::Entry::order);
    list.entries.insert(place, std::move(entry));
  }
  list.joining.clear();

  // The components lie all over memory, and the walk would wait for each one and for its life in turn: it asks for
  // them well ahead.
  constexpr size_t kAhead = 8;
  // A component that resumes its updates in a callback comes into the list before this turn or after it.
  for (list.walking = 0; *list.walking < list.entries.size(); ++*list.walking) {
    const size_t at = *list.walking;
    if (at + kAhead < list.entries.size()) {
      const CallList::Entry& ahead = list.entries[at + kAhead];
      __builtin_prefetch(ahead.component.Identity());
      for (int line = 0; line < 2; ++line) __builtin_prefetch(static_cast<const char*>(ahead.object) + 64 * line);
    }
    Component* component = list.entries[at].component.Get();
    if (component && component->running_) Guarded([&] { (component->*callback)(); });
  }
  list.walking.reset();
  list.entries.RemoveIf([call, &list](const CallList::Entry& entry) {
    Component* component = entry.component.Get();
    if (!component) return true;
    const bool pauses = call == Component::kUpdate && component->listed_ & kPausedUpdates;
    if (component->running_ && !(component->declined_ & 1 << call) && !pauses) return false;
    component->listed_ &= ~(1 << call);
    if (!pauses) return true;
    if (component->running_ && !(component->declined_ & 1 << call)) {
      list.resting.Add(entry);
    } else {
      component->listed_ &= ~kPausedUpdates;
    }
    return true;
  });
  if (call == Component::kUpdate && ++walks_since_sweep >= kWalksBetweenSweeps) {
    walks_since_sweep = 0;
    list.resting.RemoveIf([](const CallList::Entry& entry) {
      const Component* component = entry.component.Get();
      return !component || !component->running_ || !(component->listed_ & kPausedUpdates);
    });
  }
  // A scene's start lists all its components at once, and most leave again as they decline the call: the room they
  // took would stay for good.
  if (list.joining.capacity() > kSpareEntries) List<CallList::Entry>().swap(list.joining);
  if (list.entries.capacity() > 2 * list.entries.size() + kSpareEntries) list.entries.shrink_to_fit();
}

bool Lifecycle::NotifyWillRender(GameObject& object, Camera& camera) {
  // Every seen renderer brings its object here in every frame, and most of the components beside it ignore the call.
  List<Component*>& listeners = object.render_listeners_;
  if (std::exchange(object.render_listeners_stale_, false))
    listeners.assign(object.components_.begin(), object.components_.end());
  ForEachRunning(listeners, [&](Component& component) { component.OnWillRender(camera); });
  if (object.render_listeners_stale_) return true;
  listeners.RemoveIf([](const Component* component) { return component->declined_ & 1 << Component::kWillRender; });
  return !listeners.empty();
}

void Lifecycle::NotifyPreRender(GameObject& object, Camera& camera) {
  ForEachRunning(object.components_, [&](Component& component) { component.OnPreRender(camera); });
}

void Lifecycle::NotifyPostRender(GameObject& object, Camera& camera) {
  ForEachRunning(object.components_, [&](Component& component) { component.OnPostRender(camera); });
}

void Lifecycle::AnnouncePause(bool paused) {
  Announce([paused](Component& component) { component.OnPause(paused); });
}

void Lifecycle::AnnounceFocus(bool focused) {
  Announce([focused](Component& component) { component.OnFocus(focused); });
}

void Lifecycle::AnnounceQuit() {
  Announce([](Component& component) { component.OnQuit(); });
}

void Lifecycle::Announce(const std::function<void(Component&)>& call) {
  List<Ref<Component>> listeners;
  for (const Ref<GameObject>& root : Roots()) listeners.AddAll(root->GetComponentsInChildren<Component>());
  listeners.Sort([](const auto& a, const auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
  for (const Ref<Component>& listener : listeners) {
    if (listener && listener->woke_ && listener->object_->active_) Guarded([&] { call(*listener); });
  }
}

}  // namespace kivo
