/*
 * Asks for a year of birth on a keypad and judges the age that follows from it. Keys and Escape
 * arrive in OnButtonPressed; digits fill the slots of the selected layout, and the last one makes
 * CheckYear move the gate to Success or Failure. State changes go through ChangeState, which
 * switches the keys and tells the listener. The verdict does not shake or hide anything by itself:
 * Shake, Hide and the landscape transitions are separate calls. Awake must run first, since it
 * selects the layout that the other methods write to.
 */
#include "frontend/gates/parental_lock_keypad.h"

#include <chrono>
#include <ctime>

#include "engine/animation/tweens.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "frontend/gates/gate_key.h"
#include "frontend/gates/gate_text.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {

REGISTER_STRUCT(ParentalLockKeypad::Button, _button, _id);
REGISTER_STRUCT(ParentalLockKeypad::Digits, _texts);
REGISTER_STRUCT(ParentalLockKeypad::Keypad, _buttons);
REGISTER_STRUCT(ParentalLockKeypad::Layout, _root, _canvas, _overlay, _overlayButton, _keypad, _background, _cancel,
                _hi, _instructions, _digits, _information, _backgroundSize);
REGISTER_COMPONENT(ParentalLockKeypad, Behaviour, _portraitLayout, _landscapeLayout, _shakeDurationSeconds, _title,
                   _instructionsText, _infoText, _buttonTappedClip, _badInputClip);
REGISTER_STATE(ParentalLockKeypad, _state, _currentDigit, _startPositionY, _screenWidth, _screenHeight,
               _overlayTargetAlpha, _currentOverlayLerpTime);
// GateKey calls this by name, and its default method is spelled the same, so the two names must
// change together.
REGISTER_METHODS(ParentalLockKeypad, OnButtonPressed);

namespace {

constexpr float kDeletePitch = 0.7f;
constexpr float kCancelPitch = 0.5f;
/// Each digit sounds a little higher than the one below it.
constexpr float kPitchPerDigit = 1.0f / 20;
/// The jitter of a wrong year.
constexpr float kShakeFrequency = 50;
/// Twenty pixels of the panel's canvas.
constexpr float kShakeAmplitude = 0.2f;
constexpr float kTransitionInDelay = 0.6f;

// The year in the device's local time zone; tm_year counts from 1900, so 120 means 2020.
int CalendarYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Time::Calendar());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

namespace {

/// Right to left, the key that takes a digit back stands on the right and points that way, and cancelling is on the
/// left; the digits stay as numbers are written in every language.
void MirrorForRightToLeft(const Ref<GameObject>& root) {
  if (!root || !LocaleService::Instance().IsCurrentLanguageRTL()) return;
  Ref<GameObject> erase, cancel;
  for (const Ref<GateKey>& key : root->GetComponentsInChildren<GateKey>(Inactive::Include)) {
    // Keys are recognised by their argument, the same number that OnButtonPressed receives.
    if (key->argument == std::to_string(static_cast<int>(ParentalLockKeypad::ButtonId::Delete)))
      erase = key->GetObject();
    if (key->argument == std::to_string(static_cast<int>(ParentalLockKeypad::ButtonId::Cancel)))
      cancel = key->GetObject();
  }
  // Both keys are needed for the swap; with one missing, neither moves.
  if (!erase || !cancel) return;
  const Vector3 left = erase->LocalPosition(), right = cancel->LocalPosition();
  erase->SetLocalPosition(right);
  cancel->SetLocalPosition(left);
  const Vector3 scale = erase->LocalScale();
  // A negative width flips the key's picture, so that its arrow points the other way.
  erase->SetLocalScale({-scale.x, scale.y, scale.z});
}

}  // namespace

void ParentalLockKeypad::Awake() {
  MirrorForRightToLeft(_landscapeLayout._root);
  MirrorForRightToLeft(_portraitLayout._root);
  // A title that is already set is kept; the localised one only fills an empty field. The two
  // texts below work the same way.
  if (_title.empty()) _title = Locale::GetLocalizedString("PARENTAL_LOCK_DEFAULT_TITLE", "Parental lock");
  if (_instructionsText.empty()) {
    _instructionsText = Locale::GetLocalizedString("PARENTAL_LOCK_INSTRUCTIONS", "Missing instructions localization");
  }
  if (_infoText.empty()) {
    _infoText = Locale::GetLocalizedString("PARENTAL_LOCK_INFORMATION", "Missing information localization");
  }
  // Each panel's place as the scene has it, before any transition has moved it out of view.
  if (_portraitLayout._background) _portraitRestingY = _portraitLayout._background->Position().y;
  if (_landscapeLayout._background) _landscapeRestingY = _landscapeLayout._background->Position().y;

  _screenWidth = Screen::Width();
  _screenHeight = Screen::Height();
  // Needs the texts, resting heights and screen size from above, and must come before Hide, which
  // works on the selected layout.
  SelectLayout();
  Hide();

  _audioSource = GetObject()->GetComponent<AudioSource>();
  if (_landscapeLayout._overlay) {
    _landscapeOverlayImage = _landscapeLayout._overlay->GetComponent<SpriteRenderer>();
  }
}

