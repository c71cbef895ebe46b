#pragma once

#include "engine/animation/clip_player.h"

namespace kivo {

/// Plays its clips by name. An empty name means the first clip; an unknown one is logged.
class Animation : public ClipPlayer {
 public:
  OrderedMap<std::string, Ref<AnimationClip>> Clips;
  /// Plays the first clip whenever it is enabled.
  bool PlayAutomatically = false;

  /// Stops the others. A clip that is playing carries on.
  void Play(std::string_view name = "");
  /// Fades the clip to a weight, beside whatever else plays.
  void Blend(std::string_view name, float weight = 1, float fade_seconds = 0.3f);
  /// Fades the clip in and all others out.
  void CrossFade(std::string_view name, float fade_seconds = 0.3f);
  /// Leaves the object as it stands.
  void Stop() { runs_.clear(); }
  void Stop(std::string_view name);
  void Rewind();

  bool IsPlaying() const { return !runs_.empty(); }
  bool IsPlaying(std::string_view name) const { return FindRun(name) != nullptr; }
  /// None when there is no such clip.
  Ref<AnimationClip> GetClip(std::string_view name = "") const;
  /// Also for later plays of the clip.
  void SetSpeed(std::string_view name, float speed);

 protected:
  void OnEnable() override;

 private:
  std::string FullName(std::string_view name) const;
  Run* Begin(std::string_view name, float weight);

  OrderedMap<std::string, float> speeds_;
};

}  // namespace kivo
