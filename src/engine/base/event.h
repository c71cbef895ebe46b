#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace kivo {

/// A closure for later. If it captures `this`, make it with Tied.
using Action = std::function<void()>;

/// Wraps a closure so that it does nothing once `owner` is destroyed.
template <class Closure>
auto Tied(const Tracked* owner, Closure closure) {
  return [life = LifeHandle(&owner->GetLife()), closure = std::move(closure)](auto&&... args) mutable {
    if (life.IsAlive()) closure(std::forward<decltype(args)>(args)...);
  };
}

class Subscriptions;

/// The part of an event that does not depend on its arguments.
class EventBase {
 public:
  EventBase() = default;
  /// A copy has the same handlers, but the subscriptions made to the original stay with it.
  EventBase(const EventBase& other) : handlers_(other.handlers_) {}
  EventBase& operator=(const EventBase& other) {
    if (this != &other) handlers_ = other.handlers_;
    return *this;
  }
  ~EventBase();

  /// Whether nobody is listening.
  bool IsEmpty() const { return Count() == 0; }
  int Count() const;
  void Clear() { handlers_.reset(); }
  /// Removes every handler of this owner, closures too.
  void RemoveAll(const Tracked* owner);

 protected:
  struct Handler {
    bool IsLive() const { return !owner.Get() || owner.IsAlive(); }

    LifeHandle owner;
    void* object = nullptr;
    /// The bytes of the method or function pointer; zero for a closure.
    std::array<char, 2 * sizeof(void*)> callee{};
    std::shared_ptr<void> closure;
    void (*invoke)(const Handler&, const void* const* arguments) = nullptr;
  };

  template <class Callee>
  static Handler Identify(const Tracked* owner, Callee callee) {
    Handler handler{.owner = LifeHandle(owner ? &owner->GetLife() : nullptr)};
    static_assert(sizeof callee <= sizeof handler.callee);
    std::memcpy(handler.callee.data(), &callee, sizeof callee);
    return handler;
  }

  void AddHandler(Handler handler);
  /// Takes the latest copy, or the earliest where `earliest` is set.
  void RemoveHandler(const Handler& like, bool earliest = false);
  /// Notes the handler just added in `into`, which removes it again.
  void KeepIn(Subscriptions& into);
  bool HasHandler(const Handler& like) const;
  void Raise(const void* const* arguments) const;

 private:
  std::vector<Handler>& Editable();

  friend class Subscriptions;

  /// Shared with every raise in progress, and copied when it changes meanwhile.
  std::shared_ptr<std::vector<Handler>> handlers_;
  /// Made by the first subscription; tells the subscriptions when the event is gone.
  struct Anchor {
    EventBase* event;
    int holders;
  };
  static void Release(Anchor* anchor);
  Anchor* anchor_ = nullptr;
};

/// Handlers that end together, in place of a removal for each addition. A component's and a sub-component's own
/// `Subscribed` ends when it is disabled and when it is destroyed, so what OnEnable subscribes there needs no
/// OnDisable: `Subscribed.To(Button->Tappable.OnTurnedOn, this, &Doorbell::Ring);`
class Subscriptions {
 public:
  Subscriptions() = default;
  /// A copy starts without any.
  Subscriptions(const Subscriptions&) {}
  Subscriptions& operator=(const Subscriptions&) { return *this; }
  /// Ends the handlers, but leaves no list: at the end of the program the list may be gone first.
  ~Subscriptions();