// Writes to the layout in use and keeps the text, so that SelectLayout can put it into the other
// layout when the screen turns.
void ParentalLockKeypad::SetTitle(const std::string& text) {
  _title = text;
  if (_selectedLayout->_hi) FitText(*_selectedLayout->_hi, _title);
}

void ParentalLockKeypad::SetInstructionsText(const std::string& text) {
  _instructionsText = text;
  if (_selectedLayout->_instructions) FitText(*_selectedLayout->_instructions, _instructionsText);
}

void ParentalLockKeypad::SetInfoText(const std::string& text) {
  _infoText = text;
  if (_selectedLayout->_information) FitText(*_selectedLayout->_information, _infoText);
}

void ParentalLockKeypad::ResetDigits() {
  _currentDigit = 0;
  for (const Ref<GateText>& digit : _selectedLayout->_digits._texts) {
    if (digit) FitText(*digit, _digitDefaultText);
  }
}

// The listener hears of the change before the canvas appears. Digits entered earlier stay;
// clearing them takes a call to ResetDigits.
void ParentalLockKeypad::Show() {
  ChangeState(State::Showing);
  if (_selectedLayout->_canvas) _selectedLayout->_canvas->SetShown(true);
  if (_selectedLayout->_overlay) _selectedLayout->_overlay->SetActive(true);
}

void ParentalLockKeypad::Hide() {
  ChangeState(State::Hidden);
  if (_selectedLayout->_canvas) _selectedLayout->_canvas->SetShown(false);
  if (_selectedLayout->_overlay) _selectedLayout->_overlay->SetActive(false);
}

void ParentalLockKeypad::Shake() {
  ChangeState(State::Shaking);
  _shakeStartTime = Time::Now();
  // Kept because the jitter adds up from frame to frame, and Update needs the exact place to put
  // the panel back.
  if (_selectedLayout->_background) _backgroundPositionBeforeShake = _selectedLayout->_background->LocalPosition();
  if (_audioSource && _badInputClip) {
    // Taps leave their own pitch on the shared source, so it is set back to normal here.
    _audioSource->Pitch = 1;
    _audioSource->PlayOneShot(_badInputClip);
  }
}

// Ids other than Delete and Cancel are taken as digits. The state check also covers callers that
// do not come through a key, such as Escape.
void ParentalLockKeypad::OnButtonPressed(int buttonId) {
  if (_state != State::Showing) return;
  if (buttonId == static_cast<int>(ButtonId::Delete)) {
    DeleteDigit();
  } else if (buttonId == static_cast<int>(ButtonId::Cancel)) {
    ChangeState(State::Cancelled);
    PlayTap(kCancelPitch);
  } else {
    EnterDigit(buttonId);
  }
}

void ParentalLockKeypad::EnterDigit(int digit) {
  List<Ref<GateText>>& slots = _selectedLayout->_digits._texts;
  if (_currentDigit >= slots.Count()) return;
  // An id outside 0 to 9 is shown as the nearest digit, so EnteredYear can find the slot's text in
  // _zeroToNine.
  if (const Ref<GateText>& slot = slots[_currentDigit]) FitText(*slot, _zeroToNine[Clamp(digit, 0, 9)]);
  ++_currentDigit;
  // The state changes before the sound, so that the last tap already finds the buttons switched off.
  if (_currentDigit == slots.Count()) CheckYear();
  // Digit 0 plays at pitch 1 and digit 5 at 1.25.
  PlayTap(1 + static_cast<float>(digit) * kPitchPerDigit);
}

// Steps back first, then clears: with three digits entered, the slot at index 2 is emptied and is
// the next to fill. With none entered, the first slot is cleared again and the tap still sounds.
void ParentalLockKeypad::DeleteDigit() {
  if (_currentDigit > 0) --_currentDigit;
  List<Ref<GateText>>& slots = _selectedLayout->_digits._texts;
  if (_currentDigit < slots.Count() && slots[_currentDigit]) FitText(*slots[_currentDigit], _digitDefaultText);
  PlayTap(kDeletePitch);
}

// Reads the year back from the slots' texts, so what is shown is what counts. Slots showing 1, 9,
// 8 and 5 give 1000 + 900 + 80 + 5 = 1985. Meant for full slots: an absent one counts as -1 times
// its power of ten.
int ParentalLockKeypad::EnteredYear() const {
  const List<Ref<GateText>>& slots = _selectedLayout->_digits._texts;
  int year = 0;
  for (int i = 0; i < slots.Count(); ++i) {
    const int digit = slots[i] ? _zeroToNine.IndexOf(slots[i]->Text()) : -1;
    int power = 1;
    for (int after = i + 1; after < slots.Count(); ++after) power *= 10;
    year += digit * power;
  }
  return year;
}

