/*
 * Runs a gate that asks for a two-finger swipe in a random direction and reports whether it was
 * made. Show creates the gesture object and the gate; Awake picks direction, background and words,
 * and OnEnable subscribes to the gestures and starts drawing. Swipes only record a result: lifting
 * the last finger or pressing Escape starts HideRoutine, which destroys the gate, and OnDestroy
 * hands the result to the callback. The static flag visible and the shared gestureSetup allow for
 * one gate at a time.
 */
#include "frontend/gates/parental_lock.h"

#include <nlohmann/json.hpp>

#include "analytics/growtool/facade.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "uikit/canvas/immediate_gui.h"
#include "uikit/localisation/locale_service.h"
#include "uikit/widgets/fancy_label.h"

namespace kivo {

REGISTER_COMPONENT(FullscreenOverlay, Behaviour, GUIDepth);
REGISTER_MADE_BY_CODE(FullscreenOverlay);
REGISTER_COMPONENT(ParentalLock, Behaviour);
REGISTER_STATE(ParentalLock, guiActive, direction, result, startTime, fingersDown);

namespace {

constexpr float kDimAlpha = 0.5f;
constexpr int kOverlayDepth = 1;
constexpr float kStopDrawingAfter = 0.1f;
constexpr float kDestroyAfter = 0.3f;
constexpr const char* kDefaultColour = "#000000ff";
constexpr const char* kHighlightColour = "#05c805ff";
/// The gesture set-up object that Show made for the gate on screen.
Ref<GameObject> gestureSetup;

// The search goes on behind the inserted value, so a value that contains the placeholder is not
// replaced again and the loop ends.
std::string Replace(std::string text, std::string_view placeholder, std::string_view value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace

// The overlay.

void FullscreenOverlay::Awake() {
  SetColor(Color::White());
  GUIDepth = 0;
}

// One pixel is enough, since drawing stretches it over the screen. The painter reads texture_ each
// time it draws, so a colour set while the overlay is enabled shows as well.
void FullscreenOverlay::SetColor(Color color) {
  color_ = color;
  texture_ = MakeAsset<Texture>(1, 1, Color32(color));
}

void FullscreenOverlay::OnEnable() {
  // A deeper GUI depth is drawn earlier, behind.
  overlay_ = std::make_unique<Overlay>(Overlay::kImmediate - GUIDepth, [this](OverlayPainter& painter) {
    if (texture_) painter.DrawTexture(Rect(0, 0, Screen::Width(), Screen::Height()), *texture_);
  });
}

void FullscreenOverlay::OnDisable() { overlay_.reset(); }

// The gate.

void ParentalLock::Show(ParentalLockDelegate onComplete) {
  // Made before the gate, whose OnEnable looks in the scene for the gesture source once and does
  // not search again.
  const Ref<GameObject> setup = Instantiate(Resources::Load<GameObject>(kGestureSetupPath));
  if (visible) {
    Destroy(setup);
    return;
  }
  visible = true;
  gestureSetup = setup;
  const Ref<GameObject> gate = Instantiate(Resources::Load<GameObject>(kTemplatePath));
  const Ref<ParentalLock> lock = gate->GetComponent<ParentalLock>();
  // Set after Instantiate has run Awake and OnEnable, so neither of them can count on the
  // callback; it is first needed in OnDestroy.
  lock->OnComplete = std::move(onComplete);
  lock->guiActive = true;
}

// Large needs both sides above 800: an xhdpi screen of 1280 by 720 is Medium. Below hdpi the width
// alone decides, so 601 is Medium and 600 is Small.
ParentalLockSize ParentalLock::SizeFor(DisplayMetricsUtil::ResolutionType resolution, int width, int height) {
  using Type = DisplayMetricsUtil::ResolutionType;
  if (resolution == Type::xhdpi && width > 800 && height > 800) return ParentalLockSize::Large;
  if (resolution == Type::hdpi || resolution == Type::xhdpi || width > 600) return ParentalLockSize::Medium;
  return ParentalLockSize::Small;
}

// Font sizes grow with the content scale, 20 and 13 at scale 1 and 80 and 52 at scale 4, so the
// words keep their proportion to the larger background that the suffix selects.
ParentalLock::Sizes ParentalLock::SizesOf(ParentalLockSize size) {
  switch (size) {
    case ParentalLockSize::Large: return {"-hd2", 4, 80, 52};
    case ParentalLockSize::Medium: return {"-hd", 2, 40, 26};
    case ParentalLockSize::Small: break;
  }
  return {"", 1, 20, 13};
}

void ParentalLock::Awake() {
  resolution = DisplayMetricsUtil::GetResolutionType();
  GetObject()->SetLocalScale(Vector3(0, 0, 0));
  GetObject()->SetPosition(Vector3(0.5f, 0.5f, 0));
  const Ref<FullscreenOverlay> overlay = GetObject()->AddComponent<FullscreenOverlay>();
  overlay->SetColor(Color(0, 0, 0, kDimAlpha));
  overlay->GUIDepth = kOverlayDepth;

  // Directions are single bits: a draw of 2 gives 1 << 2, which is 4.
  direction = static_cast<Direction>(1 << Random::Range(0, 4));
  const Sizes sizes = SizesOf(SizeFor(resolution, Screen::Width(), Screen::Height()));
  background = Resources::Load<Texture>(std::string(kBackgroundPath) + sizes.suffix);

  const KivoGrowTool::EventProperties& device = KivoGrowTool::Facade::DeviceInfo();
  const KivoGrowTool::AnalyticsValue* code = device.Find("Language");
  const std::string wanted = code && std::holds_alternative<std::string>(*code) ? std::get<std::string>(*code) : "";
  // A missing table reads as an empty object. A malformed one does not throw, because exceptions
  // are off; it yields a value that is not an object, and the gate goes on without words.
  const nlohmann::ordered_json table =
      nlohmann::ordered_json::parse(Resources::ReadBytes(kTextTablePath).value_or("{}"), nullptr, false);
  const nlohmann::ordered_json* texts = nullptr;
  if (table.is_object()) {
    // The device's language as it names it ("zh-hans"), else the one the game speaks in, which it chose from the
    // device's (zh_TW speaks zh-Hant).
    for (const std::string& language : {wanted, Locale::GetLanguage()}) {
      for (const auto& [code, entries] : table.items()) {
        // Case is ignored and the first match stands, so the device's language wins over the
        // game's. The loop's language and code hide the member map and the device value of the
        // same names.
        if (texts || ToLower(code) != ToLower(language)) continue;
        texts = &entries;
        rightToLeft_ = LocaleService::Instance().IsLanguageRTL(code);
      }
    }
  }
  if (!texts) {
    Log::Info("No language found for {}", wanted);
    if (table.is_object() && table.contains("default")) texts = &table["default"];
  }
  // Entries that are not strings are skipped, so the lookups below and in Draw find text or
  // nothing.
  if (texts && texts->is_object()) {
    for (const auto& [key, value] : texts->items()) {
      if (value.is_string()) language[key] = value.get<std::string>();
    }
  }
  if (const std::string* font = language.Find("parental-lock-font")) {
    titleFont = Font(*font);
    messageFont = titleFont;
  }
  if (const std::string* padding = language.Find("parental-lock-font-padding")) {
    fontPadding = static_cast<int>(ParseNumber(*padding).value_or(0));
  }
}

void ParentalLock::OnEnable() {
  startTime = Time::Real();
  gestures_ = FindInScene<TwoFingerSwipe>();
  if (gestures_) {
    Subscribed.To(gestures_->OnTwoFingerSwipe, this, &ParentalLock::OnSwipe);
    Subscribed.To(gestures_->OnFingerDown, this, &ParentalLock::OnFingerDown);
    Subscribed.To(gestures_->OnFingerUp, this, &ParentalLock::OnFingerUp);
  }
  drawing_ = std::make_unique<Overlay>(Overlay::kImmediate, [this](OverlayPainter& painter) { Draw(painter); });
}

// The overlay's callback holds a bare pointer to this gate, so it must not outlive the enabled
// state.
void ParentalLock::OnDisable() { drawing_.reset(); }

// The single place that reports the result, however the gate came to be destroyed. The gesture
// object and the flag are cleared before the callback, so that the callback can call Show again
// without being turned away or having its new gesture object destroyed.
void ParentalLock::OnDestroy() {
  if (gestureSetup) Destroy(gestureSetup);
  gestureSetup = nullptr;
  visible = false;
  if (OnComplete) OnComplete(result);
}

// The latest swipe counts: a wrong one after a right one makes the result false again. With no
// swipe it stays false.
void ParentalLock::OnSwipe(Direction swiped) { result = swiped == direction; }

void ParentalLock::OnFingerDown() {
  ++fingersDown;
  Log::Info("OnFingerDown -> Fingers down: {}", fingersDown);
}

// Closes the gate once the last finger is up, whether or not there was a swipe, so a plain tap
// ends it as a failure. For a gate that appeared at 10 s, a finger lifted at 12 s after being held
// for 3 s began too early and is ignored; one held for 1.5 s closes it.
void ParentalLock::OnFingerUp(float heldSeconds) {
  if (fingersDown == 0) {
    Log::Info("Finger up without being down");
    return;
  }
  Log::Info("OnFingerUp -> Fingers down: {}", fingersDown);
  --fingersDown;
  // Only a touch that began after the gate appeared closes it: the tap that opened it does not.
  if (visible && !hiding_ && heldSeconds <= Time::Real() - startTime && gestures_ && gestures_->TouchCount() == 0) {
    hiding_ = true;
    StartRoutine(HideRoutine());
  }
}

void ParentalLock::Update() {
  // Escape leaves the result as it stands. The hiding_ flag keeps a second routine from starting
  // beside the first.
  if (guiActive && visible && !hiding_ && Input::KeyWentDown(Key::Escape)) {
    hiding_ = true;
    StartRoutine(HideRoutine());
  }
}

// The waits add up: drawing stops after 0.1 s and the object goes 0.3 s later, 0.4 s in all. Until
// then the callback has not come.
Routine ParentalLock::HideRoutine() {
  co_await Seconds(kStopDrawingAfter);
  guiActive = false;
  co_await Seconds(kDestroyAfter);
  visible = false;
  Destroy(GetObject());
}

std::string ParentalLock::Message() const {
  const char* key = "parental-lock-direction-right";
  if (direction == Direction::Left) key = "parental-lock-direction-left";
  if (direction == Direction::Up) key = "parental-lock-direction-up";
  if (direction == Direction::Down) key = "parental-lock-direction-down";
  const std::string* text = language.Find(key);
  const std::string message = text ? *text : "";
  if (!rightToLeft_) return Replace(Replace(message, "{0}", kDefaultColour), "{1}", kHighlightColour);
  // The label sets its coloured pieces from left to right: right to left, the first piece goes last, and the blank
  // between two pieces stays between them.
  List<std::string> pieces;
  // Cuts before each marker. Searching from at + 1 passes over the marker that the piece itself
  // starts with, and at becomes npos after the last piece, which ends the loop.
  for (size_t at = 0; at < message.size();) {
    const size_t next = std::min(message.find("{0}", at + 1), message.find("{1}", at + 1));
    pieces.Add(message.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  std::string reversed;
  for (int i = pieces.Count() - 1; i >= 0; --i) {
    std::string piece = pieces[i];
    const bool marked = piece.starts_with("{0}") || piece.starts_with("{1}");
    const std::string mark = marked ? piece.substr(0, 3) : "";
    std::string words = marked ? piece.substr(3) : piece;
    const size_t first = words.find_first_not_of(' '), last = words.find_last_not_of(' ');
    // A piece of nothing but blanks is dropped together with its marker.
    if (first == std::string::npos) continue;
    const std::string before = words.substr(0, first), after = words.substr(last + 1);
    // Swaps the blanks at the two ends of a piece: "{0}ab {1}cd" becomes "{1}cd{0} ab", with the
    // blank still between the words.
    reversed += mark + after + words.substr(first, last - first + 1) + before;
  }
  return Replace(Replace(reversed, "{0}", kDefaultColour), "{1}", kHighlightColour);
}

void ParentalLock::Draw(OverlayPainter& painter) {
  if (!guiActive || !background) return;
  const float W = static_cast<float>(Screen::Width());
  const float H = static_cast<float>(Screen::Height());
  const float w = static_cast<float>(background->Width());
  const float h = static_cast<float>(background->Height());
  const Sizes sizes = SizesOf(SizeFor(resolution, Screen::Width(), Screen::Height()));
  const float s = sizes.contentScale;
  // The painter counts from the bottom left; the gate is laid out from the top left.
  const auto from_top = [H](float x, float y, float width, float height) {
    // On a screen 1000 high, a box 50 high that starts 100 from the top gets its lower edge at
    // 850.
    return Rect(x, H - y - height, width, height);
  };
  painter.DrawTexture(from_top(W / 2 - w / 2, H / 2 - h / 2, w, h), *background);
  ImmediateGui gui(&painter);
  const std::string* title = language.Find("parental-lock-title");
  // The title starts 0.32 of the background's height above the middle and the message just below
  // the middle. A missing title is drawn as empty text.
  FancyLabel::DrawTextWithSize(gui, from_top(W / 2 - w / 2, H / 2 - 0.32f * h, w, 20 * s), title ? *title : "",
                               titleFont, titleFont, titleFont, sizes.titleFontSize, TextAlignment::Center,
                               s * static_cast<float>(fontPadding));
  FancyLabel::DrawTextWithSize(gui, from_top(W / 2 - w / 2, H / 2 + 6 * s, w, 40 * s), Message(), messageFont,
                               messageFont, messageFont, sizes.messageFontSize, TextAlignment::Center,
                               s * static_cast<float>(fontPadding));
}

}  // namespace kivo