  /// A method of `owner`, or a closure tied to it.
  template <class Event, class Owner, class Target>
  void To(Event& event, Owner* owner, Target target) {
    event.AddKeptIn(*this, owner, std::move(target));
  }
  template <class Event, class Owner, class Target>
  void To(Event& event, const Ref<Owner>& owner, Target target) {
    if (owner) To(event, &*owner, std::move(target));
  }
  /// The same for one of several things that come and go, such as each item on a machine: `End(key)` ends what was
  /// added for that one and leaves the others'.
  template <class Event, class Owner, class Target>
  void For(const void* key, Event& event, Owner* owner, Target target) {
    To(event, owner, std::move(target));
    kept_->back().key = key;
  }
  void End(const void* key);
  /// A handler that runs once and ends before it is called: `Once(Animator->OnPlayComplete, this,
  /// &Till::Reset)`. `OnceFor(thing, ...)` ends with `End(thing)` too, as `For` does.
  template <class Event, class Owner, class Target>
  void Once(Event& event, Owner* owner, Target target) {
    auto token = std::make_shared<char>();
    const void* key = token.get();
    KeepOnce(key, std::move(token), event, owner, std::move(target));
  }
  template <class Event, class Owner, class Target>
  void OnceFor(const void* key, Event& event, Owner* owner, Target target) {
    KeepOnce(key, nullptr, event, owner, std::move(target));
  }
  /// Whether something kept for `key` still listens.
  bool Has(const void* key) const;
  /// Joins `list` (anything with `Add` and `Remove` of the member), and leaves it again with the handlers, in place of
  /// a removal: `Subscribed.Join(AllHooks, this)`. Joined already, it stays in once. The list outlives the member, as a
  /// static one does.
  template <class Into, class Member>
  void Join(Into& list, Member* member) {
    Join(list, member, false);
  }
  /// The same for a list that a component stands in for its whole life, joined in Awake or Start: it leaves with the
  /// component's destruction, not with a disable (`EndForGood`).
  template <class Into, class Member>
  void JoinForLife(Into& list, Member* member) {
    Join(list, member, true);
  }
  /// The same for a list that another object keeps, which may end first (the thing that a part belongs to): the
  /// member leaves it only while `keeper` lives.
  template <class Into, class Member>
  void JoinForLife(const Tracked& keeper, Into& list, Member* member) {
    Join(list, member, true, &keeper);
  }
  /// The same for a list that `keeper` keeps behind methods of its own, `add` and `remove`, which stand in for the
  /// list's: the member leaves it by `remove` with the handlers, while the keeper lives (a music's beat listeners).
  template <class Keeper, class Member, void (Keeper::*add)(Member*), void (Keeper::*remove)(Member*)>
  void JoinThrough(Keeper& keeper, Member* member) {
    Through<Keeper, Member, add, remove>(keeper, member, false);
  }
  /// The same for a component's whole life, joined in Awake or Start: it leaves with the destruction, not with a
  /// disable (a panel that hears every refresh of the remote settings, also while it is hidden).
  template <class Keeper, class Member, void (Keeper::*add)(Member*), void (Keeper::*remove)(Member*)>
  void JoinThroughForLife(Keeper& keeper, Member* member) {
    Through<Keeper, Member, add, remove>(keeper, member, true);
  }
  /// Leaves a list joined here before its time, as if it had never been joined: where the member's stay is decided by
  /// another than the member (a character taken back into the pool), and it may join again.
  template <class Into, class Member>
  void Leave(Into& list, Member* member) {
    LeavePlace(&list, member);
  }
  /// Removes every handler added here and leaves the lists joined here, but for those joined for life; harmless for
  /// events that are gone.
  void Clear();
  /// Clears, and leaves the lists joined for life too.
  void EndForGood();
  bool IsEmpty() const { return !kept_ || kept_->empty(); }

 private:
  friend class EventBase;
  struct Kept {
    /// None for a place in a list, whose member is `handler.object`.
    EventBase::Anchor* anchor;
    EventBase::Handler handler;
    const void* key = nullptr;
    void* list = nullptr;
    void (*leave)(void* list, void* member) = nullptr;
    bool for_life = false;
  };
  static void EndOne(const Kept& kept);
  /// Where the handler that was kept stands in its event now, the latest copy as Remove takes; -1 when it is gone.
  static std::ptrdiff_t Find(const std::vector<EventBase::Handler>* handlers, const EventBase::Handler& kept);
  static bool IsListening(const Kept& kept);
  /// Forgets what has ended meanwhile, once the list is full.
  void Prune();

  /// `token`, when there is one, keeps `key` from being reused while the handler lives.
  template <class Event, class Owner, class Target>
  void KeepOnce(const void* key, std::shared_ptr<char> token, Event& event, Owner* owner, Target target) {
    For(key, event, owner,
        [this, key, token = std::move(token), owner, target = std::move(target),
         ran = false](auto&... args) mutable -> void {
          // A raise that was under way when it ended still holds it.
          if (std::exchange(ran, true)) return;
          End(key);
          Invoke(owner, target, args...);
        });
  }
  /// Calls a method of `owner` or a closure, with the event's arguments or none.
  template <class Owner, class Target, class... Values>
  static void Invoke(Owner* owner, Target& target, Values&... values) {
    if constexpr (!std::is_member_function_pointer_v<Target>) {
      static_cast<void>(owner);
      if constexpr (std::is_invocable_v<Target&, Values&...>) {
        target(values...);
      } else {
        target();
      }
    } else if constexpr (std::is_invocable_v<Target&, Owner*, Values&...>) {
      std::invoke(target, owner, values...);
    } else {
      std::invoke(target, owner);
    }
  }

  /// A place in a list notes the life of its keeper, where it has one, as its handler's owner.
  template <class Into, class Member>
  void Join(Into& list, Member* member, bool for_life, const Tracked* keeper = nullptr) {
    if (HasJoined(&list, member)) return;
    list.Add(member);
    NotePlace(
        &list, member, [](void* into, void* joined) { static_cast<Into*>(into)->Remove(static_cast<Member*>(joined)); },
        for_life, keeper);
  }
  template <class Keeper, class Member, void (Keeper::*add)(Member*), void (Keeper::*remove)(Member*)>
  void Through(Keeper& keeper, Member* member, bool for_life) {
    if (HasJoined(&keeper, member)) return;
    (keeper.*add)(member);
    NotePlace(
        &keeper, member,
        [](void* into, void* joined) { (static_cast<Keeper*>(into)->*remove)(static_cast<Member*>(joined)); }, for_life,
        &keeper);
  }
  bool HasJoined(const void* list, const void* member) const;
  void LeavePlace(const void* list, const void* member);
  /// Keeps the place of `member` in `list`, which `leave` ends.
  void NotePlace(void* list, void* member, void (*leave)(void* list, void* member), bool for_life,
                 const Tracked* keeper);
  /// Made by the first; most owners never subscribe this way.
  std::unique_ptr<std::vector<Kept>> kept_;
};

