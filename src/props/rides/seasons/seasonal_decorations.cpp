/*
 * Shows the decorations of the first listed season whose remote setting is on, and lets the player
 * hide them. A release on the button goes to SeasonalScene::ToggleVisibility, which stores the
 * flipped choice and then calls Refresh; that copies the choice into SeasonVisible, and the
 * decorations and the button's icon both follow this flag. The place's start takes the same
 * Refresh without the flash. The globe's burst spawner stands apart and shares no state with the
 * seasons.
 */
#include "props/rides/seasons/seasonal_decorations.h"

#include "analytics/growtool/facade.h"
#include "analytics/remote_config/remote_config_manager.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/objects/component_container.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "interactions/motion/drag_rotator.h"
#include "scenes/loading/loading_manager.h"
#include "uikit/canvas/canvas_button.h"
#include "uikit/scene/scene_ui.h"

namespace kivo {

REGISTER_STRUCT(SeasonalScene::ToggleableItem, Target);
REGISTER_STRUCT(SeasonalScene::SeasonInfo, RemoteConfigBooleanKey, Decorations);
REGISTER_COMPONENT(SeasonalScene, Behaviour, AvailableSeasons);
REGISTER_STATE(SeasonalScene, SeasonVisible);
REGISTER_STRUCT(SeasonalToggleButton::SeasonalIconHolder, SeasonalID, OnIcon, OffIcon);
REGISTER_COMPONENT(SeasonalToggleButton, Behaviour, icons, onIconMesh, offIconMesh);
REGISTER_STATE(SeasonalToggleButton, hasTouch);
REGISTER_METHODS(SeasonalToggleButton, OnEnter, OnExit, OnRelease);
REGISTER_COMPONENT(SeasonalStartScreenRotatorParticleSpawner, Behaviour, particles, rotator, audioParams);

// A season

bool SeasonalScene::SeasonInfo::GetActiveState() const {
  // A key that the remote settings do not have counts as off; the manager logs the miss.
  bool on = false;
  return RemoteConfigManager::Instance()->TryGetValue(RemoteConfigBooleanKey, on) && on;
}

bool SeasonalScene::SeasonInfo::GetEnabledState() const {
  // A choice that was never stored reads as 1, so a season starts out shown until the player hides
  // it.
  return Settings::GetInt(RemoteConfigBooleanKey + PLAYER_PREFS_ENABLED_POSTFIX, 1) == 1;
}

void SeasonalScene::SeasonInfo::SetEnabledState(bool enabled) const {
  Settings::SetInt(RemoteConfigBooleanKey + PLAYER_PREFS_ENABLED_POSTFIX, enabled ? 1 : 0);
}

void SeasonalScene::SeasonInfo::SetVisible(bool visible) const {
  for (const ToggleableItem& decoration : Decorations) {
    if (decoration.Target) decoration.Target->GetObject()->SetActive(visible);
  }
}

// The place's seasons

void SeasonalScene::Start() { Refresh(false); }

// List order decides when several seasons are on at once. The pointer leads into AvailableSeasons,
// so it must not be kept past a change to that list.
const SeasonalScene::SeasonInfo* SeasonalScene::ActiveSeason() const {
  for (const SeasonInfo& season : AvailableSeasons) {
    if (season.GetActiveState()) return &season;
  }
  return nullptr;
}

std::string SeasonalScene::GetCurrentSeasonID() const {
  const SeasonInfo* season = ActiveSeason();
  return season ? season->RemoteConfigBooleanKey : std::string();
}

Ref<SeasonalToggleButton> SeasonalScene::Button() const {
  const Ref<PlaySceneUI> ui = PlaySceneUI::Instance();
  if (!ui || !ui->SeasonalToggleButton) return nullptr;
  return ui->SeasonalToggleButton->GetComponent<SeasonalToggleButton>();
}

void SeasonalScene::Refresh(bool flash) {
  const SeasonInfo* active = ActiveSeason();
  for (const SeasonInfo& season : AvailableSeasons) {
    // Compared by address, so with no active season the pointer is null, nothing matches and all
    // seasons are hidden before the return below.
    if (&season != active) season.SetVisible(false);
  }
  if (!active) return;
  SeasonVisible = active->GetEnabledState();
  const Ref<SeasonalToggleButton> button = Button();
  if (flash) {
    const Ref<PlaySceneUI> ui = PlaySceneUI::Instance();
    const std::string key = active->RemoteConfigBooleanKey;
    // The callback finds its season again by key and holds references to the scene and the button,
    // so it needs neither the pointer into the list nor this call's locals if it runs later.
    const auto change = [scene = Ref<SeasonalScene>(this), key, button] {
      if (!scene) return;
      for (const SeasonInfo& season : scene->AvailableSeasons) {
        if (season.RemoteConfigBooleanKey == key) season.SetVisible(scene->SeasonVisible);
      }
      if (button) button->Refresh(scene);
    };
    if (ui)
      ui->FlashScreen(change);
    else
      change();
    return;
  }
  if (!button || button->GetObject()->ActiveSelf()) return;
  button->GetObject()->SetActive(true);
  button->Refresh(this);
  active->SetVisible(SeasonVisible);
}

void SeasonalScene::ToggleVisibility() {
  const SeasonInfo* active = ActiveSeason();
  if (!active) return;
  // The stored choice is flipped and saved before Refresh, because Refresh reads it back from the
  // settings. On the first press nothing is stored, which reads as shown, so 0 is saved and the
  // event says "Disable".
  const bool shown = !active->GetEnabledState();
  active->SetEnabledState(shown);
  Refresh(true);
  KivoGrowTool::EventProperties properties;
  properties["context"] = std::string(shown ? "Enable" : "Disable");
  properties["Location Name"] = Scenes::ActiveTitle();
  properties["Button"] = active->RemoteConfigBooleanKey + " Button";
  KivoGrowTool::Facade::TrackEvent("Decoration Button Click", properties, true);
}

// The button

void SeasonalToggleButton::Refresh(const Ref<SeasonalScene>& scene) {
  seasonalScene = scene;
  if (icons.empty()) return;
  const std::string key = scene ? scene->GetCurrentSeasonID() : std::string();
  // The first icon pair is the fallback: a season without its own entry is logged and still gets a
  // button to press.
  const SeasonalIconHolder* holder = &icons[0];
  bool found = false;
  for (const SeasonalIconHolder& each : icons) {
    if (each.SeasonalID == key) {
      holder = &each;
      found = true;
      break;
    }
  }
  if (!found) Log::Error("Seasonal ID toggle button not implemented for {}", key);
  if (onIconMesh) onIconMesh->SetMesh(holder->OnIcon);
  if (offIconMesh) offIconMesh->SetMesh(holder->OffIcon);
  const bool visible = scene && scene->SeasonVisible;
  if (onIconMesh) onIconMesh->GetObject()->SetActive(visible);
  if (offIconMesh) offIconMesh->GetObject()->SetActive(!visible);
}

void SeasonalToggleButton::OnRelease() {
  // OnExit clears hasTouch, so a finger that slid off the button before lifting toggles nothing.
  if (LoadingManager::LockGuiInteractions || !hasTouch || !seasonalScene) return;
  seasonalScene->ToggleVisibility();
}

void SeasonalToggleButton::Update() {
  const float goal = hasTouch ? BIG_SCALE : DEFAULT_SCALE;
  const Vector3 scale = GetObject()->LocalScale();
  // Eases by a share of the gap that is left: at 60 frames a second that is 5 / 60, about a
  // twelfth, so the button moves quickly at first and then settles.
  GetObject()->SetLocalScale(Lerp(scale, Vector3(goal, goal, goal), kScaleSpeed * Time::Delta()));
}

// The start screen's globe

void SeasonalStartScreenRotatorParticleSpawner::Update() {
  if (!rotator) return;
  // The globe never stands quite still: its idle turn is its rest, and only a spin beyond it throws bursts.
  const float spin = Max(0.0f, rotator->GetCurrentAbsoluteSpeed() - Abs(rotator->maxRestingSpeed));
  // A spin 200 above rest gives 200 * 0.0085 = 1.7 bursts a second for a system; the cap of 4.5 is
  // reached at about 529.
  const float rate = Min(spin * SPEED_TO_BURST_CHANCE_MODIFIER, MAX_RATE_PER_SECOND);
  for (const Ref<ParticleSystem>& system : particles) {
    // The rate becomes a chance for this frame, drawn separately for each system: at the cap and
    // 60 frames a second it is 4.5 / 60 = 0.075. The strict comparison keeps a resting globe, with
    // its rate of 0, from bursting.
    if (!system || !(Random::Value() < rate * Time::Delta())) continue;
    system->Play();
    // The gap is shared by all systems, so bursts that come close together show their particles
    // but make one sound.
    if (Time::Real() - lastSoundTime <= kSoundGap) continue;
    lastSoundTime = Time::Real();
    const Ref<AudioParams> sound = AudioParams::Create(system->GetObject(), audioParams);
    // A low-end device skips unimportant sounds loaded by path.
    if (!sound) continue;
    sound->Volume *= Random::Range(kVolumeMin, kVolumeMax);
    AudioManager::Play(sound, true);
  }
}

}  // namespace kivo
