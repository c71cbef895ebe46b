/*
 * Declares the recording controls as references filled in from scene data, with static queries
 * that need no instance. The field names are also the names registered for that data, so renaming
 * one here means renaming it there.
 */
#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CanvasImage;
class SceneUI;
class SvgMeshInterface;

/// The scene's video-recording controls. Recording play is not offered here, so they stay hidden and idle.
class RecordingManager : public Behaviour {
 public:
  using RecordingManagerDelegate = Event<>;

  static constexpr const char* kRecordingEnabledKey = "recording_enabled";

  List<Ref<SvgMeshInterface>> LightingObjects;
  Ref<SceneUI> sceneUI;
  // Hidden by a zero scale, not by being switched off, so showing a digit means scaling it up
  // again.
  Ref<GameObject> countdown3;
  Ref<GameObject> countdown2;
  Ref<GameObject> countdown1;
  Ref<CanvasImage> overlay;
  Ref<GameObject> videoPlayback;
  Ref<GameObject> loadingIndicator;
  Ref<GameObject> exportIndicator;
  Ref<GameObject> clap;
  Ref<GameObject> success;
  Ref<GameObject> failed;
  // Shaken by WiggleRecordingGui; Reset leaves it alone.
  Ref<GameObject> progress;
  std::string microphoneDevice = "Built-in Microphone";
  bool hasAskedForMicrophonePermission = false;
  RecordingManagerDelegate OnStartRecord;
  RecordingManagerDelegate OnExitPreview;

  static bool IsRecordingEnabledInSettings();
  static bool IsRecordFeatureAvailable();
  void Reset();
  void Init() {}
  void WiggleRecordingGui();

 protected:
  void Start() override;
  void OnPause(bool paused) override;
};

}  // namespace kivo
