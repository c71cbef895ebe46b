/*
 * Slides a scene's buttons in and out and runs the screen flash. SceneUI::Start records where the
 * buttons rest, HideButtons pushes them past the edges of the view, and ShowButtons brings them
 * back to the recorded places. PlaySceneUI keeps one flash routine at a time, which calls back
 * once when the image counts as opaque and once more at the end.
 */
#include "uikit/scene/scene_ui.h"

#include "core/audio/play_random_clip.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_mesh.h"
#include "uikit/canvas/canvas_button.h"
#include "uikit/canvas/canvas_image.h"
#include "uikit/canvas/rect_transform.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(SceneUI, Behaviour, startButton, backButton, seasonalButton, startButtonArea, backButtonArea,
                   seasonalButtonArea);
REGISTER_STATE(SceneUI, backButtonVisiblePos, startButtonVisiblePos, seasonalButtonVisiblePos);
REGISTER_METHODS(SceneUI, HoldRecordButton, DisableRecordButton, RemoveRecordButton, HideButtons);
REGISTER_COMPONENT(PlaySceneUI, CountedBehaviour, flashImage, flashAlphaCurve, flashSound, SeasonalToggleButton,
                   SeasonalToggleButtonParentTransform, screenDebugText);
REGISTER_COMPONENT(HideOnHideUi, Component);

namespace {

constexpr float kRecordScaleRate = 5;

// Gives null both for a missing rectangle and for one without a CanvasButton, so callers need a
// single test.
Ref<CanvasButton> ButtonOf(const Ref<RectTransform>& rect) {
  return rect ? rect->GetComponent<CanvasButton>() : nullptr;
}

/// Slides a rectangle's anchored position, as the layer's buttons do.
Tween Slide(const Ref<RectTransform>& rect, Vector2 to, float seconds) {
  return Tweens::To(
      rect, [rect] { return rect->anchoredPosition; },
      [rect](Vector2 value) {
        rect->anchoredPosition = value;
        rect->Apply();
      },
      to, seconds);
}

}  // namespace

// ShowButtons returns to these positions, so they must be read before anything moves the buttons.
void SceneUI::Start() {
  if (startButton) startButtonVisiblePos = startButton->anchoredPosition;
  if (backButton) backButtonVisiblePos = backButton->anchoredPosition;
  if (seasonalButton) seasonalButtonVisiblePos = seasonalButton->anchoredPosition;
}

void SceneUI::ShowButtons(bool skipAnimations) {
  const std::pair<Ref<RectTransform>, Vector2> moves[] = {{startButton, startButtonVisiblePos},
                                                          {backButton, backButtonVisiblePos},
                                                          {seasonalButton, seasonalButtonVisiblePos}};
  for (const auto& [rect, visible] : moves) {
    if (!rect) continue;
    // A slide still running would go on writing the position and fight the new move.
    Tweens::Kill(rect);
    if (skipAnimations) {
      rect->anchoredPosition = visible;
      rect->Apply();
    } else {
      Slide(rect, visible, kShowSeconds).SetEase(Ease::OutBack);
    }
  }
  if (const Ref<CanvasButton> button = ButtonOf(backButton)) button->SetInteractable(true);
  if (const Ref<CanvasButton> button = ButtonOf(startButton)) button->SetInteractable(true);
  if (const Ref<CanvasButton> button = ButtonOf(seasonalButton)) button->SetInteractable(true);
  // Undoes the growth that HoldRecordButton leaves behind.
  if (startButton) startButton->GetObject()->SetLocalScale(Vector3::One());
}

