#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/graphics/overlay.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "host/desktop_host.h"

namespace kivo {

// The host's views are drawn as the game draws its own panels: flat cream cards with round corners and a darker lower
// edge, a coral button that closes them, plum headings and ink words, in the player's language and direction. Every
// size is in proportion to the window, so a grown-up reads them as well at 1920x1200 as at 1280x720. While a page or
// the settings show they take every touch, so nothing reaches the game.

namespace {

constexpr Color kDim = Color::FromRgb(0x3b2f4a, 0.55f);
constexpr Color kCream = Color::FromRgb(0xfff6e5);
constexpr Color kCreamShade = Color::FromRgb(0xf1e0c5);
constexpr Color kWhite = Color::FromRgb(0xffffff);
constexpr Color kWhiteShade = Color::FromRgb(0xe4e6f0);
constexpr Color kCoral = Color::FromRgb(0xff7a66);
constexpr Color kTeal = Color::FromRgb(0x2fb5b0);
constexpr Color kTealShade = Color::FromRgb(0x1f9496);
constexpr Color kCoralShade = Color::FromRgb(0xe35d52);
constexpr Color kPink = Color::FromRgb(0xffb3c1);
constexpr Color kLeaf = Color::FromRgb(0x5cbf73);
constexpr Color kLeafShade = Color::FromRgb(0x3d9e63);
constexpr Color kSteel = Color::FromRgb(0xb8c2d6);
constexpr Color kSteelShade = Color::FromRgb(0x8f9bb8);
constexpr Color kPlum = Color::FromRgb(0x7d5bb5);
constexpr Color kInk = Color::FromRgb(0x3b2f4a);
constexpr Color kShadow = Color::FromRgb(0x3b2f4a, 0.12f);

// In pixels of a 1280x720 window; Unit() scales them to the window.
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
constexpr float kPanelMargin = 0.07f;
constexpr float kPanelWidest = 1040;
constexpr float kCorner = 30;
constexpr float kEdge = 6;
constexpr float kPadding = 32;
constexpr float kCloseButton = 60;
constexpr float kLinkButton = 64;
constexpr float kLinkButtonWidest = 480;
constexpr float kTitleEm = 36;
constexpr float kTextEm = 24;
constexpr float kSmallEm = 20;
constexpr float kRowHeight = 68;
constexpr float kRowGap = 12;
constexpr Vector2 kSwitch(128, 50);
constexpr Vector2 kAnswer(220, 64);
constexpr Vector2 kTile(190, 58);
constexpr float kTileMargin = 18;
constexpr float kDotSpacing = 34;
constexpr float kDot = 12;

constexpr int kTextType = 2;

/// One pixel of a 1280x720 window in this one's pixels: the smaller of the two proportions.
float Unit() {
  const Vector2 size = Screen::Size();
  return std::max(std::min(size.x / kReferenceWidth, size.y / kReferenceHeight), 0.25f);
}

std::string Text(std::string_view key, std::string_view fallback) {
  return DesktopHost::Game().Text ? DesktopHost::Game().Text(key, fallback) : std::string(fallback);
}

bool RightToLeft() { return DesktopHost::Game().RightToLeft && DesktopHost::Game().RightToLeft(); }

/// Left to right as it stands; right to left mirrored about the screen's middle.
Rect Mirrored(Rect area) {
  if (RightToLeft()) area.x = Screen::Size().x - area.XMax();
  return area;
}

/// A package without its fonts still shows the panels, without their words.
bool FontsReadable() {
  static const bool readable = [] {
    try {
      return Font().HasGlyph('A');
    } catch (const std::exception&) {
      return false;
    }
  }();
  return readable;
}

const Font& Regular() {
  static const Font font("Fonts/Regular");
  return font;
}
const Font& Bold() {
  static const Font font("Fonts/Bold");
  return font;
}
const Font& Display() {
  static const Font font("Fonts/Display");
  return font;
}

struct Words {
  const Font* font = &Regular();
  float em = kTextEm;
  Color color = kInk;
  /// Where a line starts: the reading side unless said otherwise.
  std::optional<TextAlignment> alignment;
};

TextLayout Lay(std::string_view text, const Words& words, float width) {
  TextStyle style;
  style.font = *words.font;
  style.color = words.color;
  style.richText = false;
  style.alignment = words.alignment.value_or(RightToLeft() ? TextAlignment::Right : TextAlignment::Left);
  return LayOutText(text, style, width / (words.em * Unit()));
}

/// Writes text in a column `width` wide whose top edge is at `top`, from `left`; returns its height.
float Write(OverlayPainter& painter, std::string_view text, float left, float top, float width, const Words& words) {
  if (!FontsReadable() || text.empty()) return 0;
  const float em = words.em * Unit();
  const TextLayout layout = Lay(text, words, width);
  if (layout.glyphs.empty()) return 0;
  // A layout is as wide as its longest line; it is placed in the column as its alignment says.
  const TextAlignment alignment = words.alignment.value_or(RightToLeft() ? TextAlignment::Right : TextAlignment::Left);
  const float spare = width - layout.size.x * em;
  const float shift = alignment == TextAlignment::Right ? spare : alignment == TextAlignment::Center ? spare / 2 : 0;
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  GlyphAtlas::AddQuads(*mesh, layout, {left + shift, top}, em);
  painter.DrawMesh(*mesh, GlyphAtlas::GetTexture().Get());
  return layout.size.y * em;
}

float HeightOf(std::string_view text, const Words& words, float width) {
  if (!FontsReadable() || text.empty()) return 0;
  return Lay(text, words, width).size.y * words.em * Unit();
}

/// Text centred on a point, on one line.
void WriteCentred(OverlayPainter& painter, std::string_view text, Vector2 centre, float width, const Words& words) {
  Words centred = words;
  centred.alignment = TextAlignment::Center;
  const float height = HeightOf(text, centred, width);
  Write(painter, text, centre.x - width / 2, centre.y + height / 2, width, centred);
}

/// A card as the game draws them: a soft shadow, its darker lower edge, the face.
void Card(OverlayPainter& painter, const Rect& area, float radius, Color face, Color shade) {
  const float u = Unit();
  painter.FillRounded(Rect(area.x + 2 * u, area.y - 6 * u, area.width - 4 * u, area.height), radius, kShadow);
  painter.FillRounded(Rect(area.x, area.y - kEdge * u, area.width, area.height), radius, shade);
  painter.FillRounded(area, radius, face);
}

Rect PanelArea() {
  const Vector2 size = Screen::Size();
  const float u = Unit();
  const float width = std::min(size.x * (1 - 2 * kPanelMargin), kPanelWidest * u);
  const float height = size.y * (1 - 2 * kPanelMargin);
  return Rect((size.x - width) / 2, (size.y - height) / 2 + kEdge * u / 2, width, height);
}

/// Where the words of a panel go: inside its padding, below its row of dots, clear of the close button.
Rect ContentArea() {
  const Rect panel = PanelArea();
  const float u = Unit();
  const float side = (kPadding + kCloseButton) * u;
  return Rect(panel.x + side, panel.y + kPadding * u, panel.width - 2 * side, panel.height - (2 * kPadding + 22) * u);
}

Rect CloseButtonArea() {
  const Rect panel = PanelArea();
  const float u = Unit();
  const float size = kCloseButton * u;
  return Mirrored(Rect(panel.XMax() - size - 18 * u, panel.YMax() - size - 18 * u, size, size));
}

/// A button that a finger can find a little outside its drawing too.
bool Hits(const Rect& area, Vector2 point) {
  const float slack = 8 * Unit();
  return Rect(area.x - slack, area.y - slack, area.width + 2 * slack, area.height + 2 * slack).Contains(point);
}

void DrawCloseButton(OverlayPainter& painter) {
  const Rect area = CloseButtonArea();
  const float u = Unit();
  const float r = area.width / 2;
  painter.FillRounded(Rect(area.x, area.y - 4 * u, area.width, area.height), r, kCoralShade);
  painter.FillRounded(area, r, kCoral);
  const Vector2 c = area.Center();
  const float arm = r * 0.38f;
  painter.Stroke(c + Vector2(-arm, -arm), c + Vector2(arm, arm), 8 * u, kWhite);
  painter.Stroke(c + Vector2(-arm, arm), c + Vector2(arm, -arm), 8 * u, kWhite);
  painter.FillRounded(Rect(area.x + r * 0.45f, area.YMax() - r * 0.55f, r * 0.3f, r * 0.22f), r,
                      kWhite.WithAlpha(0.45f));
}

/// The row of pink dots along a card's top, as on the game's gates.
void Dots(OverlayPainter& painter, const Rect& panel) {
  const float u = Unit();
  const int count = std::max(1, static_cast<int>((panel.width - 2 * kCorner * u) / (kDotSpacing * u)));
  const float spacing = (panel.width - 2 * kCorner * u) / static_cast<float>(count);
  const Rect close = CloseButtonArea();
  for (int i = 0; i <= count; ++i) {
    const float x = panel.x + kCorner * u + spacing * static_cast<float>(i);
    // None hides under the close button.
    if (x > close.x - kDot * u && x < close.XMax() + kDot * u) continue;
    painter.FillRounded(Rect::FromCenter({x, panel.YMax() - 16 * u}, {kDot * u, kDot * u}), kDot * u, kPink);
  }
}

/// The title's place at the top of the panel, and the top of what follows it.
float Title(OverlayPainter& painter, std::string_view title) {
  const Rect content = ContentArea();
  const Words words{&Display(), kTitleEm, kPlum, TextAlignment::Center};
  const float height = Write(painter, title, content.x, content.YMax(), content.width, words);
  return content.YMax() - std::max(height, kTitleEm * Unit()) - 20 * Unit();
}

float RowsTop() { return ContentArea().YMax() - (kTitleEm * 1.3f + 20) * Unit(); }

/// The nth row of the settings.
Rect RowArea(int n) {
  const Rect content = ContentArea();
  const float u = Unit();
  const float top = RowsTop() - static_cast<float>(n) * (kRowHeight + kRowGap) * u;
  return Rect(content.x, top - kRowHeight * u, content.width, kRowHeight * u);
}

Rect SwitchArea(const Rect& row) {
  const float u = Unit();
  const Vector2 size = kSwitch * u;
  Rect area(row.XMax() - size.x - 14 * u, row.y + (row.height - size.y) / 2, size.x, size.y);
  if (RightToLeft()) area.x = row.x + 14 * u;
  return area;
}

/// A switch with its state written in it: on is green with its knob on the far side, off grey with the knob near.
void Switch(OverlayPainter& painter, const Rect& area, bool on) {
  const float u = Unit();
  const float r = area.height / 2;
  painter.FillRounded(Rect(area.x, area.y - 3 * u, area.width, area.height), r, on ? kLeafShade : kSteelShade);
  painter.FillRounded(area, r, on ? kLeaf : kSteel);
  // The knob lies towards the end of reading when on.
  const bool knobRight = on != RightToLeft();
  const float knob = area.height - 10 * u;
  const float knobX = knobRight ? area.XMax() - 5 * u - knob : area.x + 5 * u;
  painter.FillRounded(Rect(knobX, area.y + 5 * u, knob, knob), knob / 2, kWhite);
  const Rect label = knobRight ? Rect(area.x, area.y, area.width - knob - 5 * u, area.height)
                               : Rect(area.x + knob + 5 * u, area.y, area.width - knob - 5 * u, area.height);
  WriteCentred(painter, on ? Text("SETTINGS_ON", "On") : Text("SETTINGS_OFF", "Off"), label.Center(), label.width,
               {&Bold(), kSmallEm, on ? kWhite : kInk});
}

/// The settings' names are their keys in small letters: music_enabled is SETTINGS_MUSIC_ENABLED.
std::string SettingKey(const std::string& name) {
  std::string key = "SETTINGS_" + name;
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

std::string SettingLabel(const std::string& name) {
  std::string label = name;
  std::ranges::replace(label, '_', ' ');
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return Text(SettingKey(name), label);
}

Rect AnswerArea(bool yes) {
  const Rect content = ContentArea();
  const float u = Unit();
  const Vector2 size = kAnswer * u;
  const float gap = 28 * u;
  // Below the question, in the lower half of the panel.
  const float y = content.y + content.height * 0.3f;
  // Yes comes first in reading order.
  const bool left = yes != RightToLeft();
  const float x = content.Center().x + (left ? -gap / 2 - size.x : gap / 2);
  return Rect(x, y, size.x, size.y);
}

void Answer(OverlayPainter& painter, bool yes) {
  const Rect area = AnswerArea(yes);
  const float r = area.height / 2;
  Card(painter, area, r, yes ? kLeaf : kWhite, yes ? kLeafShade : kWhiteShade);
  WriteCentred(painter, yes ? Text("COMMON_OK", "OK") : Text("COMMON_CANCEL", "Cancel"), area.Center(),
               area.width - 2 * r / 2, {&Bold(), kTextEm, yes ? kWhite : kInk});
}

// The tiles over the start screen: settings and for parents in the top corner of reading, the promotion in the other.

Rect TileArea(int slot) {
  const Vector2 screen = Screen::Size();
  const float u = Unit();
  const Vector2 size = kTile * u;
  const float margin = kTileMargin * u;
  const float top = screen.y - margin - size.y;
  if (slot == 2) return Mirrored(Rect(screen.x - margin - size.x, top, size.x, size.y));
  return Mirrored(Rect(margin + static_cast<float>(slot) * (size.x + margin), top, size.x, size.y));
}

constexpr const char* kTileNames[] = {"settings", "parents", "promo"};

std::string TileText(int slot) {
  if (slot == 0) return Text("SETTINGS_TITLE", "Settings");
  if (slot == 1) return Text("FOR_PARENTS", "For parents");
  return Text("MORE_GAMES", "More games");
}

}  // namespace

DesktopHost::GameSide& DesktopHost::Game() {
  [[clang::no_destroy]] static GameSide side;
  return side;
}

Rect DesktopHost::CloseButton() { return CloseButtonArea(); }
Rect DesktopHost::AlertAnswer(bool yes) { return AnswerArea(yes); }

void DesktopHost::ShowModal(bool shown) {
  modalDrawing_.reset();
  if (shown) {
    modalDrawing_ =
        std::make_unique<Overlay>(Overlay::kHost + 1, [this](OverlayPainter& painter) { DrawModal(painter); });
  }
  UpdateTouches();
}

List<std::string> DesktopHost::ShownTiles() const {
  List<std::string> shown;
  if (!tiles_.Enabled) return shown;
  const bool on[] = {tiles_.Settings, tiles_.Grownups, tiles_.Promo};
  for (int slot = 0; slot < 3; ++slot) {
    const bool covered = slot < 2 && Game().ShowsOwnButton && Game().ShowsOwnButton(kTileNames[slot]);
    if (on[slot] && !covered) shown.Add(kTileNames[slot]);
  }
  return shown;
}

void DesktopHost::UpdateTiles() {
  const bool any = tiles_.Enabled && (tiles_.Settings || tiles_.Grownups || tiles_.Promo);
  if (!any) {
    tileDrawing_.reset();
  } else if (!tileDrawing_) {
    // Where the scene shows buttons of its own for every tile, the tiles draw nothing over its pictures.
    tileDrawing_ = std::make_unique<Overlay>(
        Overlay::kHost, [this](OverlayPainter& painter) { DrawTiles(painter); },
        [this] { return !ShownTiles().empty(); });
  }
  UpdateTouches();
}

void DesktopHost::DrawTiles(OverlayPainter& painter) const {
  const List<std::string> shown = ShownTiles();
  for (int slot = 0; slot < 3; ++slot) {
    if (!shown.Contains(kTileNames[slot])) continue;
    const Rect area = TileArea(slot);
    Card(painter, area, area.height / 2, kCream, kCreamShade);
    WriteCentred(painter, TileText(slot), area.Center(), area.width - area.height / 2, {&Bold(), kSmallEm, kInk});
  }
}

void DesktopHost::UpdateTouches() {
  const bool tiles = tiles_.Enabled && (tiles_.Settings || tiles_.Grownups || tiles_.Promo);
  if (movie_ || page_ || settingsOpen_ || tiles) {
    Input::SetOverlayTouchClaimer([this](const Touch& touch) { return ClaimTouch(touch); });
  } else {
    Input::SetOverlayTouchClaimer(nullptr);
  }
}

bool DesktopHost::ClaimTouch(const Touch& touch) {
  if (movie_) {
    if (touch.Phase == TouchPhase::Began && MovieClosesOnTouch()) SkipMovie();
    return true;
  }
  if (page_ || settingsOpen_) return TouchModal(touch);
  const List<std::string> shown = ShownTiles();
  for (int slot = 0; slot < 3; ++slot) {
    if (!shown.Contains(kTileNames[slot]) || !TileArea(slot).Contains(touch.Position)) continue;
    TapTile(kTileNames[slot]);
    return true;
  }
  return false;
}

List<Rect> DesktopHost::LayOutPage(OverlayPainter* painter) const {
  List<Rect> links;
  if (!page_) return links;
  const Rect panel = PanelArea();
  const Rect content = ContentArea();
  const float u = Unit();
  // Measures only, without a painter: a touch finds the links where the picture shows them.
  const auto write = [&](std::string_view text, float left, float top, float width, const Words& words) {
    return painter ? Write(*painter, text, left, top, width, words) : HeightOf(text, words, width);
  };
  // The page's first heading is the panel's title; the rest scrolls below it.
  size_t first = 0;
  std::string title = Text("FOR_PARENTS", "For parents");
  if (!page_->Blocks.empty() && page_->Blocks[0].Heading == 1) title = page_->Blocks[first++].Text;
  const Words titleWords{&Display(), kTitleEm, kPlum, TextAlignment::Center};
  const float titleHeight = write(title, content.x, content.YMax(), content.width, titleWords);
  const float top = content.YMax() - std::max(titleHeight, kTitleEm * u) - 20 * u;
  if (painter) painter->Clip(Rect(panel.x, panel.y + kPadding * u / 2, panel.width, top - panel.y - kPadding * u / 2));
  float y = top + page_->Scroll;
  const auto paragraph = [&](std::string_view text, const Words& words, float indent) {
    const float left = RightToLeft() ? content.x : content.x + indent;
    y -= write(text, left, y, content.width - indent, words) + 10 * u;
  };
  if (page_->Loading) paragraph(Text("PAGE_LOADING", "Loading…"), {}, 0);
  if (!page_->Loading && !page_->Error.empty()) paragraph(Text(page_->Error, page_->Error), {}, 0);
  for (size_t i = first; i < static_cast<size_t>(page_->Blocks.Count()); ++i) {
    const PageBlock& block = page_->Blocks[i];
    if (block.Heading > 0) {
      y -= 14 * u;
      paragraph(block.Text, {&Bold(), kTextEm * 1.15f, kPlum}, 0);
    } else if (block.Bullet) {
      const float dot = 9 * u;
      const float x = RightToLeft() ? content.XMax() - dot : content.x + 6 * u;
      if (painter) painter->FillRounded(Rect(x, y - kTextEm * u * 0.72f, dot, dot), dot, kCoral);
      paragraph(block.Text, {}, 28 * u);
    } else {
      paragraph(block.Text, {}, 0);
    }
  }
  // A page without blocks of its own shows its words as they are.
  if (page_->Blocks.empty() && !page_->Loading && page_->Error.empty()) paragraph(page_->Text, {}, 0);
  // Its links as buttons below it.
  for (const WebPage::Link& link : page_->LinkButtons) {
    const float height = kLinkButton * u;
    const float width = std::min(content.width, kLinkButtonWidest * u);
    y -= 8 * u;
    const Rect area = Mirrored(Rect(content.x, y - height, width, height));
    if (painter) {
      Card(*painter, area, height / 2, kTeal, kTealShade);
      WriteCentred(*painter, link.Text, area.Center(), area.width - 24 * u, {&Bold(), kTextEm, kWhite});
    }
    links.Add(area);
    y -= height + 10 * u;
  }
  if (painter) painter->Clip(std::nullopt);
  return links;
}

void DesktopHost::DrawModal(OverlayPainter& painter) const {
  const Vector2 screen = Screen::Size();
  const Rect panel = PanelArea();
  const float u = Unit();
  painter.Fill(Rect(0, 0, screen.x, screen.y), kDim);
  Card(painter, panel, kCorner * u, kCream, kCreamShade);
  Dots(painter, panel);
  DrawCloseButton(painter);
  const Rect content = ContentArea();

  if (page_) {
    LayOutPage(&painter);
    return;
  }
  if (!settingsOpen_) return;
  if (pendingAlert_) {
    const float top = Title(painter, SettingLabel(*pendingAlert_));
    const std::string question = Text(SettingKey(*pendingAlert_) + "_ALERT", "Are you sure?");
    Write(painter, question, content.x, top - 10 * u, content.width, {&Bold(), kTextEm, kInk, TextAlignment::Center});
    Answer(painter, true);
    Answer(painter, false);
    return;
  }
  Title(painter, Text("SETTINGS_TITLE", "Settings"));
  for (int i = 0; i < settingsEntries_.Count(); ++i) {
    const SettingsEntry& entry = settingsEntries_[i];
    const Rect row = RowArea(i);
    if (row.y < panel.y) break;
    painter.FillRounded(row, 18 * u, kWhite);
    const float inset = 22 * u;
    const float label_width = row.width - 2 * inset - kSwitch.x * u - 14 * u;
    const float label_left = RightToLeft() ? row.XMax() - inset - label_width : row.x + inset;
    const Words words{&Bold(), kTextEm, kInk};
    const float height = HeightOf(SettingLabel(entry.Name), words, label_width);
    Write(painter, SettingLabel(entry.Name), label_left, row.Center().y + height / 2, label_width, words);
    if (entry.Type == kTextType) {
      const Rect value = SwitchArea(row);
      WriteCentred(painter, entry.Text, value.Center(), value.width, {&Regular(), kTextEm, kInk});
    } else {
      Switch(painter, SwitchArea(row), entry.Toggle);
    }
  }
}

bool DesktopHost::TouchModal(const Touch& touch) {
  if (touch.Phase != TouchPhase::Began) return true;
  if (Hits(CloseButtonArea(), touch.Position)) {
    if (page_) ClosePage();
    if (settingsOpen_) CloseSettings();
    return true;
  }
  if (page_) {
    const List<Rect> links = LayOutPage(nullptr);
    for (int i = 0; i < links.Count(); ++i) {
      if (!Hits(links[i], touch.Position)) continue;
      FollowLink(i);
      return true;
    }
  }
  if (!settingsOpen_) return true;
  if (pendingAlert_) {
    if (Hits(AnswerArea(true), touch.Position)) ConfirmAlert(true);
    if (Hits(AnswerArea(false), touch.Position)) ConfirmAlert(false);
    return true;
  }
  for (int i = 0; i < settingsEntries_.Count(); ++i) {
    const SettingsEntry& entry = settingsEntries_[i];
    if (entry.Type == kTextType || !RowArea(i).Contains(touch.Position)) continue;
    SetToggle(entry.Name, !entry.Toggle);
    break;
  }
  return true;
}

}  // namespace kivo
