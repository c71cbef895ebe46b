#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// A behaviour that the BehaviourUpdater can drive, and whose routines a scene change can wait for.
class CountedBehaviour : public Behaviour {
 public:
  /// The counted routines that were started here and still run.
  List<Routine> CCRs;

  // Called while this behaviour stands in the matching list of the BehaviourUpdater.
  virtual void ManagedUpdate() {}
  virtual void ManagedLateUpdate() {}
  virtual void ManagedFixedUpdate() {}
  /// How the updater calls the first two where `RunsParts` says so: a container runs its sub-components' updates here
  /// too.
  virtual void RunManagedUpdate() { ManagedUpdate(); }
  virtual void RunManagedLateUpdate() { ManagedLateUpdate(); }
  /// Only a hint to the memory: what the two above read is read soon. The updater calls it a few behaviours ahead.
  virtual void ReadAhead(bool late) const {}
  /// Where in this object the flags lie that decide which of its parts the two above call, from its start: read
  /// ahead first, before `ReadAhead`. None for a behaviour without parts.
  virtual const List<std::ptrdiff_t>* FlagsToReadAhead(bool late) const { return nullptr; }
  /// Whether the two above do more than the managed updates; others are called directly, at no cost.
  bool RunsPartsInUpdate = false;
  bool RunsPartsInLateUpdate = false;

  StartedRoutine StartCountedCoroutine(Routine routine);
  /// Ignores an empty handle, and one that is not counted here.
  void StopCountedCoroutine(const Routine& routine);
  /// The latest first.
  void StopCountedCoroutines();

  static void StopAllCountedCoroutines();
  static int AmountOfRunningCoroutines() { return _totalCoroutineCount; }
  static int TotalCoroutineCount() { return _totalCoroutineCount; }
  static void SetTotalCoroutineCount(int count) { _totalCoroutineCount = Max(count, 0); }

 protected:
  void OnDestroy() override;
  void OnRoutineEnded(const Routine& routine) override;

 private:
  bool Uncount(const Routine& routine);

  static inline int _totalCoroutineCount = 0;
};

}  // namespace kivo
