/*
 * Sets strings on a view's text mesh and fits them into its rectangle. Settings come from a
 * template, chosen by language when a view awakes, or from the component's own parameters. A pass
 * copies the string and settings to the mesh, fits the width by shrinking, wrapping or cutting,
 * then may cut the height. Wrapping and cutting work on decoded code points, so a UTF-8 character
 * is not split. The display view refits from its own stored string, while the input field keeps
 * its text in the mesh and edits it there.
 */
#include "uikit/toolkit/kivo_text.h"

#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/input/input.h"
#include "engine/text/text_mesh.h"
#include "engine/text/utf8.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(KivoTextParameters, characterSize, lineSpacing, alignment, tabSize, fontSize, fontStyle, richText, font,
                color);
REGISTER_STRUCT(KivoOverridableInt, hasOverride, value);
REGISTER_STRUCT(KivoLocalizedTextTemplate, language, fontSize);
REGISTER_ASSET(KivoTextTemplate, Asset, _basicTextParameters, _localizedTextTemplates);
REGISTER_STRUCT(KivoTextComponent, horizontalTextFitMode, verticalTextFitMode, _textParameters);
REGISTER_COMPONENT(KivoTextView, KivoView, text, _textComponent, _textTemplate);
REGISTER_COMPONENT(KivoTextInputView, KivoView, _textComponent, _multiLine, _autoCorrect, _secure, _alert,
                   _wantsTouches);
REGISTER_STATE(KivoTextInputView, _isEditing);

namespace {

// Copies each line, because callers pass a temporary decoded string that is gone once the
// statement ends.
List<std::u32string> LinesOf(std::u32string_view text) {
  List<std::u32string> lines;
  for (const std::u32string_view line : SplitLines(text)) lines.Add(std::u32string(line));
  return lines;
}

std::u32string JoinLines(const List<std::u32string>& lines) {
  std::u32string out;
  for (int i = 0; i < lines.Count(); ++i) out += (i ? U"\n" : U"") + lines[i];
  return out;
}

using P = KivoTextParameters;

// How large the text is set, as the mesh and as the parameters name it.
constexpr std::tuple kSize{std::pair{&TextMesh::CharacterSize, &P::characterSize},
                           std::pair{&TextMesh::FontSize, &P::fontSize}};

// How it is set, as the mesh's style and the parameters name it alike.
constexpr auto kStyle =
    SAME_NAMED_FIELDS(TextStyle, P, lineSpacing, alignment, tabSize, fontStyle, richText, font, color);

}  // namespace

// Copying the other set and evening out the one ignored field leaves the rest to the defaulted
// comparison, so a field added to the struct counts without a change here.
bool KivoTextParameters::Equals(const KivoTextParameters* other) const {
  if (!other) return false;
  KivoTextParameters alike = *other;
  alike.fontStyle = fontStyle;
  return *this == alike;
}

// The first match wins, so a longer code such as "zh-Hant" must stand before "zh" in the list. The
// pointer leads into the list and holds only while the list is unchanged.
const KivoLocalizedTextTemplate* KivoTextTemplate::FindOverrideForLanguage(std::string_view language) const {
  for (const KivoLocalizedTextTemplate& entry : _localizedTextTemplates) {
    if (language.starts_with(entry.language)) return &entry;
  }
  return nullptr;
}

// The clone keeps an entry's size out of the settings that other views share. Without a matching
// entry the caller holds the template's own object, and a change made through it shows wherever
// that object is used.
std::shared_ptr<KivoTextParameters> KivoTextTemplate::GetParametersForLanguage(std::string_view language) const {
  const KivoLocalizedTextTemplate* entry = FindOverrideForLanguage(language);
  if (!entry) return _basicTextParameters;
  std::shared_ptr<KivoTextParameters> parameters = _basicTextParameters->Clone();
  if (entry->fontSize.hasOverride) parameters->fontSize = entry->fontSize.value;
  return parameters;
}

void KivoTextComponent::Init(const Ref<KivoView>& owner) {
  if (std::exchange(_hasInitialized, true)) return;
  _kivoView = owner;
}

// A mesh that isn't found is looked for again on the next call, so one added later is picked up.
Ref<TextMesh> KivoTextComponent::GetTextMesh() {
  if (!_textMesh && _kivoView) _textMesh = _kivoView->GetComponent<TextMesh>();
  return _textMesh;
}

Ref<Renderer> KivoTextComponent::GetTextMeshRenderer() {
  if (!_textMeshRenderer && _kivoView) _textMeshRenderer = _kivoView->GetComponent<TextMesh>();
  return _textMeshRenderer;
}

