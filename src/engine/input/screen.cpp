/*
 * Keeps the logical screen's size apart from the window's and maps window positions onto it. A
 * requested size waits in `requested` until ApplyRequestedSize makes it current. Letterbox and
 * FromWindow work with the current size.
 */
#include "engine/input/screen.h"

namespace kivo {
namespace {

struct PixelSize {
  int width = 1280;
  int height = 720;
};

PixelSize size;
PixelSize requested;
float dots_per_inch = 160;
Vector2 low_insets;
Vector2 high_insets;

}  // namespace

int Screen::Width() { return size.width; }
int Screen::Height() { return size.height; }
float Screen::Dpi() { return dots_per_inch; }
Rect Screen::SafeArea() { return Rect::FromMinMax(low_insets, Size() - high_insets); }

void Screen::SetSize(int width, int height) {
  RequestSize(width, height);
  ApplyRequestedSize();
}

void Screen::RequestSize(int width, int height) {
  // A minimised window may report no size at all.
  if (width <= 0 || height <= 0) return;
  // At most one side is cut: 3000 by 1000 becomes 2170 by 1000, and 1000 by 1000 becomes 1000 by
  // 750.
  requested = {Min(width, RoundToInt(height * kMaxAspect)), Min(height, RoundToInt(width / kMinAspect))};
}

void Screen::ApplyRequestedSize() { size = requested; }
void Screen::SetDpi(float dpi) { dots_per_inch = dpi; }

void Screen::SetSafeInsets(float left, float bottom, float right, float top) {
  low_insets = {left, bottom};
  high_insets = {right, top};
}

Rect Screen::Letterbox(Vector2 window_size) {
  return Rect::FromCenter(window_size / 2, Size() * Min(window_size.x / Size().x, window_size.y / Size().y));
}

// With a 1280 by 720 screen in a 1600 by 1200 window, (800, 600) gives (640, 360). Positions on
// the bars fall outside the screen.
Vector2 Screen::FromWindow(Vector2 position, Vector2 window_size) {
  const Rect shown = Letterbox(window_size);
  if (shown.width <= 0) return {};
  return (Vector2(position.x, window_size.y - position.y) - shown.Min()) * (Size().x / shown.width);
}

}  // namespace kivo