// Compares calendar years only: 1990 entered in 2020 gives 30, whether or not the birthday has
// passed. Both age limits are included.
void ParentalLockKeypad::CheckYear() {
  const int age = CalendarYear() - EnteredYear();
  ChangeState(age >= kMinimumAge && age <= kMaximumAge ? State::Success : State::Failure);
}

void ParentalLockKeypad::PlayTap(float pitch) {
  if (!_audioSource || !_buttonTappedClip) return;
  _audioSource->Pitch = pitch;
  _audioSource->PlayOneShot(_buttonTappedClip);
}

// The listener is called last, so it finds the new state and the keys already switched and can
// change the state again from inside the call. It is also told when from and to are the same.
void ParentalLockKeypad::ChangeState(State to) {
  const State from = _state;
  _state = to;
  SetButtonsEnabled(to == State::Showing);
  if (_stateChangeListener) _stateChangeListener->ParentalLockAfterStateChange(from, to);
}

// Disabling a key also drops a finger that is holding it, so a press begun before the change does
// not count after it.
void ParentalLockKeypad::SetButtonsEnabled(bool enabled) {
  if (_selectedLayout->_cancel._button) _selectedLayout->_cancel._button->SetEnabled(enabled);
  for (const Button& button : _selectedLayout->_keypad._buttons) {
    if (button._button) button._button->SetEnabled(enabled);
  }
}

// Decides by the stored screen size, so that must be updated first. A square screen gets the
// portrait layout.
void ParentalLockKeypad::SelectLayout() {
  Layout& other = _screenHeight < _screenWidth ? _portraitLayout : _landscapeLayout;
  _selectedLayout = _screenHeight < _screenWidth ? &_landscapeLayout : &_portraitLayout;
  if (other._root) other._root->SetActive(false);
  if (_selectedLayout->_root) _selectedLayout->_root->SetActive(true);
  WriteTexts();
  // A layout that was left while the gate shook comes back with its buttons as the gate now stands.
  SetButtonsEnabled(_state == State::Showing);
  // Uses the height saved in Awake, since the panel itself may be out of view or in mid-transition
  // now.
  _startPositionY = _selectedLayout == &_landscapeLayout ? _landscapeRestingY : _portraitRestingY;
}

void ParentalLockKeypad::WriteTexts() {
  // Each field of a layout, and the text of the gate that it shows.
  static constexpr std::pair<Ref<GateText> Layout::*, std::string ParentalLockKeypad::*> kTexts[] = {
      {&Layout::_hi, &ParentalLockKeypad::_title},
      {&Layout::_information, &ParentalLockKeypad::_infoText},
      {&Layout::_instructions, &ParentalLockKeypad::_instructionsText},
  };
  for (const auto& [field, text] : kTexts) {
    if (const Ref<GateText>& shown = (*_selectedLayout).*field) FitText(*shown, this->*text);
  }
}

// The size is chosen first because line breaks depend on it: the same words run wider at a larger
// size. The field's own fitting is switched off so that it does not compete with the size set
// here.
void ParentalLockKeypad::FitText(GateText& field, const std::string& text) {
  field.resizeTextForBestFit = false;
  if (!field.text) return;
  const Font& font = field.text->Style.font;
  const Vector2 rect = field.RectInFontUnits();
  const int fontSize = Locale::BestFitFontSizeForText(
      text, font, Vector2(static_cast<float>(field.resizeTextMinSize), static_cast<float>(field.resizeTextMaxSize)),
      rect);
  field.SetFontSize(fontSize);
  field.SetText(Locale::GetStringConstrainedToWidth(text, font, static_cast<float>(fontSize), rect.x));
}

void ParentalLockKeypad::Update() {
  // A hidden gate does not follow screen changes either; the stored size stays old, so the first
  // update after Show picks the right layout.
  if (_state == State::Hidden) return;
  UpdateOverlayFade();

  if (Screen::Width() != _screenWidth || Screen::Height() != _screenHeight) {
    // Clears the slots of the layout being left, before SelectLayout changes which one is
    // selected.
    ResetDigits();
    _screenWidth = Screen::Width();
    _screenHeight = Screen::Height();
    SelectLayout();
    // The new layout's slots keep what they showed; entry starts over at the first one.
    _currentDigit = 0;
  }

  if (_state == State::Shaking) {
    const Ref<GameObject>& panel = _selectedLayout->_background;
    if (Time::Now() - _shakeStartTime > _shakeDurationSeconds) {
      if (panel) panel->SetLocalPosition(_backgroundPositionBeforeShake);
      ChangeState(State::ShakingFinished);
    } else if (panel) {
      // Added to where it stands, so that the panel jitters about its place; the end puts it back exactly.
      Vector3 position = panel->LocalPosition();
      position.x += std::sin(Time::Now() * kShakeFrequency) * kShakeAmplitude;
      panel->SetLocalPosition(position);
    }
  }

  // Goes the way of the cancel key, with the same state change and sound.
  if (_state == State::Showing && Input::KeyWentUp(Key::Escape)) OnButtonPressed(static_cast<int>(ButtonId::Cancel));
}

