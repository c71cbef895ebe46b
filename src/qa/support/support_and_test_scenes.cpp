/*
 * Holds three small scene helpers: a hidden popup that opens on quick repeated taps and copies the
 * device ID to the clipboard, a driver that answers a parental lock's state changes and brings it
 * back after it hides, and a tester that makes nearby characters raise and lower their hands on a
 * timer. They share no state; each works from its own events or frame updates.
 */
#include "qa/support/support_and_test_scenes.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "online/server/world_native.h"
#include "scenes/world/zell_extensions.h"
#include "uikit/canvas/canvas_label.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SecretSupportButton, Behaviour, PopupObject, DeviceIDText);
REGISTER_COMPONENT(TestParentalLock, Behaviour, _parentalLock);
REGISTER_COMPONENT(FacialExpressionTester, Behaviour, expression, maxDistance, interval);

void SecretSupportButton::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &SecretSupportButton::OnRelease);
}

void SecretSupportButton::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  const float now = Time::Now();
  // A slow tap sets the count to 0, not 1, so it takes five quick taps to pass the check below:
  // they count 0, 1, 2, 3, 4.
  successfulTapCount = now - lastTapTimestamp < TAP_FREQUENCE ? successfulTapCount + 1 : 0;
  lastTapTimestamp = now;
  if (successfulTapCount <= 3) return;
  if (PopupObject) PopupObject->SetActive(true);
  if (DeviceIDText) {
    DeviceIDText->SetText(WorldNative::GetDeviceId());
    ZellExtensions::CopyToClipboard(DeviceIDText->Text());
  }
}

void TestParentalLock::Start() {
  if (!_parentalLock) _parentalLock = FindInScene<ParentalLockKeypad>(Inactive::Include);
  if (!_parentalLock) return;
  _parentalLock->SetStateChangeListener(this);
  _parentalLock->SetTitle("Do you want to visit the bakery?");
}

void TestParentalLock::Update() {
  // A _hideTime of -1 means that no return is pending; otherwise the lock comes back once more
  // than a second has passed since it hid.
  if (!_parentalLock || _hideTime == -1 || Time::Now() - _hideTime <= 1) return;
  _hideTime = -1;
  _parentalLock->ResetDigits();
  _parentalLock->Show();
}

void TestParentalLock::ParentalLockAfterStateChange(ParentalLockKeypad::State from, ParentalLockKeypad::State to) {
  using State = ParentalLockKeypad::State;
  Log::Info("Changing state from {} to {}", EnumName(from), EnumName(to));
  switch (to) {
    case State::Failure: _parentalLock->Shake(); break;
    // Success goes on to hide the lock and start the wait, just as a cancel does.
    case State::Success: Log::Info("Success!"); [[fallthrough]];
    case State::Cancelled:
      _parentalLock->Hide();
      _hideTime = Time::Now();
      break;
    case State::ShakingFinished:
      _parentalLock->ResetDigits();
      _parentalLock->Show();
      break;
    default: break;
  }
}

void FacialExpressionTester::Start() {
  characters = FindAllInScene<Character>();
  Log::Info("Found {} characters in scene!", characters.Count());
}

void FacialExpressionTester::Update() {
  // With an interval of zero or less, a timer at 0 returns here in every frame and nothing moves.
  if (timer >= interval) return;
  timer += Time::Delta();
  if (timer < interval) return;
  timer = 0;
  const Vector2 here = GetObject()->Position().XY();
  for (const Ref<Character>& character : characters) {
    if (!character) continue;
    const bool near = (character->GetObject()->Position().XY() - here).Length() < maxDistance;
    // Near characters change on each beat, while those out of range get the neutral face and
    // lowered hands every time.
    const bool up = near && !armsAreUp;
    if (character->FaceAnimator)
      character->FaceAnimator->SetExpressionAndStay(up ? expression : FaceExpressionEnum::Neutral);
    up ? character->HandsUp() : character->HandsDown();
  }
  armsAreUp = !armsAreUp;
}

}  // namespace kivo
