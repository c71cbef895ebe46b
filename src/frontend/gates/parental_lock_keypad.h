#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/list.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class AudioSource;
class GateCanvas;
class GateKey;
class GateText;
class SpriteRenderer;

/// The gate in front of everything meant for grown-ups: only a year of birth that makes the typist old enough opens
/// it. A child who cannot read just sees a friendly keypad that shakes.
class ParentalLockKeypad : public Behaviour {
 public:
  enum class State : int32_t {
    Hidden = 0,
    Showing = 1,
    Cancelled = 2,
    Failure = 3,
    Success = 4,
    Shaking = 5,
    ShakingFinished = 6
  };
  enum class ButtonId : int32_t {
    Cancel = -2,
    Delete = -1,
    Zero = 0,
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine
  };

  /// Whoever opened the gate, told of every change of its state.
  class IStateChangeListener {
   public:
    virtual ~IStateChangeListener() = default;
    virtual void ParentalLockAfterStateChange(State from, State to) = 0;
  };

  struct Button {
    /// Its call of OnButtonPressed is bound in the scene.
    Ref<GateKey> _button;
    ButtonId _id = ButtonId::Zero;
  };
  struct Digits {
    List<Ref<GateText>> _texts;
  };
  struct Keypad {
    List<Button> _buttons;
  };
  struct Layout {
    Ref<GameObject> _root;
    /// Switched on while the gate shows.
    Ref<GateCanvas> _canvas;
    Ref<GameObject> _overlay;
    /// On the landscape overlay: a tap beside the panel.
    Ref<GateKey> _overlayButton;
    Keypad _keypad;
    /// What moves and shakes: the panel with the keypad, texts and digits.
    Ref<GameObject> _background;
    Button _cancel;
    Ref<GateText> _hi;
    Ref<GateText> _instructions;
    Digits _digits;
    Ref<GateText> _information;
    /// Of the panel, for the way out of the screen.
    Vector2 _backgroundSize{8, 8};
  };

  static constexpr float ROTATION_OFFSET = 22.5f;
  static constexpr float TRANSITION_DURATION = 0.5f;
  static constexpr float MAX_OVERLAY_ALPHA = 0.43359375f;
  static constexpr float OVERLAY_LERP_DURATION = 0.6f;
  /// Grown-ups only: the youngest and the oldest age that opens the gate, both included.
  static constexpr int kMinimumAge = 18;
  static constexpr int kMaximumAge = 99;

  Layout _portraitLayout;
  Layout _landscapeLayout;
  float _shakeDurationSeconds = 0.5f;
  Ref<AudioClip> _buttonTappedClip;
  Ref<AudioClip> _badInputClip;

  State CurrentState() const { return _state; }
  const Ref<IStateChangeListener>& StateChangeListener() const { return _stateChangeListener; }
  /// Each caller sets itself before it shows the gate.
  void SetStateChangeListener(const Ref<IStateChangeListener>& listener) { _stateChangeListener = listener; }

  const std::string& Title() const { return _title; }
  void SetTitle(const std::string& text);
  const std::string& InstructionsText() const { return _instructionsText; }
  void SetInstructionsText(const std::string& text);
  const std::string& InfoText() const { return _infoText; }
  void SetInfoText(const std::string& text);

  void ResetDigits();
  void Show();
  void Hide();
  void Shake();
  /// Bound to every button of the keypad with its ButtonId.
  void OnButtonPressed(int buttonId);
  void TransitionInLandscape();
  void TransitionOutLandscape(std::function<void()> callback);

  /// The year typed so far, read from the slots; a slot that holds no digit counts as -1.
  int EnteredYear() const;
  /// The gate's current layout.
  const Layout& SelectedLayout() const { return *_selectedLayout; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ChangeState(State to);
  void SetButtonsEnabled(bool enabled);
  void SelectLayout();
  void EnterDigit(int digit);
  void DeleteDigit();
  void CheckYear();
  void PlayTap(float pitch);
  void WriteTexts();
  void UpdateOverlayFade();
  float OutsideScreenY() const;
  static void FitText(GateText& field, const std::string& text);

  std::string _title;
  std::string _instructionsText;
  std::string _infoText;
  Ref<AudioSource> _audioSource;
  std::string _digitDefaultText = "_";
  List<std::string> _zeroToNine{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  Layout* _selectedLayout = &_portraitLayout;
  int32_t _screenWidth = 0;
  int32_t _screenHeight = 0;
  int32_t _currentDigit = 0;
  State _state = State::Hidden;
  Vector3 _backgroundPositionBeforeShake;
  float _shakeStartTime = 0;
  float _startPositionY = 0;
  float _overlayTargetAlpha = 0;
  float _currentOverlayLerpTime = OVERLAY_LERP_DURATION;
  Ref<SpriteRenderer> _landscapeOverlayImage;
  Ref<IStateChangeListener> _stateChangeListener;
  /// Each layout's panel as the scene places it, before any transition moved it.
  float _portraitRestingY = 0;
  float _landscapeRestingY = 0;
};

}  // namespace kivo
