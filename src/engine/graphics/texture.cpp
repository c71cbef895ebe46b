#include "engine/graphics/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/storage/files.h"

namespace kivo {
namespace {

GLint ToGl(TextureWrap wrap) {
  if (wrap == TextureWrap::Clamp) return GL_CLAMP_TO_EDGE;
  return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_MIRRORED_REPEAT;
}

void Upload(int level, const Image& image) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
}

/// Makes the texels of `smaller` in the area from those of the level above. Each pair along a row is averaged, then
/// the two rows, each rounded up: the software driver makes its own mipmaps so, and the picture stays the same.
void Shrink(const Image& larger, Image& smaller, int left, int bottom, int right, int top) {
  const auto mean = [](int a, int b) { return (a + b + 1) / 2; };
  for (int y = bottom; y < top; ++y) {
    const int below = std::min(2 * y, larger.Height - 1);
    const int above = std::min(2 * y + 1, larger.Height - 1);
    for (int x = left; x < right; ++x) {
      const int near = std::min(2 * x, larger.Width - 1);
      const int far = std::min(2 * x + 1, larger.Width - 1);
      const Color32 a = larger.At(near, below), b = larger.At(far, below);
      const Color32 c = larger.At(near, above), d = larger.At(far, above);
      const auto channel = [&](uint8_t Color32::* of) {
        return static_cast<uint8_t>(mean(mean(a.*of, b.*of), mean(c.*of, d.*of)));
      };
      smaller.At(x, y) =
          Color32(channel(&Color32::r), channel(&Color32::g), channel(&Color32::b), channel(&Color32::a));
    }
  }
}

/// Sends part of a picture, read from within the whole.
void UploadPart(int level, const Image& image, int left, int bottom, int right, int top) {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.Width);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, left);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, bottom);
  glTexSubImage2D(GL_TEXTURE_2D, level, left, bottom, right - left, top - bottom, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.Pixels.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

Ref<Asset> ReadTexture(const std::filesystem::path& file) { return Texture::FromFile(file); }

const AssetFormat kPng(typeid(Texture), ".png", &ReadTexture);
const AssetFormat kJpeg(typeid(Texture), ".jpg", &ReadTexture);

}  // namespace

REGISTER_ASSET(Texture, Asset, Wrap, Filter, Mipmaps, picture_);
REGISTER_ASSET(RenderTexture, Texture, width_, height_);

Ref<Texture> Texture::FromFile(const std::filesystem::path& file) {
  const Ref<Texture> texture = Decode(Files::Read(file).value_or(""));
  if (!texture) Raise("{} is not a picture", file.string());
  texture->SetName(file.stem().string());
  return texture;
}

void Texture::OnValidate() {
  if (picture_) EditImage() = std::exchange(picture_, nullptr)->GetImage();
}

void Texture::OnDestroy() {
  image_ = Image();
  smaller_.clear();
  name_.Release();
}

Ref<Texture> Texture::Decode(std::span<const uint8_t> file) {
  auto texture = MakeAsset<Texture>();
  return texture->LoadImage(file) ? texture : Ref<Texture>();
}

Ref<Texture> Texture::Decode(std::string_view file) {
  return Decode(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

const Ref<Texture>& Texture::White() {
  static const auto white = MakeAsset<Texture>(1, 1, Color::White());
  return white;
}

Image& Texture::EditImage() {
  changed_ = true;
  return image_;
}

Image& Texture::EditArea(int x, int y, int width, int height) {
  const Area area{std::max(x, 0), std::max(y, 0), std::min(x + width, image_.Width),
                  std::min(y + height, image_.Height)};
  if (changed_ || area.left >= area.right || area.bottom >= area.top) return image_;
  edited_ = edited_ ? Area{std::min(edited_->left, area.left), std::min(edited_->bottom, area.bottom),
                           std::max(edited_->right, area.right), std::max(edited_->top, area.top)}
                    : area;
  return image_;
}

std::span<const uint8_t> Texture::RawBytes() const {
  return {reinterpret_cast<const uint8_t*>(image_.Pixels.data()), image_.Pixels.size() * sizeof(Color32)};
}

void Texture::SetRawBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() != RawBytes().size()) {
    Raise("A texture of {}x{} takes {} bytes, not {}", image_.Width, image_.Height, RawBytes().size(), bytes.size());
  }
  if (!bytes.empty()) std::memmove(EditImage().Pixels.data(), bytes.data(), bytes.size());
}

bool Texture::LoadImage(std::span<const uint8_t> file) {
  std::optional<Image> image = Image::Decode(file);
  if (image) EditImage() = std::move(*image);
  return image.has_value();
}

void Texture::ReadPixels(RenderTexture& source) { EditImage() = source.Read(); }

void Texture::Bind() {
  BindPixels();
  const GLint filter = Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(Wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(Wrap));
}

void Texture::BindPixels() {
  changed_ |= !name_.Exists();
  glBindTexture(GL_TEXTURE_2D, name_.Get());
  // A picture halved for a low-end device has no texel for each one of the edited area.
  if (edited_ && Mipmaps && SizeLimit > 0) changed_ = true;
  if (changed_) {
    UploadAll();
  } else if (edited_) {
    UploadArea(*edited_);
  }
  changed_ = false;
  edited_.reset();
}

void Texture::UploadAll() {
  if (std::ssize(image_.Pixels) != int64_t{image_.Width} * image_.Height)
    Raise("The texture '{}' lacks pixels", Name());
  smaller_.clear();
  // Without smaller levels, this keeps the texture whole whichever filter it is given later.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (!Mipmaps) return Upload(0, image_);

  Image largest = image_;
  for (int halving = 0; halving < SizeLimit; ++halving) largest = largest.Halved();
  Upload(0, largest);
  smaller_.reserve(std::bit_width(static_cast<unsigned>(std::max(largest.Width, largest.Height))));
  // Made here rather than by the driver, which would redo all of them for every glyph added to a picture of glyphs,
  // and compiles shaders for it the first time.
  for (const Image* larger = &largest; larger->Width > 1 || larger->Height > 1; larger = &smaller_.back()) {
    Image smaller(std::max(larger->Width / 2, 1), std::max(larger->Height / 2, 1));
    Shrink(*larger, smaller, 0, 0, smaller.Width, smaller.Height);
    smaller_.push_back(std::move(smaller));
    Upload(static_cast<int>(smaller_.size()), smaller_.back());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<int>(smaller_.size()));
}

void Texture::UploadArea(Area area) {
  UploadPart(0, image_, area.left, area.bottom, area.right, area.top);
  const Image* larger = &image_;
  for (int level = 1; level <= std::ssize(smaller_); ++level) {
    Image& smaller = smaller_[level - 1];
    area = {area.left / 2, area.bottom / 2, std::min((area.right + 1) / 2, smaller.Width),
            std::min((area.top + 1) / 2, smaller.Height)};
    Shrink(*larger, smaller, area.left, area.bottom, area.right, area.top);
    UploadPart(level, smaller, area.left, area.bottom, area.right, area.top);
    larger = &smaller;
  }
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) { OnValidate(); }

void RenderTexture::OnValidate() {
  if (width_ <= 0 || height_ <= 0) Raise("A render texture cannot be {}x{}", width_, height_);
}

Image RenderTexture::Read() { return target_.Exists() ? target_.Read() : Image(width_, height_); }

void RenderTexture::BindPixels() {
  if (!target_.Exists()) return Texture::BindPixels();
  glBindTexture(GL_TEXTURE_2D, target_.ResolvedTexture());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

}  // namespace kivo