/// Calls its handlers in the order of adding, over a snapshot. A handler takes the event's arguments or none, and drops
/// out when its owner is destroyed.
template <class... Args>
class Event : public EventBase {
 public:
  template <class Owner, class Result, class Class, class... Params>
  void Add(Owner* owner, Result (Class::*method)(Params...)) {
    Handler handler = Identify(Tracking(owner), method);
    handler.object = static_cast<Class*>(owner);
    handler.invoke = [](const Handler& self, const void* const* arguments) {
      const auto callee = Callee<Result (Class::*)(Params...)>(self);
      Call([&](Params... values) { (static_cast<Class*>(self.object)->*callee)(values...); }, arguments);
    };
    AddHandler(std::move(handler));
  }

  /// A closure, tied to `owner`. Remove it with RemoveAll.
  template <class Closure>
    requires std::is_class_v<Closure>
  void Add(const Tracked* owner, Closure closure) {
    Handler handler = Identify(owner, nullptr);
    handler.closure = std::make_shared<Closure>(std::move(closure));
    handler.invoke = [](const Handler& self, const void* const* arguments) {
      Call(*static_cast<Closure*>(self.closure.get()), arguments);
    };
    AddHandler(std::move(handler));
  }

  /// A static or free function.
  template <class... Params>
  void Add(void (*function)(Params...)) {
    Handler handler = Identify(nullptr, function);
    handler.invoke = [](const Handler& self, const void* const* arguments) {
      Call(Callee<void (*)(Params...)>(self), arguments);
    };
    AddHandler(std::move(handler));
  }

  /// Adds as `Add` does, and lets `subscriptions` remove it again.
  template <class Owner, class Target>
  void AddKeptIn(Subscriptions& subscriptions, Owner* owner, Target target) {
    Add(owner, std::move(target));
    KeepIn(subscriptions);
  }

  template <class Owner, class Method>
  void AddOnce(Owner* owner, Method method) {
    if (!Has(owner, method)) Add(owner, method);
  }
  template <class... Params>
  void AddOnce(void (*function)(Params...)) {
    if (!HasHandler(Identify(nullptr, function))) Add(function);
  }

  /// Takes one copy, the latest; harmless when there is none.
  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    RemoveHandler(Identify(Tracking(owner), method));
  }
  template <class... Params>
  void Remove(void (*function)(Params...)) {
    RemoveHandler(Identify(nullptr, function));
  }
  /// Takes the earliest copy, as a list of listeners loses its first entry of one; harmless when there is none.
  template <class Owner, class Method>
  void RemoveFirst(Owner* owner, Method method) {
    RemoveHandler(Identify(Tracking(owner), method), true);
  }

  template <class Owner, class Method>
  bool Has(Owner* owner, Method method) const {
    return HasHandler(Identify(Tracking(owner), method));
  }

  /// Replaces all handlers with this one.
  template <class... Target>
  void Set(Target... target) {
    Clear();
    Add(std::move(target)...);
  }

  // The same for a method of an object that is held by reference.
  template <class Owner, class Method>
  void Add(const Ref<Owner>& owner, Method method) {
    Add(&*owner, std::move(method));
  }
  template <class Owner, class Method>
  void Remove(const Ref<Owner>& owner, Method method) {
    if (owner) Remove(&*owner, method);
  }

  void operator()(Args... args) const {
    const void* const arguments[] = {&args..., nullptr};
    Raise(arguments);
  }

 private:
  template <class Owner>
  static const Tracked* Tracking(Owner* owner) {
    return &dynamic_cast<const Tracked&>(*owner);
  }

  template <class Pointer>
  static Pointer Callee(const Handler& handler) {
    Pointer pointer;
    std::memcpy(&pointer, handler.callee.data(), sizeof pointer);
    return pointer;
  }

  template <class Function>
  static void Call(Function&& function, const void* const* arguments) {
    if constexpr (std::is_invocable_v<Function, Args&...>) {
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        function(*static_cast<std::remove_reference_t<Args>*>(const_cast<void*>(arguments[I]))...);
      }(std::index_sequence_for<Args...>());
    } else {
      static_assert(std::is_invocable_v<Function>, "A handler takes the event's arguments or none");
      function();
    }
  }
};

}  // namespace kivo
