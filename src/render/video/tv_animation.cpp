/*
 * Drives a VideoTexturePlayer so that a screen shows one programme at a time, with its light,
 * sounds and extra renderers following the picture. Enabling starts the default video if nothing
 * plays yet; releases on the screen and outside callers go through PlayDisc, which runs the Switch
 * coroutine: optional switch-on sound, then load, then play. currentVideoFilePath names the loaded
 * programme, so asking for it again does not load it again. A video played once bypasses Switch
 * and leaves that path alone, which is how the programme is found again afterwards.
 */
#include "render/video/tv_animation.h"

#include <stdexcept>

#include "core/app/intro.h"
#include "core/audio/audio_params.h"
#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "interactions/motion/wait_for_scene.h"
#include "render/video/video_texture_player.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(TvAnimation, ComponentContainer, DefaultVideoFilePath, DefaultVideoFilePathLowEnd, TapVideoFilePath,
                   TurnOnSound, OnLoopSound, SoundLoop, LightComponent, targetRenderer, shownWithScreen);
// The screen's light is on before the picture starts playing.
PHASE_ORDER(TvAnimation, Enable, OnEnable, LightComponent, PlayWhenEnabled);

namespace {

/// The screen's own hum begins once the scene has settled.
constexpr float kSoundLoopDelay = 1;

}  // namespace

// The result refers to one of the two arguments, so both strings must outlive its use.
const std::string& TvAnimation::ForDevice(const std::string& normal, const std::string& lowEnd) {
  return Intro::IsLowEndDevice && !lowEnd.empty() ? lowEnd : normal;
}

void TvAnimation::Awake() {
  ComponentContainer::Awake();
  MediaPlayer = GetComponent<VideoTexturePlayer>();
  if (!MediaPlayer) {
    MediaPlayer = GetObject()->AddComponent<VideoTexturePlayer>();
    // Only a player made here gets these settings; one that is already on the object keeps its own
    // autoplay choice.
    MediaPlayer->m_bLoop = true;
    MediaPlayer->m_bAutoPlay = true;
  }
  if (!targetRenderer) targetRenderer = GetComponent<Renderer>();
  if (targetRenderer) {
    // Each screen shows its own picture.
    MediaPlayer->TargetMaterial = targetRenderer->OwnMaterial();
    // The screen stays hidden until ShowScreen(true), so nobody sees it without a picture.
    targetRenderer->SetEnabled(false);
  }
  for (const Ref<Renderer>& renderer : shownWithScreen) {
    if (renderer) renderer->SetEnabled(false);
  }
}

void TvAnimation::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void TvAnimation::PlayWhenEnabled() {
  Subscribed.To(WaitForScene::WaitForSceneStart, this, &TvAnimation::WaitForSceneStart);
  videoPath = ForDevice(DefaultVideoFilePath, DefaultVideoFilePathLowEnd);
  if (!isPlaying && !videoPath.empty()) {
    MediaPlayer->m_bLoop = true;
    PlayDisc(videoPath, false);
  }
  if (const Ref<TouchInputParser> parser = GetComponent<TouchInputParser>())
    Subscribed.To(parser->OnRelease, this, &TvAnimation::OnRelease);
}

void TvAnimation::OnDisable() {
  ComponentContainer::OnDisable();
  // With a touch parser beside the screen, the next enable starts the default video again. Without
  // one, isPlaying keeps its value, and PlayWhenEnabled starts nothing if it was true.
  if (const Ref<TouchInputParser> parser = GetComponent<TouchInputParser>()) isPlaying = false;
}

void TvAnimation::Start() { StartCountedCoroutine(PlaySoundLoopLater()); }

Routine TvAnimation::PlaySoundLoopLater() {
  co_await Seconds(kSoundLoopDelay);
  SoundLoop.Play();
}

void TvAnimation::OnDestroy() {
  SwitchRoutine = {};
  if (targetRenderer) targetRenderer->SetSharedMaterials({});
  targetRenderer = nullptr;
  ComponentContainer::OnDestroy();
}

void TvAnimation::ShowScreen(bool shown) {
  if (targetRenderer) targetRenderer->SetEnabled(shown);
  for (const Ref<Renderer>& renderer : shownWithScreen) {
    if (renderer) renderer->SetEnabled(shown);
  }
}

