#pragma once

#include <string>

#include "core/audio/audio_parameters.h"
#include "engine/scene/behaviour.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

class ComponentContainer;
class DragRotator;
class ParticleSystem;
class SeasonalToggleButton;

/// A place's decorations for a season or holiday: there all year, shown only while the remote settings switch the
/// season on, and hidden or shown again by the player with the seasonal button.
class SeasonalScene : public Behaviour {
 public:
  /// One decoration: the thing that is switched on and off.
  struct ToggleableItem {
    Ref<ComponentContainer> Target;
  };

  struct SeasonInfo {
    static constexpr const char* PLAYER_PREFS_ENABLED_POSTFIX = "_enabled";

    /// Names both the remote setting that activates the season and the stored setting of its shown state.
    std::string RemoteConfigBooleanKey;
    List<ToggleableItem> Decorations;

    bool GetActiveState() const;
    bool GetEnabledState() const;
    void SetEnabledState(bool enabled) const;
    void SetVisible(bool visible) const;
  };

  List<SeasonInfo> AvailableSeasons;
  bool SeasonVisible = false;

  void Refresh(bool flash);
  void ToggleVisibility();
  /// The active season's key; empty when none is active.
  std::string GetCurrentSeasonID() const;

 protected:
  void Start() override;

 private:
  const SeasonInfo* ActiveSeason() const;
  Ref<SeasonalToggleButton> Button() const;
};

/// The seasonal button of a place's interface: it shows whether the decorations are shown and toggles them.
class SeasonalToggleButton : public Behaviour {
 public:
  static constexpr float BIG_SCALE = 1.2f;
  static constexpr float DEFAULT_SCALE = 1.0f;
  static constexpr float kScaleSpeed = 5;

  struct SeasonalIconHolder {
    std::string SeasonalID;
    SVGMeshResource::Reference OnIcon;
    SVGMeshResource::Reference OffIcon;
  };

  List<SeasonalIconHolder> icons;
  Ref<SvgMeshInterface> onIconMesh;
  Ref<SvgMeshInterface> offIconMesh;

  void Refresh(const Ref<SeasonalScene>& scene);
  void OnEnter() { hasTouch = true; }
  void OnExit() { hasTouch = false; }
  void OnRelease();

 protected:
  void Update() override;

 private:
  bool hasTouch = false;
  Ref<SeasonalScene> seasonalScene;
};

/// On the start screen: particles burst from the spinning globe, the more the faster it turns, with a sound.
class SeasonalStartScreenRotatorParticleSpawner : public Behaviour {
 public:
  static constexpr float SPEED_TO_BURST_CHANCE_MODIFIER = 0.0085f;
  static constexpr float MAX_RATE_PER_SECOND = 4.5f;
  static constexpr float kSoundGap = 0.12f;
  static constexpr float kVolumeMin = 0.8f;
  static constexpr float kVolumeMax = 1.05f;

  List<Ref<ParticleSystem>> particles;
  Ref<DragRotator> rotator;
  AudioParameters audioParams;

 protected:
  void Update() override;

 private:
  float lastSoundTime = 0;
};

}  // namespace kivo
