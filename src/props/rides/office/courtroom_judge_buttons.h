#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class SceneLamp;
class TvAnimation;
class VideoTexturePlayer;

/// The judge's bench: the red or the blue button gives a verdict. Every lamp in the room goes dark, the verdict's
/// lamp lights, the TV shows the gavel and then the verdict's colour, and afterwards all comes back as it was.
class CourtroomJudgeButtons : public Behaviour {
 public:
  enum class OutcomeEnum { None = -1, Red = 0, Blue = 1 };

  float NoVideoJudgementTime = 3;
  float NoVideoPostJudgementTime = 2;
  Ref<TvAnimation> TV;
  Ref<EffectObject> ButtonRed;
  Ref<EffectObject> ButtonBlue;
  Ref<EffectObject> LampRed;
  Ref<EffectObject> LampBlue;
  std::string VideoPathDefault;
  std::string VideoPathGavel;
  std::string VideoPathRed;
  std::string VideoPathBlue;

  List<Ref<SceneLamp>> allLamps;
  List<bool> allLampStates;
  Ref<VideoTexturePlayer> tvController;
  bool hasChangedLamps = false;
  OutcomeEnum outcome = OutcomeEnum::None;
  bool waitForVideoGavel = false;
  bool waitForVideoOutcome = false;
  bool waitWithoutVideo = false;
  bool waitWithoutVideoPostVideo = false;
  float timeWaited = 0;

  void OnButtonTap(OutcomeEnum verdict);
  void OnVideoEnd();
  void OnWillSaveWorld(bool pauseSaving);
  void ResetAllLamps(bool andClearCachedData);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool TvShows() const;
  void FindPlayer();
  /// The lamp lists exist from a verdict until the reset that drops them.
  bool listsExist_ = false;
};

}  // namespace kivo
