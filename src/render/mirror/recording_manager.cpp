/*
 * Puts a scene's recording controls into their hidden state as it starts, and answers that
 * recording is unavailable whatever the setting says. Start runs Reset, turns the light shader off
 * on the listed meshes and takes the record button away. Scene references are checked before use,
 * so a scene may leave them unassigned.
 */
#include "render/mirror/recording_manager.h"

#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/storage/settings.h"
#include "render/mesh/svg_mesh_interface.h"
#include "uikit/canvas/canvas_image.h"
#include "uikit/scene/scene_ui.h"

namespace kivo {

REGISTER_COMPONENT(RecordingManager, Behaviour, LightingObjects, sceneUI, countdown3, countdown2, countdown1, overlay,
                   videoPlayback, loadingIndicator, exportIndicator, clap, success, failed, progress, microphoneDevice);

namespace {

constexpr float kWiggleSeconds = 0.5f;
constexpr Vector3 kWiggleStrength{0, 0, 4};
constexpr int kWiggleVibrato = 50;
constexpr float kWiggleRandomness = 90;

}  // namespace

// A setting that was never saved counts as enabled, and so does a stored number other than 0.
bool RecordingManager::IsRecordingEnabledInSettings() { return Settings::GetInt(kRecordingEnabledKey, 1) != 0; }

bool RecordingManager::IsRecordFeatureAvailable() {
  // The setting is read as elsewhere, but no recorder exists on this platform.
  [[maybe_unused]] const bool enabled = IsRecordingEnabledInSettings();
  return false;
}

void RecordingManager::Reset() {
  for (const Ref<GameObject>& digit : {countdown3, countdown2, countdown1}) {
    if (!digit) continue;
    // The tween goes first, as one still running could write its own scale over the zero.
    Tweens::Kill(digit);
    digit->SetLocalScale(Vector3::Zero());
  }
  // The overlay is made transparent and the digits shrunk to nothing, while the parts below are
  // switched off as objects.
  if (overlay) overlay->SetColor(Color(0, 0, 0, 0));
  for (const Ref<GameObject>& part : {videoPlayback, loadingIndicator, exportIndicator, clap, success, failed}) {
    if (part) part->SetActive(false);
  }
}

void RecordingManager::Start() {
  Reset();
  for (const Ref<SvgMeshInterface>& mesh : LightingObjects) {
    if (mesh) mesh->UpdateLightShader(false);
  }
  if (sceneUI) sceneUI->RemoveRecordButton();
}

void RecordingManager::OnPause(bool paused) {
  // Cleared on the way into a pause; coming back leaves the flag as it is.
  if (paused) hasAskedForMicrophonePermission = false;
}

void RecordingManager::WiggleRecordingGui() {
  // Shakes around z alone, so the flat control tilts within its own plane.
  if (progress)
    Tweens::ShakeRotation(progress, kWiggleStrength, kWiggleSeconds,
                          {.Vibrato = kWiggleVibrato, .Randomness = kWiggleRandomness});
}

}  // namespace kivo