void ParentalLockKeypad::UpdateOverlayFade() {
  if (_currentOverlayLerpTime >= OVERLAY_LERP_DURATION) return;
  if (_landscapeOverlayImage) {
    Color color = _landscapeOverlayImage->Color;
    // Starts from the present alpha, not from a stored one, so each step covers a share of the gap
    // that is left: at half the duration, half of it. The clamp covers a time slightly below zero,
    // which the reversal in the transitions can produce.
    color.a = Lerp(color.a, _overlayTargetAlpha, Clamp01(_currentOverlayLerpTime / OVERLAY_LERP_DURATION));
    _landscapeOverlayImage->Color = color;
  }
  _currentOverlayLerpTime += Time::Delta();
}

// Goes down by the panel's full diagonal, so that it is out of view even when tilted. With the
// bottom edge at -5 and a panel of 6 by 8, the diagonal is 10 and the result -15.
float ParentalLockKeypad::OutsideScreenY() const {
  const Ref<Camera> camera = Camera::Main();
  const float bottom = camera ? camera->ViewportToWorldPoint(Vector3(0, 0, 0)).y : 0;
  return bottom - _landscapeLayout._backgroundSize.Length();
}

// Brings the panel up from below the screen while the overlay darkens. Expects the landscape
// layout to be selected, because _startPositionY holds the resting height of the selected one.
void ParentalLockKeypad::TransitionInLandscape() {
  if (_landscapeOverlayImage) _landscapeOverlayImage->Color = Color(0, 0, 0, 0);
  _overlayTargetAlpha = MAX_OVERLAY_ALPHA;
  // Turns a running fade around: stopped after a quarter of its time, it has a quarter left to go
  // back. A finished fade starts again from about zero.
  _currentOverlayLerpTime = OVERLAY_LERP_DURATION - _currentOverlayLerpTime;
  if (_landscapeLayout._overlayButton) _landscapeLayout._overlayButton->SetEnabled(false);

  const Ref<GameObject>& panel = _landscapeLayout._background;
  if (!panel) return;
  // Ends the tweens of an earlier transition, which would otherwise go on pulling the panel while
  // it is being placed.
  Tweens::Kill(panel);
  Vector3 position = panel->Position();
  position.y = OutsideScreenY();
  panel->SetPosition(position);
  panel->SetLocalEulerAngles(Vector3(0, 0, ROTATION_OFFSET));
  Tweens::MoveY(panel, _startPositionY, TRANSITION_DURATION).SetEase(Ease::OutBack).SetDelay(kTransitionInDelay);
  // Both tweens have the same delay and duration, so the end of the rotation also marks the end of
  // the move; only then does the overlay take taps again.
  Tweens::LocalRotate(panel, Vector3(0, 0, 0), TRANSITION_DURATION)
      .SetEase(Ease::OutBack)
      .SetDelay(kTransitionInDelay)
      .OnComplete(this, [this] {
        if (_landscapeLayout._overlayButton) _landscapeLayout._overlayButton->SetEnabled(true);
      });
}

// Leaves the state and the canvas alone; what follows the exit is up to the callback. The overlay
// button stays disabled until the next transition in completes.
void ParentalLockKeypad::TransitionOutLandscape(std::function<void()> callback) {
  _overlayTargetAlpha = 0;
  _currentOverlayLerpTime = OVERLAY_LERP_DURATION - _currentOverlayLerpTime;
  if (_landscapeLayout._overlayButton) _landscapeLayout._overlayButton->SetEnabled(false);

  const Ref<GameObject>& panel = _landscapeLayout._background;
  if (!panel) {
    // With no panel to move, the callback runs at once, so a caller waiting for the exit still
    // goes on.
    if (callback) callback();
    return;
  }
  Tweens::Kill(panel);
  Tweens::MoveY(panel, OutsideScreenY(), TRANSITION_DURATION).SetEase(Ease::InBack);
  Tweens::LocalRotate(panel, Vector3(0, 0, ROTATION_OFFSET), TRANSITION_DURATION)
      .SetEase(Ease::InBack)
      .OnComplete(this, [callback = std::move(callback)] {
        if (callback) callback();
      });
}

}  // namespace kivo
