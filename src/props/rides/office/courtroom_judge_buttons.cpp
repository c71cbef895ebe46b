/*
 * Runs a verdict as a short sequence that Update and the player's end event move along. A tap
 * records the lamps, darkens them and starts either the gavel video or, with the TV off, a timed
 * wait. OnVideoEnd steps from gavel to outcome to the default video, while Update steps through
 * two timed phases instead; both paths end in ResetAllLamps, which puts the recorded states back.
 * The wait flags say which step is pending, and one timeWaited serves both timed phases.
 */
#include "props/rides/office/courtroom_judge_buttons.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "render/lighting/scene_lamp.h"
#include "render/video/tv_animation.h"
#include "render/video/video_texture_player.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_COMPONENT(CourtroomJudgeButtons, Behaviour, NoVideoJudgementTime, NoVideoPostJudgementTime, TV, ButtonRed,
                   ButtonBlue, LampRed, LampBlue, VideoPathDefault, VideoPathGavel, VideoPathRed, VideoPathBlue);
REGISTER_SWITCHES(CourtroomJudgeButtons, LampRed, LampBlue);
REGISTER_STATE(CourtroomJudgeButtons, hasChangedLamps, outcome, waitForVideoGavel, waitForVideoOutcome,
               waitWithoutVideo, waitWithoutVideoPostVideo, timeWaited);

void CourtroomJudgeButtons::FindPlayer() {
  // Once a player is found this returns early, so OnVideoEnd is subscribed a single time per
  // enable even though Update calls here every frame.
  if (tvController || !TV) return;
  tvController = TV->MediaPlayer ? TV->MediaPlayer : TV->GetComponent<VideoTexturePlayer>();
  if (tvController) Subscribed.To(tvController->OnEnd, this, &CourtroomJudgeButtons::OnVideoEnd);
}

void CourtroomJudgeButtons::OnEnable() {
  // The TV makes its player as it starts, which may be after this: it is looked for again until found.
  FindPlayer();
  if (ButtonRed) Subscribed.To(ButtonRed->StatelessTappable.OnTapped, this, [this] { OnButtonTap(OutcomeEnum::Red); });
  if (ButtonBlue) {
    Subscribed.To(ButtonBlue->StatelessTappable.OnTapped, this, [this] { OnButtonTap(OutcomeEnum::Blue); });
  }
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &CourtroomJudgeButtons::OnWillSaveWorld);
}

// Its subscriptions end by themselves; the player is looked for afresh when it comes back.
void CourtroomJudgeButtons::OnDisable() { tvController = nullptr; }

bool CourtroomJudgeButtons::TvShows() const { return TV && TV->GetObject()->ActiveInHierarchy(); }

void CourtroomJudgeButtons::OnButtonTap(OutcomeEnum verdict) {
  outcome = verdict;
  if (hasChangedLamps) {
    // A verdict during a verdict: the lamps as they were before the first one are kept.
    ResetAllLamps(false);
  } else {
    allLamps = FindAllInScene<SceneLamp>(Inactive::Include);
    allLampStates.clear();
    // A missing lamp still adds an entry, false, so that index i means the same lamp in both
    // lists.
    for (const Ref<SceneLamp>& lamp : allLamps) allLampStates.Add(lamp && lamp->Tappable.IsOn());
    listsExist_ = true;
  }
  for (int i = 0; i < allLamps.Count(); ++i) {
    if (!allLamps[i]) continue;
    // On a repeated verdict ResetAllLamps has just put the lamps back, so this reads their state
    // from before the first verdict, not the darkness it made.
    allLampStates[i] = allLamps[i]->Tappable.IsOn();
    allLamps[i]->Tappable.TurnOff(true, true);
  }
  hasChangedLamps = true;
  const Ref<EffectObject>& lit = verdict == OutcomeEnum::Red ? LampRed : LampBlue;
  const Ref<EffectObject>& dark = verdict == OutcomeEnum::Red ? LampBlue : LampRed;
  if (lit) lit->Tappable.TurnOn(true, false);
  if (dark) dark->Tappable.TurnOff(true, false);
  const Ref<EffectObject>& other = verdict == OutcomeEnum::Red ? ButtonBlue : ButtonRed;
  if (other) other->StatelessTappable.TapSounds.Stop();
  if (TvShows()) {
    if (tvController) tvController->m_bLoop = false;
    TV->PlayDisc(VideoPathGavel, false);
    waitForVideoGavel = true;
  } else {
    timeWaited = 0;
    waitWithoutVideo = true;
  }
}

void CourtroomJudgeButtons::OnVideoEnd() {
  // The gavel is checked first: a tap during the outcome video sets this flag while
  // waitForVideoOutcome is still true, and the new verdict must begin with its gavel.
  if (waitForVideoGavel) {
    waitForVideoGavel = false;
    if (tvController) tvController->m_bLoop = false;
    if (outcome != OutcomeEnum::None) TV->PlayDisc(outcome == OutcomeEnum::Red ? VideoPathRed : VideoPathBlue, false);
    waitForVideoOutcome = true;
  } else if (waitForVideoOutcome) {
    waitForVideoOutcome = false;
    if (tvController) tvController->m_bLoop = true;
    TV->PlayDisc(VideoPathDefault, true);
    ResetAllLamps(true);
  }
}

void CourtroomJudgeButtons::Update() {
  FindPlayer();
  if ((waitForVideoGavel || waitForVideoOutcome) && !TvShows()) {
    // The TV was switched off in mid-verdict: the timed phases take over.
    waitForVideoGavel = false;
    waitForVideoOutcome = false;
    // Whichever video was cut short, the timed path starts from its first phase with a full wait.
    waitWithoutVideo = true;
    timeWaited = 0;
  }
  if (waitWithoutVideo) {
    timeWaited += Time::Delta();
    // The limit must be exceeded, and time past it is dropped. With the default 3 and 2 and frames
    // of 0.5, this phase ends on frame 7 (at 3.5) and the next one 5 frames later (at 2.5).
    if (timeWaited > NoVideoJudgementTime) {
      timeWaited = 0;
      waitWithoutVideo = false;
      waitWithoutVideoPostVideo = true;
    }
  } else if (waitWithoutVideoPostVideo) {
    timeWaited += Time::Delta();
    if (timeWaited > NoVideoPostJudgementTime) {
      waitWithoutVideoPostVideo = false;
      timeWaited = 0;
      ResetAllLamps(true);
    }
  }
}

void CourtroomJudgeButtons::ResetAllLamps(bool andClearCachedData) {
  // Saving in mid-verdict has already restored the lamps and dropped the lists, while the wait
  // flags run on; their final reset then ends here.
  if (!listsExist_) return;
  for (int i = 0; i < allLamps.Count(); ++i) {
    if (!allLamps[i]) continue;
    if (allLampStates[i]) {
      allLamps[i]->Tappable.TurnOn(true, true);
    } else {
      allLamps[i]->Tappable.TurnOff(true, true);
    }
  }
  if (LampRed) LampRed->Tappable.TurnOff(true, true);
  if (LampBlue) LampBlue->Tappable.TurnOff(true, true);
  hasChangedLamps = false;
  if (andClearCachedData) {
    allLamps.clear();
    allLampStates.clear();
    listsExist_ = false;
  }
}

// The lamp changes of a verdict are never saved.
void CourtroomJudgeButtons::OnWillSaveWorld(bool /*pauseSaving*/) { ResetAllLamps(true); }

}  // namespace kivo
