#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>

#include "engine/base/tracked.h"

namespace kivo {

class Behaviour;
struct RoutineState;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : unsigned char { Frame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition, Routine };

  bool await_ready() const { return kind == Kind::Condition && condition(subject); }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const {}

  Kind kind = Kind::Frame;
  double seconds = 0;
  bool (*condition)(const void*) = nullptr;
  const void* subject = nullptr;
};

inline RoutineWait NextFrame() { return {}; }
/// After this frame is drawn.
inline RoutineWait EndOfFrame() { return {RoutineWait::Kind::EndOfFrame}; }
inline RoutineWait NextFixedStep() { return {RoutineWait::Kind::FixedStep}; }
/// Always at least until the next frame.
inline RoutineWait Seconds(float seconds) { return {RoutineWait::Kind::Seconds, seconds}; }
inline RoutineWait RealSeconds(float seconds) { return {RoutineWait::Kind::RealSeconds, seconds}; }

/// `co_await Until([&] { ... })` asks at once, and then once a frame.
template <class Condition>
struct Until {
  explicit Until(Condition condition) : condition(std::move(condition)) {}

  RoutineWait operator co_await() const {
    return {RoutineWait::Kind::Condition, 0,
            [](const void* self) { return static_cast<bool>(static_cast<const Until*>(self)->condition()); }, this};
  }

  Condition condition;
};

/// A copyable handle to a coroutine, which runs nothing until it is started on a Behaviour or awaited.
/// Awaiting an unstarted one runs it inline, and it stops with its waiter; a started one is only waited for.
/// Take parameters by value. Locals are destroyed however the routine ends.
class [[nodiscard]] Routine {
 public:
  class promise_type {
   public:
    promise_type() = default;
    /// A routine that is a method keeps its object's memory until it ends, whoever runs it.
    template <class Self, class... Rest>
      requires std::is_base_of_v<Tracked, Self>
    explicit promise_type(Self& self, Rest&...) : pin_(&self.GetLife().Outermost()) {
      ++pin_.Get()->pins;
    }
    promise_type(const promise_type&) = delete;
    ~promise_type() {
      if (pin_.Get()) --pin_.Get()->pins;
    }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

   private:
    LifeHandle pin_;
  };

  Routine() = default;
  Routine(std::nullptr_t) {}

  /// Whether the handle is set, even if its routine has ended.
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const Routine&) const = default;

  /// Started, and not ended in any way.
  bool IsRunning() const;
  /// Whether an exception ended it.
  bool Failed() const;
  /// Harmless on an empty or ended one. A routine that stops itself runs on to its next wait.
  void Stop() const;

  bool await_ready() const;
  bool await_suspend(std::coroutine_handle<>) const;
  void await_resume() const {}

 private:
  friend class Scheduler;

  std::shared_ptr<RoutineState> state_;
};

/// What StartRoutine returns: the same handle, which may be dropped.
struct StartedRoutine : Routine {};

}  // namespace kivo
