#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"
#include "world/touch/v_touch.h"

namespace kivo {

class TouchInputParser;

/// Gives each finger to the front-most things under it, and keeps it with them until it lifts.
class TouchParserManager : public Behaviour {
 public:
  using VTouch = kivo::VTouch;

  /// Makes the manager when there is none.
  static Ref<TouchParserManager> Instance();
  static bool Exists() { return static_cast<bool>(instance); }
  /// Forgets who won which touch.
  static void CleanUp();

  /// While set, only the ends of touches reach the world.
  bool BlockAllInputs = false;
  /// This frame's touches.
  List<VTouch> VTouches;
  OrderedMap<int, List<Ref<TouchInputParser>>> Winners;
  /// The parsers that are on, each joined in its own enable.
  static inline List<Ref<TouchInputParser>> AllParsers;
  /// The parsers that took a finger since they were last seen holding none.
  List<Ref<TouchInputParser>> Holders;

  /// A window's mouse already arrives as fingers. Without this, the two buttons and the Control key are read as
  /// touches 1, 2 and 3 instead.
  static inline bool UsesTouchScreen = true;
  /// Set by the widget layer: whether a widget is selected.
  static inline std::function<bool()> InterfaceHasSelection;

  void ReleaseAll();
  bool ButtonTookTheTouch() const { return InterfaceHasSelection && InterfaceHasSelection(); }
  void FilterWinners(const VTouch& touch);

 protected:
  int ExecutionOrder() const override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;
  void ReadTouches();
  void CreateMouseTouch();
  VTouch CreateMouseVTouch(bool hasBegun, bool hasEnded, int touchIndex);
  void Offer(VTouch& touch);
  void Deliver(const VTouch& touch);

  static inline Ref<TouchParserManager> instance;
  bool hasMouseTouch = false;
  Vector3 prevMousePos;
};

}  // namespace kivo
