#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/base/tracked.h"

namespace kivo {

[[noreturn]] void RaiseUnusableReference(const Life* life);

/// A reference that never dangles. It tests as false once its target is destroyed, though the target's plain fields
/// stay readable until its memory goes; after that, or when never set, `->` raises. T may be forward-declared wherever
/// the reference is only held, tested or passed on. T may be an interface.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U* target) : target_(target), life_(LifeOf(target)) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
  Ref(const Ref<U>& other) : target_(other.Readable() ? other.target_ : nullptr), life_(other.life_) {}

  explicit operator bool() const { return life_.IsAlive(); }
  T* operator->() const {
    if (!Readable()) RaiseUnusableReference(life_.Get());
    return target_;
  }
  T& operator*() const { return *operator->(); }

  /// The target while it is alive, else null. Not to be kept beyond the current call.
  T* Get() const { return *this ? target_ : nullptr; }

  /// None unless the target is a U.
  template <class U>
  Ref<U> As() const {
    return Readable() ? dynamic_cast<U*>(target_) : nullptr;
  }
  template <class U>
  bool Is() const {
    return *this && dynamic_cast<U*>(target_) != nullptr;
  }

  /// The same for all references to one target, also after it is gone; null when never set.
  Life* Identity() const { return life_.Get(); }

  /// A destroyed target equals none, but not another destroyed target.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    if (!Identity() || !other.Identity()) return !*this && !other;
    return Identity() == other.Identity();
  }
  template <class U>
  bool operator==(U* other) const {
    return other ? Identity() == LifeOf(other) : !*this;
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  template <class U>
  friend class Ref;

  template <class U>
  static Life* LifeOf(U* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Tracked, U>) {
      return &target->GetLife();
    } else {
      return &dynamic_cast<const Tracked&>(*target).GetLife();
    }
  }

  bool Readable() const { return life_.Get() && life_.Get()->state != Life::State::Freed; }

  T* target_ = nullptr;
  LifeHandle life_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace kivo

template <class T>
struct std::hash<kivo::Ref<T>> {
  std::size_t operator()(const kivo::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
