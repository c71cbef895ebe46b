/*
 * Reads SVG files and turns them into PNG bytes, at their own size or as a preview. Both ways
 * parse through ReadSvg and draw through Render, so a parse error and an impossible size alike
 * surface as a BakeError that names the file.
 */
#include "bake/art/svg_file.h"

#include "bake/art/png.h"
#include "bake/bake_error.h"
#include "bake/files.h"
#include "engine/vector/rasterizer.h"

namespace kivo::bake {

namespace {

constexpr float kPreviewWidth = 512;
constexpr int kMaxSide = 8192;

std::string Render(const std::filesystem::path& file, const svg::Document& document, Vector2 size, Color background) {
  const svg::Canvas canvas{size, document.view_box, background};
  // Checked before anything is drawn. A preview can fail here though its drawing is small: 10 by
  // 200 scales to 512 by 10240, which is over the limit.
  if (std::min(canvas.Width(), canvas.Height()) < 1 || std::max(canvas.Width(), canvas.Height()) > kMaxSide) {
    throw BakeError(file, fmt::format("a picture of {} by {} pixels cannot be made", size.x, size.y));
  }
  return EncodePng(canvas.Width(), canvas.Height(), svg::Rasterize(document.Assembled(), document.ramps, canvas));
}

}  // namespace

svg::Document ReadSvg(const std::filesystem::path& file, const svg::ParseOptions& options) {
  try {
    return svg::ParseSvg(ReadBytes(file), options);
  } catch (const svg::SvgError& error) {
    throw BakeError(file, error.line, error.what());
  }
}

std::string RenderPng(const std::filesystem::path& file) {
  const svg::Document document = ReadSvg(file);
  return Render(file, document, document.size, Color::Clear());
}

std::string RenderPreviewPng(const std::filesystem::path& file) {
  const svg::Document document = ReadSvg(file);
  return Render(file, document, {kPreviewWidth, kPreviewWidth * document.size.y / document.size.x}, Color::White());
}

}  // namespace kivo::bake
