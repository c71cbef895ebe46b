/*
 * Holds a plain start screen button, which reports a press to its listeners, and the gift bubble,
 * which reports to the play button instead. The plain button passes its touches to the shared
 * press helper and raises OnButtonPressed after a counted release. The bubble fits itself to its
 * translated text, pops in, and forwards a tap to the PlayButton above it in the hierarchy.
 */
#include "frontend/buttons/start_screen_button.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/util/extensions.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/text/text_mesh.h"
#include "frontend/buttons/play_button.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "uikit/localisation/locale_service.h"
#include "uikit/widgets/interface_widgets.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenButton, Behaviour, androidScreenAnchor, iosScreenAnchor);
REGISTER_COMPONENT(StartScreenGiftIcon, Behaviour, _touchArea);

// The plain button.

void StartScreenButton::Awake() {
  touchParser = GetObject()->GetComponent<TouchInputParser>();
  viewportAnchor = GetObject()->GetComponent<ViewportAnchor>();
  if (viewportAnchor) {
    viewportAnchor->Anchor = androidScreenAnchor;
    viewportAnchor->CorrectPosition();
  }
}

void StartScreenButton::OnEnable() {
  press.Bind(*GetObject());
  if (!touchParser) return;
  Subscribed.To(touchParser->OnPick, this, &StartScreenButton::OnPick);
  Subscribed.To(touchParser->OnMove, this, &StartScreenButton::OnMove);
  Subscribed.To(touchParser->OnRelease, this, &StartScreenButton::OnRelease);
}

void StartScreenButton::OnPick(const VTouch& /*touch*/, bool /*insideTouchArea*/) { press.SetPushed(); }

void StartScreenButton::OnMove(const VTouch& /*touch*/, bool insideTouchArea) { press.Move(insideTouchArea); }

void StartScreenButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!press.Release(insideTouchArea)) return;
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_GUIButtonBack), false, false);
  }
  press.SetUnpushed();
  // Raised last, once the squash is recovering. The button passes itself along, so one listener
  // can serve several buttons.
  OnButtonPressed(this);
}

// The gift bubble.

void StartScreenGiftIcon::Awake() {
  if (const Ref<TouchInputParser> parser = GetObject()->GetComponent<TouchInputParser>()) {
    parser->OnRelease.Add(this, &StartScreenGiftIcon::OnTapped);
  }
}

void StartScreenGiftIcon::Start() {
  // Must come before the scale is set to zero, because FitText measures bounds, and a bubble
  // scaled to nothing has no size to measure.
  FitText();
  const Vector3 scale = GetObject()->LocalScale();
  GetObject()->SetLocalScale(Vector3(0, 0, 0));
  Tweens::Scale(GetObject(), scale, kPopInSeconds).SetEase(Ease::OutBack);
}

void StartScreenGiftIcon::FitText() {
  const Ref<NineSliceSVGMesh> bubble = GetObject()->GetComponentInChildren<NineSliceSVGMesh>(Inactive::Include);
  const Ref<TextMesh> text = GetObject()->GetComponentInChildren<TextMesh>(Inactive::Include);
  if (!bubble || !text) return;
  const Ref<Renderer> bubbleRenderer = bubble->GetObject()->GetComponent<Renderer>();
  Bounds bubbleBounds = bubbleRenderer ? bubbleRenderer->GetBounds() : Bounds{};
  // Read before the text changes, as the difference between the old and new right edges is what
  // stretches the bubble. With the bubble's edge at 5 and the text's going from 4 to 6, the new
  // edge is 5 - 4 + 6 = 7.
  const float oldTextRight = text->GetBounds().Max().x;
  text->Text = Locale::GetLocalizedString("ZELL_GIFTS_TOOLTIP");
  const float newTextRight = text->GetBounds().Max().x;
  // The right edge moves exactly as far as the text's did; the left edge stays.
  const Vector3 max = bubbleBounds.Max();
  bubbleBounds.SetMax(Vector3(max.x - oldTextRight + newTextRight, max.y, max.z));
  bubble->ResizeMesh(bubbleBounds);
  // Comes after the resize, so that the touch area covers the bubble at its new size.
  if (_touchArea) _touchArea->SetSizeToBounds(RecursiveAdditions::TotalBounds(GetObject(), true, true));
}

void StartScreenGiftIcon::OnTapped(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  // Wherever the finger lifts: the bubble is part of the play button.
  if (const Ref<PlayButton> button = GetObject()->GetComponentInParent<PlayButton>(Inactive::Include)) {
    // An empty touch will do, since OnRelease ignores it and looks only at the inside flag. A
    // repeated tap is stopped there by hasBeenPressed.
    button->OnRelease(VTouch(), true);
  }
}

}  // namespace kivo
