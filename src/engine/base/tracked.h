#pragma once

#include <utility>

namespace kivo {

class Tracked;

/// What references know of a tracked object. It outlives the object, so a reference can always ask.
struct Life {
  enum class State : unsigned char { Alive, Destroyed, Freed };

  bool IsAlive() const { return state == State::Alive && (!owner || owner->IsAlive()); }
  /// The life of the engine object that this one is a member of, or this one.
  Life& Outermost() { return owner ? owner->Outermost() : *this; }

  void Retain() { ++references; }
  void Release() {
    if (--references <= 1) ReleaseLast();
  }

  /// The object itself holds one of these.
  int references = 1;
  /// Routines that need the object's memory.
  int pins = 0;
  State state = State::Alive;
  /// Whether the object is freed with the last reference to it.
  bool counted = false;
  Tracked* object = nullptr;
  Life* owner = nullptr;

 private:
  void ReleaseLast();
};

/// Holds on to a Life.
class LifeHandle {
 public:
  LifeHandle() = default;
  explicit LifeHandle(Life* life) : life_(life) {
    if (life_) life_->Retain();
  }
  LifeHandle(const LifeHandle& other) : LifeHandle(other.life_) {}
  LifeHandle(LifeHandle&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
  LifeHandle& operator=(LifeHandle other) noexcept {
    std::swap(life_, other.life_);
    return *this;
  }
  ~LifeHandle() {
    if (life_) life_->Release();
  }

  Life* Get() const { return life_; }
  bool IsAlive() const { return life_ && life_->IsAlive(); }

 private:
  Life* life_ = nullptr;
};

/// Base of whatever a Ref can point at and whatever can own an event handler: engine objects, and plain classes such
/// as sub-components. A copy is a new object; references keep to the original.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) {}
  // An object keeps its own identity whatever is assigned to it, so there is nothing to copy.
  Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Tracked();

  /// From now on this object counts as destroyed once `owner` does. Registered members get their owner when loaded.
  void ShareLifetimeOf(const Tracked& owner);

  Life& GetLife() const { return life_ ? *life_ : MakeLife(); }

 private:
  Life& MakeLife() const;

  mutable Life* life_ = nullptr;
};

}  // namespace kivo
