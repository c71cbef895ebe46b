#pragma once

#include <optional>

#include "engine/scene/behaviour.h"

namespace kivo {

/// Whether first-time guidance is shown. It is switched off for good: the world opens with everything in it.
class Onboarding {
 public:
  static constexpr const char* kEnabledKey = "onboarding_enabled";
  static constexpr int kGiftTooltipGiftLimit = 5;

  /// Always false; the testers' toggle only stores its choice.
  static bool Enabled() { return false; }
  static void SetEnabled(bool enabled);
  static bool ShouldPlayFTUE() { return false; }
  /// While the gift file holds fewer than five gifts.
  static bool ShouldShowGiftTooltip();
};

/// The guide of a child's first free play in a place. It stays asleep while onboarding is off.
class OpenPlayOnboardingBehaviour : public Behaviour {
 public:
  Ref<GameObject> homeButton;
  Ref<GameObject> sidewalkButton;
  Ref<GameObject> tvSet;
  std::string firstCharacterId;
  std::string secondCharacterId;
  std::string firstItemId;
  std::string secondItemId;
  Ref<GameObject> firstParticles;
  Ref<GameObject> secondParticles;

  bool IsPlaying() const { return isPlaying; }

 protected:
  void Awake() override;

 private:
  bool isPlaying = false;
  bool isBlockingInput = false;
};

/// Would hide and later show the record button for a new player; while onboarding is off it leaves it be.
class RecordButtonOnboardingBehaviour : public Behaviour {
 public:
  Ref<GameObject> _recordButton;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool hide = false;
  bool show = false;
  std::optional<Routine> routine;
};

}  // namespace kivo
