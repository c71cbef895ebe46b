#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Item;

/// One of a set of walkie-talkies: tapping one makes all the others answer a moment later.
class WalkieTalkie : public Behaviour {
 public:
  /// Answers start this long after the tap, and end here.
  static constexpr float kAnswerAfter = 0.6f;
  static constexpr float kTapLength = 1.0f;

  static inline List<Ref<WalkieTalkie>> AllWalkieTalkies;

  void OnTappedWalkieTalkie();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool isTapped = false;
  float tapTimer = 0;
  Ref<Item> thisItem;
};

}  // namespace kivo