void TvAnimation::PlayDisc(const std::string& videoFilePath, bool playSound) {
  // The latest request wins: a switch that is still waiting for its sound is stopped, and its
  // sounds with it.
  if (SwitchRoutine.IsRunning()) {
    StopCountedCoroutine(SwitchRoutine);
    TurnOnSound.Stop();
    OnLoopSound.Stop();
    SwitchRoutine = {};
  }
  // The handle is kept before the routine runs, as a routine without a wait ends inside the start.
  Routine routine = Switch(videoFilePath, playSound);
  SwitchRoutine = routine;
  StartCountedCoroutine(routine);
  LightComponent.TurnOn();
}

// The path is taken by value, because the coroutine may still be waiting for the sound when the
// caller's string is gone. With a clip of 1.5 seconds the picture comes 1.5 seconds after the
// start; without sound or clip there is no wait at all.
Routine TvAnimation::Switch(std::string videoFilePath, bool playSound) {
  if (videoFilePath.empty()) throw std::invalid_argument("videopath is empty!");
  waitingToSwitch = true;
  if (playSound) {
    if (TurnOnSound.Enabled) TurnOnSound.Play();
    const Ref<AudioClip> clip =
        TurnOnSound.Enabled && TurnOnSound.AudioParams ? TurnOnSound.AudioParams->Clip() : nullptr;
    if (clip) co_await Seconds(clip->Length());
    OnLoopSound.Play();
  } else {
    TurnOnSound.Stop();
    OnLoopSound.Stop();
  }
  // Unload empties currentVideoFilePath, so the second comparison below still finds a difference
  // and loads the new file. For the same file both are skipped and Play alone is called.
  if (videoFilePath != currentVideoFilePath) Unload();
  isPlaying = true;
  ShowScreen(true);
  if (videoFilePath != currentVideoFilePath) {
    currentVideoFilePath = videoFilePath;
    MediaPlayer->Load(videoFilePath);
  }
  MediaPlayer->Play();
  waitingToSwitch = false;
  SwitchRoutine = {};
}

void TvAnimation::StopDisc() {
  // The screen is hidden even when isPlaying is false, since a video played once can show it
  // without setting that flag. The file stays loaded, so the same disc can play again without a
  // load.
  ShowScreen(false);
  if (!isPlaying) return;
  isPlaying = false;
  LightComponent.TurnOff();
  MediaPlayer->Stop();
}

void TvAnimation::Unload() {
  MediaPlayer->Stop();
  MediaPlayer->UnLoad();
  currentVideoFilePath.clear();
}

void TvAnimation::PlayOnceVideoAndReturnToNormal(const std::string& videoFilePath) {
  ShowScreen(true);
  // With programme a.mp4 loaded and b.mp4 played once, this holds b.mp4 while currentVideoFilePath
  // stays a.mp4, the file that OnOnceVideoFinished loads.
  m_InterruptVideoFilePath = videoFilePath;
  if (currentVideoFilePath != videoFilePath) {
    MediaPlayer->Stop();
    MediaPlayer->UnLoad();
  }
  // Drops the wait for an earlier video, so that one end does not call back twice.
  onceVideoEnd_.Clear();
  onceVideoEnd_.Once(MediaPlayer->OnEnd, this, &TvAnimation::OnOnceVideoFinished);
  // The player raises OnEnd only when it does not loop.
  MediaPlayer->m_bLoop = false;
  MediaPlayer->Load(videoFilePath);
  MediaPlayer->Play();
}

void TvAnimation::OnOnceVideoFinished() {
  if (currentVideoFilePath != m_InterruptVideoFilePath) {
    MediaPlayer->Stop();
    MediaPlayer->UnLoad();
  }
  MediaPlayer->m_bLoop = true;
  MediaPlayer->Load(currentVideoFilePath);
  MediaPlayer->Play();
}

void TvAnimation::OnRelease(const VTouch& /*touch*/, bool /*insidetoucharea*/) {
  // A release during a switch is ignored before tapped flips, so the flag keeps matching the video
  // asked for last.
  if (waitingToSwitch) return;
  tapped = !tapped;
  const std::string& path = tapped ? TapVideoFilePath : videoPath;
  if (path.empty()) {
    StopDisc();
    return;
  }
  PlayDisc(path, tapped);
}

void TvAnimation::WaitForSceneStart() {
  if (!SwitchRoutine.IsRunning()) return;
  StopCountedCoroutine(SwitchRoutine);
  SwitchRoutine = {};
}

}  // namespace kivo