void SceneUI::HideButtons() {
  const Ref<Camera> camera = RectTransform::InterfaceCamera();
  if (!camera) return;
  const float left = camera->ViewportToWorldPoint({0, 0, 1}).x, right = camera->ViewportToWorldPoint({1, 1, 1}).x;
  // The rectangles measure from their parents, so the edges are moved by how far the button must go in the world.
  const auto slide_to = [&](const Ref<RectTransform>& rect, const Ref<CollisionArea>& area, float x) {
    if (!rect) return;
    const float half = area ? area->GetWorldWidth() / 2 : 0;
    // The side on which the edge lies decides the direction, and half the width takes the button
    // fully past it. With the button at 300, the left edge at -500 and a width of 100, the target
    // is -550 and the shift -850. Without an area the centre stops on the edge itself.
    const float target_x = x < rect->GetObject()->Position().x ? x - half : x + half;
    const float shift = target_x - rect->GetObject()->Position().x;
    Tweens::Kill(rect);
    Slide(rect, rect->anchoredPosition + Vector2(shift, 0), kHideSeconds);
  };
  if (const Ref<CanvasButton> button = ButtonOf(backButton)) button->SetInteractable(false);
  slide_to(backButton, backButtonArea, left);
  slide_to(startButton, startButtonArea, right);
  if (const Ref<CanvasButton> button = ButtonOf(seasonalButton)) {
    button->SetInteractable(false);
    slide_to(seasonalButton, seasonalButtonArea, left);
  }
}

void SceneUI::HoldRecordButton() {
  if (!startButton) return;
  const Ref<GameObject> object = startButton->GetObject();
  // Each call covers a share of the way that is left, a tenth for a step of 0.02 seconds, so the
  // caller must repeat it for as long as the button is held.
  object->SetLocalScale(
      Lerp(object->LocalScale(), Vector3::One() * kHeldRecordScale, Time::Delta() * kRecordScaleRate));
}

void SceneUI::DisableRecordButton() {
  if (const Ref<CanvasButton> button = ButtonOf(startButton)) button->SetInteractable(false);
}

void SceneUI::RemoveRecordButton() {
  // ShowButtons does not activate the object again, so the button stays away after a later show.
  if (startButton) startButton->GetObject()->SetActive(false);
}

Ref<PlaySceneUI> PlaySceneUI::Instance() {
  // A search that found nothing is repeated at the next call.
  if (!instance) instance = FindInScene<PlaySceneUI>();
  return instance;
}

void PlaySceneUI::SetScreenDebugText(const std::string& text) {
  if (!screenDebugText) return;
  screenDebugText->GetObject()->SetActive(true);
  screenDebugText->Text = text;
}

void PlaySceneUI::FlashScreen(std::function<void()> onFlashOpaque, std::function<void()> onFlashComplete) {
  // The earlier flash ends here, and those of its callbacks that have not run yet are dropped.
  if (flashRoutine) StopCountedCoroutine(flashRoutine);
  flashRoutine = StartCountedCoroutine(Flash(this, std::move(onFlashOpaque), std::move(onFlashComplete)));
}

// Everything is taken by value because the routine lives on after the call that started it;
// references to the caller's callbacks could dangle after the first wait.
Routine PlaySceneUI::Flash(Ref<PlaySceneUI> self, std::function<void()> onFlashOpaque,
                           std::function<void()> onFlashComplete) {
  const Ref<CanvasImage> image = self->flashImage;
  if (image) {
    image->GetObject()->SetActive(true);
    image->SetColor(image->color.WithAlpha(0));
  }
  if (self->flashSound) self->flashSound->Play(-1);
  bool opaque = false;
  const auto make_opaque = [&] {
    // The condition in the loop can hold for many frames; the exchange lets only the first one
    // through to the callback.
    if (std::exchange(opaque, true)) return;
    if (onFlashOpaque) onFlashOpaque();
  };
  const float length = self->flashAlphaCurve.Duration();
  // Time advances before the curve is read, so the last reading lies at or past the end: a length
  // of 0.5 with steps of 0.2 is read at 0.2, 0.4 and 0.6.
  for (float t = 0; t < length;) {
    t += Time::Delta();
    const float alpha = self->flashAlphaCurve.Evaluate(t);
    if (image) image->SetColor(image->color.WithAlpha(alpha));
    if (alpha >= 1 || t > kOpaqueAfter) make_opaque();
    co_await NextFrame();
  }
  // Covers a curve that ends without reaching 1 or the time limit, and one of zero length, which
  // skips the loop. The opaque callback thus comes before the completing one in every flash that
  // runs to its end.
  make_opaque();
  if (image) image->GetObject()->SetActive(false);
  if (onFlashComplete) onFlashComplete();
}

}  // namespace kivo
