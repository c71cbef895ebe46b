/*
 * The loading overlay is one tinted quad, and the alpha of its material is the state that the rest
 * follows. SetUp runs once, gives the quad its material, prepares the icon and ends with the
 * overlay cleared. FadeRoutine then moves the alpha frame by frame, and OnEndFade moves the sound
 * with it and hands touches back. SetOverlayAlpha keeps the icon and the overlay's camera in step
 * with the quad.
 */
#include "engine/audio/audio_listener.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/fade_quad.h"
#include "render/mesh/svg_mesh_interface.h"
#include "render/vector/place_art.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/loading/loading_manager_settings.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

constexpr const char* quadMaterialColorPropertyID = "_TintColor";
/// How far into the fade-out touches and sound come back.
constexpr float kGiveBackAt = 0.5f;

}  // namespace

// Needs settings to be set already. InstaClear comes last because it writes its alpha into the
// material given to the quad here.
void LoadingManager::SetUp() {
  if (std::exchange(started, true)) return;
  QuadRenderer->GetObject()->SetActive(true);
  QuadRenderer->SetSharedMaterials({settings->QuadMaterial()});
  SetUpIcon();
  if (hasSetup) SetRandomIconStandalone();
  InstaClear();
}

// Any early return leaves hasSetup false; the quad then still fades, but without an icon.
void LoadingManager::SetUpIcon() {
  if (!Icon) return Log::Error("The loading overlay has no Icon");
  Icon->RefreshMesh(false);
  if (!Icon->GetComponent<Renderer>()) return Log::Error("The loading overlay's Icon has no renderer");
  // Unlike the checks around it, this one does not return: the override becomes null and the
  // set-up goes on.
  if (!settings->IconMaterial) Log::Error("settings.IconMaterial == null");
  Icon->MaterialOverride = settings->IconMaterial;

  IconAnimator = Icon->GetComponent<MeshAnimator>();
  const Ref<MeshAnimationAsset> icons = settings->IconsAnimationAsset();
  if (!IconAnimator) return Log::Error("IconAnimator == null");
  if (!icons) return Log::Error("settings.IconsAnimationAsset == null");
  IconAnimator->SetAnimation(icons);
  IconAnimator->AnimationAsset = icons;
  hasSetup = true;
}

// Uses IconAnimator unchecked, so callers test hasSetup first.
void LoadingManager::SetRandomIconStandalone() { IconAnimator->Jump(Random::Range(0, IconAnimator->FrameCount()), 0); }

void LoadingManager::InstaClear() {
  SetOverlayAlpha(0);
  if (FadeQuad) {
    FadeQuad->GetObject()->SetActive(false);
    FadeQuad->SetAlpha(0);
  }
  for (const Ref<GameObject>& second_look : {WorldIconsRoot, WorldQuad}) {
    if (second_look) second_look->SetActive(false);
  }
  TouchParserManager::Instance()->BlockAllInputs = false;
  LockGuiInteractions = false;
}

// Starts from the present alpha, so a fade that takes over from an abandoned one does not jump.
// From alpha 0, frames of 0.2 s add 0.25 each, giving 0.25, 0.5, 0.75 and 1.
Routine LoadingManager::FadeRoutine(Fade fade) {
  const float startAlpha = OverlayAlpha();
  if (fade == Fade::In && hasSetup) SetRandomIconStandalone();
  if (fade == Fade::Out && startAlpha == 0) Log::Info("Trying to fade out loading panel which is already faded out");
  const float endAlpha = fade == Fade::In ? 1 : 0;

  for (float progress = 0; progress < 1;) {
    progress += Time::Delta() / FADE_DURATION;
    // A long frame can carry progress past 1. Setting endAlpha itself makes the last step exact,
    // and only an exact 0 turns the camera off.
    SetOverlayAlpha(progress < 1 ? Lerp(startAlpha, endAlpha, progress) : endAlpha);
    OnEndFade(fade, progress);
    if (fade == Fade::In) PlaceArt::BuildFor(kArtSecondsPerFadeFrame);
    co_await NextFrame();
  }
}

void LoadingManager::OnEndFade(Fade fade, float currentLerpValue) {
  if (fade == Fade::In) return AudioListener::SetVolume(Clamp01(1 - currentLerpValue));
  if (currentLerpValue <= kGiveBackAt) return;
  // The exchange unblocks touches once per transition, so later frames of the fade do not undo a
  // block that something else has set since.
  if (std::exchange(ScreenIsFading, false)) TouchParserManager::Instance()->BlockAllInputs = false;
  AudioListener::SetVolume(Clamp01(currentLerpValue));
}

bool LoadingManager::IsLoadingScreenVisible() { return Instance()->OverlayAlpha() > 0; }

float LoadingManager::OverlayAlpha() const {
  return QuadRenderer->OwnMaterial()->GetColor(quadMaterialColorPropertyID).a;
}

// Changes the alpha alone and keeps the tint's colour.
void LoadingManager::SetOverlayAlpha(float alpha) {
  const Ref<Material> material = QuadRenderer->OwnMaterial();
  material->SetColor(quadMaterialColorPropertyID, material->GetColor(quadMaterialColorPropertyID).WithAlpha(alpha));
  if (hasSetup) Icon->SetAlpha(alpha);
  OverlayCamera->SetEnabled(alpha > 0);
}

}  // namespace kivo
