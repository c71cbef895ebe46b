#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

/// The behaviours of one of the updater's turns, each with the way it is called. The way is noted when a behaviour
/// joins, so that the walk in every frame reads nothing of a behaviour but what its own call reads.
class UpdateList {
 public:
  /// `runs_parts` names the flag that says a container runs its parts in this turn; null for a turn without parts.
  explicit UpdateList(bool CountedBehaviour::* runs_parts = nullptr) : runs_parts_(runs_parts) {}

  void Add(const Ref<CountedBehaviour>& behaviour) {
    const bool runs_parts = RunsParts(behaviour);
    entries_.Add({behaviour, behaviour.Get(), behaviour.Identity(),
                  runs_parts ? behaviour->FlagsToReadAhead(IsLate()) : nullptr, runs_parts});
  }
  void AddOnce(const Ref<CountedBehaviour>& behaviour) {
    if (!Contains(behaviour)) Add(behaviour);
  }
  /// The first entry of the behaviour.
  bool Remove(const Ref<CountedBehaviour>& behaviour);
  bool Contains(const Ref<CountedBehaviour>& behaviour) const;
  int Count() const { return entries_.Count(); }

  /// Calls `call` of each, or `with_parts` of those that run their parts. The list is live: an entry appended
  /// meanwhile is called in this walk, and a removal skips one entry for a frame.
  void Walk(void (CountedBehaviour::*call)(), void (CountedBehaviour::*with_parts)(), bool late = false);

 private:
  struct Entry {
    Ref<CountedBehaviour> behaviour;
    /// Where the walk reads ahead, only as a hint to the memory: it may be gone.
    const void* object;
    const void* life;
    /// From `object`, read ahead with it.
    const List<std::ptrdiff_t>* flags;
    bool runs_parts;
  };
  bool IsLate() const { return runs_parts_ == &CountedBehaviour::RunsPartsInLateUpdate; }
  bool RunsParts(const Ref<CountedBehaviour>& behaviour) const {
    return runs_parts_ && behaviour && (*behaviour).*runs_parts_;
  }

  bool CountedBehaviour::* runs_parts_;
  List<Entry> entries_;
};

/// Gives the world's objects their turn in every frame. They join when enabled and leave by themselves when disabled:
/// `Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this)`.
class BehaviourUpdater : public Behaviour {
 public:
  static inline UpdateList UpdateBehaviours{&CountedBehaviour::RunsPartsInUpdate};
  static inline UpdateList LateUpdateBehaviours{&CountedBehaviour::RunsPartsInLateUpdate};
  static inline UpdateList FixedUpdateBehaviours;

 private:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
};

}  // namespace kivo
