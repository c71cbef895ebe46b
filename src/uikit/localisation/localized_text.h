#pragma once

#include "uikit/toolkit/kivo_text.h"

namespace kivo {

class TextMesh;

/// Puts the text of a key into a text in the world when it starts.
class LocalizeTextMesh : public Component {
 public:
  /// Lines are broken at this fixed width whenever `wrapWidth` is above 0.
  static constexpr float kWrapWidth = 700;

  std::string localizationKey;
  Ref<TextMesh> textMesh;
  /// Only a switch: above 0 the text is broken into lines.
  float wrapWidth = 0;

 protected:
  void Start() override;
};

/// Puts the text of a key into a text view when it starts.
class LocalizeTextView : public Component {
 public:
  std::string localizationKey;
  Ref<KivoTextView> textView;

 protected:
  void Start() override;
};

/// Puts the text of a key, in capitals or small letters if asked, into a label of the interface layer.
class LocalizeUIText : public Component {
 public:
  enum class CaseModifier { Normal, ToUpper, ToLower };

  std::string localizationKey;
  CaseModifier caseModifier = CaseModifier::Normal;
  Ref<TextMesh> textView;

 protected:
  void OnValidate() override;
  void Start() override;
};

/// Puts a text into the case that a modifier asks for.
class CaseModifierExtensions {
 public:
  /// Raises for a value that is no modifier.
  static std::string Apply(LocalizeUIText::CaseModifier modifier, std::string_view text);
};

/// A text view whose text is a key, shown in the player's language.
class LocalizedTextView : public KivoTextView {
 protected:
  void Start() override;
};

}  // namespace kivo