void KivoTextComponent::Update(KivoAnchor anchor, std::string_view text, const Ref<KivoView>& ownerView) {
  // The cached components belong to the old owner and must go before the lookup below, or the text
  // would land on that owner's mesh.
  if (_kivoView != ownerView) _textMesh = nullptr, _textMeshRenderer = nullptr;
  _kivoView = ownerView;
  const Ref<TextMesh> mesh = GetTextMesh();
  if (!mesh) return;
  const KivoTextParameters& p = *_textParameters;
  mesh->Anchor = static_cast<TextAnchor>(anchor);
  mesh->Text = text;
  CopyInto(*mesh, p, kSize);
  CopyInto(mesh->Style, p, kStyle);
  // The cast turns a negative value into a huge one, so this one test covers both ends of the four
  // modes.
  if (static_cast<unsigned>(horizontalTextFitMode) > 3) throw std::out_of_range("horizontalTextFitMode");
  const float size = p.characterSize * static_cast<float>(p.fontSize) / 10;
  const Vector2 room = ownerView->rect ? ownerView->rect->GetLocalSize() : Vector2::Zero();
  switch (horizontalTextFitMode) {
    case TextFitMode::OverFlow: break;
    case TextFitMode::Truncate: CutLines(*mesh); break;
    case TextFitMode::Resize: {
      if (!KivoUIManager::localeService) break;
      const Vector2 needs = KivoUIManager::localeService->CalculateTextDimensions(text, mesh->Style.font, size);
      // The tighter side decides, and the cap of 1 means text is never enlarged. With font size
      // 30, room 100 by 50 and needs 160 by 50, the scale is 0.625, and 18.75 is floored to 18.
      const float scale = Min(Min(room.x / needs.x, room.y / needs.y), 1.0f);
      // A size of 0 would mean the font's own, large size: a text squeezed that far keeps the smallest one.
      mesh->FontSize = Max(static_cast<int>(std::floor(scale * static_cast<float>(p.fontSize))), Min(p.fontSize, 1));
      break;
    }
    case TextFitMode::Wrap:
      if (KivoUIManager::localeService)
        mesh->Text = KivoUIManager::localeService->GetStringConstrainedToWidth(text, p.font, size, room.x);
      else if (_shouldLineBreakOnCharacter)
        WrapOnCharacters(*mesh);
      else
        WrapOnWords(*mesh);
      break;
  }
  // Runs last so that line breaks added by wrapping are counted too.
  if (verticalTextFitMode == VerticalTextFitMode::Truncate) CutBottom(*mesh);
}

// False means there is nothing to fit: the text is narrower than the room, or it has no letters to
// measure. On true, the letter width is above 0, so callers may divide by it. A width of 200 with
// a longest line of 20 gives 10.
bool KivoTextComponent::Widths(TextMesh& mesh, float& text, float& room, float& letter) {
  text = mesh.GetBounds().size.x;
  room = _kivoView->rect ? _kivoView->rect->GetWorldWidth() : 0;
  if (text < room) return false;
  size_t longest = 0;
  for (const std::u32string& line : LinesOf(DecodeUtf8(mesh.Text))) longest = std::max(longest, line.size());
  letter = longest ? text / static_cast<float>(longest) : 0;
  return letter > 0;
}

// Fills lines greedily by estimated width; a word wider than the room stays whole. With room 100
// and letters of 10, "hello big world" leaves 40 after "hello" and 0 after "big", so "world" moves
// down.
void KivoTextComponent::WrapOnWords(TextMesh& mesh) {
  float text = 0, room = 0, letter = 0;
  if (!Widths(mesh, text, room, letter)) return;
  std::u32string out = DecodeUtf8(mesh.Text);
  float left = room;
  int k = 0;
  for (size_t at = 0; at < out.size();) {
    if (out[at] == U' ' || out[at] == U'\n') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < out.size() && out[end] != U' ' && out[end] != U'\n') ++end;
    const float word = letter * static_cast<float>(end - at);
    // The break replaces the blank right before the word, wherever the word really is.
    if (left < letter + word && k > 0 && out[at - 1] == U' ') {
      // Swapping one character for another keeps the length, so the indexes stay valid.
      out[at - 1] = U'\n';
      left = room - word;
    } else {
      left -= letter + word;
    }
    ++k;
    at = end;
  }
  mesh.Text = EncodeUtf8(out);
}

// Charges two mean widths per character: with room 100 and letters of 10, a first line takes five
// before a break is inserted.
void KivoTextComponent::WrapOnCharacters(TextMesh& mesh) {
  float text = 0, room = 0, letter = 0;
  if (!Widths(mesh, text, room, letter)) return;
  std::u32string out = DecodeUtf8(mesh.Text);
  const size_t count = static_cast<size_t>(std::ranges::count_if(out, [](char32_t c) { return c != U'\n'; }));
  float left = room;
  for (size_t i = 0; i < count && i < out.size(); ++i) {
    if (left < 2 * letter && i > 0 && out[i] != U'\n') {
      out.insert(out.begin() + static_cast<long>(i), U'\n');
      left = room - letter;
    } else {
      left -= 2 * letter;
    }
  }
  mesh.Text = EncodeUtf8(out);
}

