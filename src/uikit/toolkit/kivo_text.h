#pragma once

#include "engine/scene/asset.h"
#include "engine/text/text_style.h"
#include "uikit/toolkit/kivo_touch.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

class Renderer;
class TextMesh;

/// How a text is set: size, spacing, alignment, font and colour.
struct KivoTextParameters {
  float characterSize = 1;
  float lineSpacing = 1;
  TextAlignment alignment = TextAlignment::Left;
  float tabSize = 4;
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  Font font;
  Color color{0, 0, 0, 1};

  std::shared_ptr<KivoTextParameters> Clone() const { return std::make_shared<KivoTextParameters>(*this); }
  bool operator==(const KivoTextParameters&) const = default;
  /// Every field counts but the font style.
  bool Equals(const KivoTextParameters* other) const;
};

/// A value that replaces the template's when it is set.
template <class T>
struct KivoOverridable {
  bool hasOverride = false;
  T value{};
};
using KivoOverridableInt = KivoOverridable<int>;

/// A font size for the languages whose code begins with `language`.
struct KivoLocalizedTextTemplate {
  std::string language;
  KivoOverridableInt fontSize;
};

/// Text settings that several views share, with font sizes by language.
class KivoTextTemplate : public Asset {
 public:
  std::shared_ptr<KivoTextParameters> _basicTextParameters = std::make_shared<KivoTextParameters>();
  List<KivoLocalizedTextTemplate> _localizedTextTemplates;

  const KivoLocalizedTextTemplate* FindOverrideForLanguage(std::string_view language) const;
  /// The shared basic settings when no entry matches; otherwise a copy with the entry's size.
  std::shared_ptr<KivoTextParameters> GetParametersForLanguage(std::string_view language) const;
  const std::shared_ptr<KivoTextParameters>& GetBasicParameters() const { return _basicTextParameters; }
  void SetBasicParameters(std::shared_ptr<KivoTextParameters> parameters) {
    _basicTextParameters = std::move(parameters);
  }
  bool Equals(const KivoTextTemplate& other) const {
    return _basicTextParameters->Equals(other._basicTextParameters.get());
  }
};

/// Sets a view's text on the text mesh beside it, and fits it into the view's rectangle.
struct KivoTextComponent {
  enum class TextFitMode { OverFlow, Wrap, Truncate, Resize };
  enum class VerticalTextFitMode { Truncate, Overflow };

  TextFitMode horizontalTextFitMode = TextFitMode::OverFlow;
  VerticalTextFitMode verticalTextFitMode = VerticalTextFitMode::Overflow;
  std::shared_ptr<KivoTextParameters> _textParameters = std::make_shared<KivoTextParameters>();

  /// Only the first call sets the owner.
  void Init(const Ref<KivoView>& owner);
  KivoTextParameters& GetTextParameters() { return *_textParameters; }
  void SetParameters(std::shared_ptr<KivoTextParameters> parameters) { _textParameters = std::move(parameters); }
  void SetFont(const Font& font) { _textParameters->font = font; }
  /// For scripts without blanks between words.
  static void SetShouldLineBreakOnCharacter(bool value) { _shouldLineBreakOnCharacter = value; }
  Ref<TextMesh> GetTextMesh();
  Ref<Renderer> GetTextMeshRenderer();
  void Update(KivoAnchor anchor, std::string_view text, const Ref<KivoView>& ownerView);

 private:
  void WrapOnWords(TextMesh& mesh);
  void WrapOnCharacters(TextMesh& mesh);
  void CutLines(TextMesh& mesh);
  void CutBottom(TextMesh& mesh);
  /// The mesh's width, the rectangle's and the mean width of a letter.
  bool Widths(TextMesh& mesh, float& text, float& room, float& letter);

  static inline bool _shouldLineBreakOnCharacter = false;
  Ref<TextMesh> _textMesh;
  Ref<Renderer> _textMeshRenderer;
  Ref<KivoView> _kivoView;
  bool _hasInitialized = false;
};

/// A view that shows a text, fitted anew every frame.
class KivoTextView : public KivoView {
 public:
  std::string text;
  KivoTextComponent _textComponent;
  Ref<KivoTextTemplate> _textTemplate;

  void SetText(std::string value);
  KivoTextComponent& GetTextComponent() { return _textComponent; }
  Ref<KivoTextTemplate> GetTextTemplate() const { return _textTemplate; }
  /// Takes effect when the view is next made.
  void SetTextTemplate(const Ref<KivoTextTemplate>& value) { _textTemplate = value; }
  void UpdateTextComponent() { _textComponent.Update(anchor, text, this); }
  void UpdateHierarchy() override;

 protected:
  void Awake() override;
  void Update() override;
};

/// A text field: a short tap opens the keyboard, and Return hands the text to whoever listens.
class KivoTextInputView : public KivoView, public IKivoResponder {
 public:
  static constexpr float TAP_TIME = 0.1f;

  Event<Ref<KivoTextInputView>> OnShowKeyboard;
  Event<Ref<KivoTextInputView>, const std::string&> OnSubmit;
  KivoTextComponent _textComponent;
  bool _multiLine = false;
  bool _autoCorrect = false;
  bool _secure = false;
  bool _alert = false;
  bool _wantsTouches = true;

  void ShowKeyboard();
  void Submit();
  bool IsEditing() const { return _isEditing; }
  KivoTextComponent& GetTextComponent() { return _textComponent; }
  void SetWantsTouches(bool wants) { _wantsTouches = wants; }
  void UpdateTextComponent();
  void UpdateHierarchy() override;

  int GetRespondsToTouchTypesMask() override { return static_cast<int>(TouchType::Tap); }
  bool WantsTouch(Vector3) override { return _wantsTouches; }
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch&) override {}
  void TouchCancelled(const KivoInternalTouch&) override {}
  bool IsDestroyed() override { return !IsAlive(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Until when a release of the touch that began last is a tap, which opens the keyboard.
  double _tapTime = -kInfinity;
  bool _isEditing = false;
};

}  // namespace kivo
