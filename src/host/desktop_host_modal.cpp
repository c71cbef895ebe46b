#include <algorithm>

#include "engine/graphics/mesh.h"
#include "engine/graphics/overlay.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "host/desktop_host.h"

namespace kivo {

// The panel of a page or of the settings: the game dimmed behind it, a close button in its corner, and lines of text.
// While it shows it takes every touch, so nothing reaches the game.

namespace {

constexpr Color kDim(0, 0, 0, 0.6f);
constexpr Color kPanel(1, 1, 1, 1);
constexpr Color kCloseButton(0.85f, 0.3f, 0.3f, 1);
constexpr Color kRow(0.93f, 0.93f, 0.96f, 1);
constexpr Color kOn(0.35f, 0.7f, 0.4f, 1);
constexpr Color kOff(0.75f, 0.75f, 0.75f, 1);
constexpr Color kInk(0.15f, 0.15f, 0.2f, 1);
constexpr Color kLink(0.2f, 0.35f, 0.8f, 1);
constexpr float kPanelMargin = 0.08f;
constexpr float kCloseButtonSize = 64;
constexpr float kPadding = 24;
constexpr float kTextEm = 22;
constexpr float kRowHeight = 56;
constexpr float kRowGap = 8;

Rect PanelArea() {
  const Vector2 size = Screen::Size();
  return Rect(size.x * kPanelMargin, size.y * kPanelMargin, size.x * (1 - 2 * kPanelMargin),
              size.y * (1 - 2 * kPanelMargin));
}

Rect CloseButtonArea() {
  const Rect panel = PanelArea();
  return Rect(panel.XMax() - kCloseButtonSize, panel.YMax() - kCloseButtonSize, kCloseButtonSize, kCloseButtonSize);
}

/// The nth row of the list, from the top of the panel.
Rect RowArea(int n) {
  const Rect panel = PanelArea();
  const float top = panel.YMax() - kCloseButtonSize - kPadding - n * (kRowHeight + kRowGap);
  return Rect(panel.x + kPadding, top - kRowHeight, panel.width - 2 * kPadding, kRowHeight);
}

Rect SwitchArea(const Rect& row) {
  return Rect(row.XMax() - 2 * kRowHeight, row.y + 8, 2 * kRowHeight - 8, kRowHeight - 16);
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

/// Writes text with its top left corner at `topLeft`, wrapped to `width` pixels; returns its height.
float Write(OverlayPainter& painter, std::string_view text, Vector2 topLeft, float width, Color color,
            float em = kTextEm) {
  if (!FontsReadable()) return 0;
  TextStyle style;
  style.color = color;
  style.richText = false;
  const TextLayout layout = LayOutText(text, style, width / em);
  if (layout.glyphs.empty()) return 0;
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  GlyphAtlas::AddQuads(*mesh, layout, topLeft, em);
  painter.DrawMesh(*mesh, GlyphAtlas::GetTexture().Get());
  return layout.size.y * em;
}

std::string Label(const std::string& name) {
  std::string label = name;
  std::replace(label.begin(), label.end(), '_', ' ');
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

}  // namespace

void DesktopHost::ShowModal(bool shown) {
  modalDrawing_.reset();
  if (shown) {
    modalDrawing_ =
        std::make_unique<Overlay>(Overlay::kHost + 1, [this](OverlayPainter& painter) { DrawModal(painter); });
  }
  UpdateTouches();
}

// The tiles over the start screen: settings and for parents in the top left corner, the promotion in the top right.

namespace {

constexpr Vector2 kTileSize(150, 52);
constexpr float kTileMargin = 16;
constexpr Color kTile(1, 1, 1, 0.92f);

Rect TileArea(int slot) {
  const Vector2 screen = Screen::Size();
  const float top = screen.y - kTileMargin - kTileSize.y;
  if (slot == 2) return Rect(screen.x - kTileMargin - kTileSize.x, top, kTileSize.x, kTileSize.y);
  return Rect(kTileMargin + slot * (kTileSize.x + kTileMargin), top, kTileSize.x, kTileSize.y);
}

}  // namespace

void DesktopHost::UpdateTiles() {
  const bool any = tiles_.Enabled && (tiles_.Settings || tiles_.Grownups || tiles_.Promo);
  if (!any) {
    tileDrawing_.reset();
  } else if (!tileDrawing_) {
    tileDrawing_ = std::make_unique<Overlay>(Overlay::kHost, [this](OverlayPainter& painter) {
      const std::pair<bool, const char*> tiles[] = {
          {tiles_.Settings, "Settings"}, {tiles_.Grownups, "For parents"}, {tiles_.Promo, "More games"}};
      for (int slot = 0; slot < 3; ++slot) {
        if (!tiles[slot].first) continue;
        const Rect area = TileArea(slot);
        painter.Fill(area, kTile);
        Write(painter, tiles[slot].second, {area.x + kPadding / 2, area.YMax() - kPadding / 2}, area.width, kInk);
      }
    });
  }
  UpdateTouches();
}

void DesktopHost::UpdateTouches() {
  const bool tiles = tiles_.Enabled && (tiles_.Settings || tiles_.Grownups || tiles_.Promo);
  if (movie_ || page_ || settingsOpen_ || tiles) {
    Input::SetTouchClaimer([this](const Touch& touch) { return ClaimTouch(touch); });
  } else {
    Input::SetTouchClaimer(nullptr);
  }
}

bool DesktopHost::ClaimTouch(const Touch& touch) {
  if (movie_) {
    if (touch.Phase == TouchPhase::Began && MovieClosesOnTouch()) SkipMovie();
    return true;
  }
  if (page_ || settingsOpen_) return TouchModal(touch);
  if (!tiles_.Enabled) return false;
  const std::pair<bool, const char*> tiles[] = {
      {tiles_.Settings, "settings"}, {tiles_.Grownups, "parents"}, {tiles_.Promo, "promo"}};
  for (int slot = 0; slot < 3; ++slot) {
    if (!tiles[slot].first || !TileArea(slot).Contains(touch.Position)) continue;
    TapTile(tiles[slot].second);
    return true;
  }
  return false;
}

void DesktopHost::DrawModal(OverlayPainter& painter) const {
  const Vector2 screen = Screen::Size();
  const Rect panel = PanelArea();
  painter.Fill(Rect(0, 0, screen.x, screen.y), kDim);
  painter.Fill(panel, kPanel);
  const Rect close = CloseButtonArea();
  painter.Fill(close, kCloseButton);
  Write(painter, "X", {close.x + close.width / 2 - kTextEm / 3, close.YMax() - kTextEm / 2}, close.width, kPanel);
  const float width = panel.width - 2 * kPadding - kCloseButtonSize;
  const Vector2 corner(panel.x + kPadding, panel.YMax() - kPadding);

  if (page_) {
    painter.Clip(Rect(panel.x, panel.y + kPadding, panel.width, panel.height - 2 * kPadding));
    float y = corner.y + page_->Scroll;
    y -= Write(painter, page_->Url, {corner.x, y}, width, kLink) + kPadding;
    const std::string body = page_->Loading ? "..." : page_->Error.empty() ? page_->Text : page_->Error;
    y -= Write(painter, body, {corner.x, y}, width, kInk) + kPadding;
    for (const std::string& link : page_->Links) y -= Write(painter, link, {corner.x, y}, width, kLink);
    painter.Clip(std::nullopt);
    return;
  }
  if (!settingsOpen_) return;
  Write(painter, "Settings", corner, width, kInk, kTextEm * 1.4f);
  if (pendingAlert_) {
    Write(painter, Label(*pendingAlert_) + ": are you sure?", {corner.x, RowArea(0).YMax()}, width, kInk);
    painter.Fill(RowArea(1), kOn);
    Write(painter, "Yes", {RowArea(1).x + kPadding, RowArea(1).YMax() - kPadding / 2}, width, kPanel);
    painter.Fill(RowArea(2), kRow);
    Write(painter, "No", {RowArea(2).x + kPadding, RowArea(2).YMax() - kPadding / 2}, width, kInk);
    return;
  }
  for (int i = 0; i < settingsEntries_.Count(); ++i) {
    const SettingsEntry& entry = settingsEntries_[i];
    const Rect row = RowArea(i);
    if (row.y < panel.y) break;
    painter.Fill(row, kRow);
    Write(painter, Label(entry.Name), {row.x + kPadding, row.YMax() - kPadding / 2}, row.width / 2, kInk);
    if (entry.Type == 2) {
      Write(painter, entry.Text, {row.x + row.width / 2, row.YMax() - kPadding / 2}, row.width / 2, kInk);
    } else {
      painter.Fill(SwitchArea(row), entry.Toggle ? kOn : kOff);
    }
  }
}

bool DesktopHost::TouchModal(const Touch& touch) {
  if (touch.Phase != TouchPhase::Began) return true;
  if (CloseButtonArea().Contains(touch.Position)) {
    if (page_) ClosePage();
    if (settingsOpen_) CloseSettings();
    return true;
  }
  if (!settingsOpen_) return true;
  if (pendingAlert_) {
    if (RowArea(1).Contains(touch.Position)) ConfirmAlert(true);
    if (RowArea(2).Contains(touch.Position)) ConfirmAlert(false);
    return true;
  }
  for (int i = 0; i < settingsEntries_.Count(); ++i) {
    const SettingsEntry& entry = settingsEntries_[i];
    if (entry.Type == 2 || !RowArea(i).Contains(touch.Position)) continue;
    SetToggle(entry.Name, !entry.Toggle);
    break;
  }
  return true;
}

}  // namespace kivo