void KivoTextComponent::CutLines(TextMesh& mesh) {
  float text = 0, room = 0, letter = 0;
  if (!Widths(mesh, text, room, letter)) return;
  // Rounds down: room 95 with letters of 10 keeps 9 per line. Shorter lines pass through whole.
  const auto keep = static_cast<size_t>(std::floor(room / letter));
  List<std::u32string> lines = LinesOf(DecodeUtf8(mesh.Text));
  for (std::u32string& line : lines) line = line.substr(0, keep);
  mesh.Text = EncodeUtf8(JoinLines(lines));
}

void KivoTextComponent::CutBottom(TextMesh& mesh) {
  const float height = mesh.GetBounds().size.y;
  const float room = _kivoView->rect ? _kivoView->rect->GetWorldHeight() : 0;
  if (height < room) return;
  const List<std::u32string> lines = LinesOf(DecodeUtf8(mesh.Text));
  const float line = height / static_cast<float>(lines.Count());
  const int keep = Max(static_cast<int>(std::floor(room / line)), 1);
  std::u32string out;
  for (int i = 0; i < keep && i < lines.Count(); ++i) out += lines[i] + (i + 1 < lines.Count() ? U"\n" : U"");
  mesh.Text = EncodeUtf8(out);
}

void KivoTextView::Awake() {
  KivoView::Awake();
  _textComponent.Init(this);
  // The language is read only here, so a later change of language doesn't reach this view. Without
  // a template or locale service the component keeps its own parameters.
  if (_textTemplate && KivoUIManager::localeService)
    _textComponent.SetParameters(_textTemplate->GetParametersForLanguage(KivoUIManager::localeService->GetLanguage()));
}

void KivoTextView::Update() {
  KivoView::Update();
  UpdateTextComponent();
}

// Refits at once instead of waiting for the next frame. The full string stays in the view, so text
// cut for a small rectangle returns when it grows.
void KivoTextView::SetText(std::string value) {
  text = std::move(value);
  UpdateTextComponent();
}

void KivoTextView::UpdateHierarchy() {
  KivoView::UpdateHierarchy();
  UpdateTextComponent();
}

void KivoTextInputView::Start() {
  KivoView::Start();
  _textComponent.Init(this);
}

void KivoTextInputView::ShowKeyboard() {
  OnShowKeyboard(this);
  _isEditing = true;
  // No on-screen keyboard on this platform: the keys of the keyboard type into the field.
}

// Listeners run while the field still counts as editing, and get an empty string if there is no
// mesh.
void KivoTextInputView::Submit() {
  const Ref<TextMesh> mesh = _textComponent.GetTextMesh();
  OnSubmit(this, mesh ? mesh->Text : std::string());
  _isEditing = false;
}

void KivoTextInputView::UpdateTextComponent() {
  const Ref<TextMesh> mesh = _textComponent.GetTextMesh();
  // Hierarchy updates may come before Start, so the owner is set here and the next pass can find
  // the mesh.
  if (!mesh) return _textComponent.Init(this);
  // Must be a copy: the component overwrites the mesh's text and may read its argument again
  // afterwards.
  const std::string text = mesh->Text;
  _textComponent.Update(anchor, text, this);
}

void KivoTextInputView::UpdateHierarchy() {
  KivoView::UpdateHierarchy();
  UpdateTextComponent();
}

// A touch that begins at 10.0 seconds sets a deadline of 10.1 for its release.
void KivoTextInputView::TouchBegan(const KivoInternalTouch&) { _tapTime = Time::PreciseNow() + TAP_TIME; }

void KivoTextInputView::TouchEnded(const KivoInternalTouch&) {
  if (TouchInputParser::IsTapUntil(_tapTime)) ShowKeyboard();
}

void KivoTextInputView::Update() {
  KivoView::Update();
  UpdateTextComponent();
  if (!_isEditing) return;
  const Ref<TextMesh> mesh = _textComponent.GetTextMesh();
  if (!mesh) return;
  std::u32string text = DecodeUtf8(mesh->Text);
  for (const char32_t typed : DecodeUtf8(Input::TypedText())) {
    // Drops control characters, tabs included; a line break is kept only in a multi-line field.
    if (typed >= U' ' || (typed == U'\n' && _multiLine)) text += typed;
  }
  // The typed text holds no backspace of its own, so only the letter before it goes.
  if (Input::KeyWentDown(Key::Backspace) && !text.empty()) text.pop_back();
  // Must come before Submit, which reads the mesh, or this frame's letters would be missing from
  // what listeners get.
  mesh->Text = EncodeUtf8(text);
  if (Input::KeyWentDown(Key::Enter)) Submit();
}

}  // namespace kivo
