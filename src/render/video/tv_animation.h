#pragma once

#include <string>

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "render/lighting/light_source.h"

namespace kivo {

class Renderer;
class VideoTexturePlayer;
struct VTouch;

/// The screen of a TV: it plays its programme, lights up, and switches to discs, taps and gifts.
class TvAnimation : public ComponentContainer {
 public:
  std::string DefaultVideoFilePath;
  /// Played instead on low-end devices, when set.
  std::string DefaultVideoFilePathLowEnd;
  std::string TapVideoFilePath;
  PlayRandomClip TurnOnSound;
  /// Runs while a switched video plays.
  PlaySoundLoop OnLoopSound;
  /// Starts a second after start-up; the screen never stops it.
  PlaySoundLoop SoundLoop;
  LightSource LightComponent;
  /// When unset, the renderer beside the screen.
  Ref<Renderer> targetRenderer;
  /// Shown and hidden with the picture, such as the light that a TV throws into the room.
  List<Ref<Renderer>> shownWithScreen;

  Ref<VideoTexturePlayer> MediaPlayer;

  void PlayDisc(const std::string& videoFilePath, bool playSound);
  void StopDisc();
  void Unload();
  /// Plays that video once, then the loaded programme again from its start.
  void PlayOnceVideoAndReturnToNormal(const std::string& videoFilePath);
  void OnOnceVideoFinished();
  void OnRelease(const VTouch& touch, bool insidetoucharea);
  void WaitForSceneStart();

  /// The low-end path on a low-end device when there is one, else the normal one.
  static const std::string& ForDevice(const std::string& normal, const std::string& lowEnd);

  bool IsPlaying() const { return isPlaying; }
  bool IsWaitingToSwitch() const { return waitingToSwitch; }
  const std::string& CurrentVideoFilePath() const { return currentVideoFilePath; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayWhenEnabled();
  Routine Switch(std::string videoFilePath, bool playSound);
  Routine PlaySoundLoopLater();
  void ShowScreen(bool shown);

  bool isPlaying = false;
  std::string videoPath;
  bool waitingToSwitch = false;
  Routine SwitchRoutine;
  std::string currentVideoFilePath;
  bool tapped = false;
  std::string m_InterruptVideoFilePath;
  /// The end of the video played once; a newer one takes its place.
  Subscriptions onceVideoEnd_;
};

}  // namespace kivo
