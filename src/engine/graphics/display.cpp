#include "engine/graphics/display.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/gl/render_target.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"

namespace kivo {
namespace {

using PixelSize = std::pair<int, int>;

gl::RenderTarget screen;
std::optional<PixelSize> window_size;

const PhaseHook kDraw(Phase::Draw, [] { Display::Draw(Application::IsDrawing()); });

}  // namespace

Image Display::Screenshot() {
  const std::optional<PixelSize> kept = std::exchange(window_size, std::nullopt);
  Draw(true);
  window_size = kept;
  Image picture = screen.Read();
  for (Color32& pixel : picture.Pixels) pixel.a = 255;
  return picture;
}

void Display::SetPixelSize(int width, int height) { window_size = {width, height}; }

void Display::Present(int x, int y) { screen.CopyToWindow(x, y); }

void Display::Resolve() {
  if (screen.Exists()) screen.ResolvedTexture();
}

void Display::BindScreen() {
  const auto [width, height] = window_size.value_or(PixelSize(Screen::Width(), Screen::Height()));
  screen.Bind(width, height);
}

void Display::Draw(bool paint) {
  static const int kTime = Shader::PropertyToId("_Time");
  Shader::Globals().SetFloat(kTime, Time::SinceSceneLoad());

  // A picture drawn from inside a draw callback takes a list of its own.
  static List<Ref<Camera>> kept;
  static bool drawing = false;
  List<Ref<Camera>> nested;
  List<Ref<Camera>>& cameras = drawing ? nested : kept;
  const bool outermost = !std::exchange(drawing, true);
  Camera::All(cameras);
  const auto clears_screen = [](const Ref<Camera>& camera) {
    return !camera->TargetTexture && camera->Clear == CameraClear::SolidColor;
  };
  if (paint && std::ranges::none_of(cameras, clears_screen)) {
    BindScreen();
    gl::Painter::Clear(Color::Black());
  }
  for (const Ref<Camera>& camera : cameras) {
    if (camera && camera->IsActiveAndEnabled()) camera->Draw(paint);
  }
  cameras.clear();
  if (outermost) drawing = false;
  if (!paint) return;
  BindScreen();
  Overlay::DrawAll(static_cast<float>(screen.Height()) / Screen::Height());
}

}  // namespace kivo
