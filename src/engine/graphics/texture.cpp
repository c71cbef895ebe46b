/*
 * Keeps a picture's pixels in memory and hands them to GL when the texture is bound after a
 * change. Edits of the pixels go through `EditImage`, which sets `changed_`; `BindPixels` uploads
 * and clears it. `stamp_` tells one state of the pixels from another: it decides whether the
 * opaque parts are worked out again, and links the recorded changes into a chain. A render texture
 * binds its target's picture instead once that target exists.
 */
#include "engine/graphics/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/storage/files.h"

namespace kivo {
namespace {

GLint ToGl(TextureWrap wrap) {
  if (wrap == TextureWrap::Clamp) return GL_CLAMP_TO_EDGE;
  return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_MIRRORED_REPEAT;
}

void Upload(const Image& image, int halvings) {
  if (halvings > 0) return Upload(image.Halved(), halvings - 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels.data());
}

Ref<Asset> ReadTexture(const std::filesystem::path& file) { return Texture::FromFile(file); }

// Both extensions lead to one reader, as decoding is given the file's bytes and not its name.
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
  // `picture_` is emptied as its image is taken over, so a later validation does not put the old
  // pixels back over edits made since.
  if (picture_) EditImage() = std::exchange(picture_, nullptr)->GetImage();
}

void Texture::OnDestroy() {
  image_ = Image();
  name_.Release();
}

Ref<Texture> Texture::Decode(std::span<const uint8_t> file) {
  auto texture = MakeAsset<Texture>();
  return texture->LoadImage(file) ? texture : Ref<Texture>();
}

Ref<Texture> Texture::Decode(std::string_view file) {
  return Decode(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

// One texture shared by all callers, made at the first call.
const Ref<Texture>& Texture::White() {
  static const auto white = MakeAsset<Texture>(1, 1, Color::White());
  return white;
}

const std::vector<PixelBox>& Texture::OpaqueParts() const {
  // Clear columns that part two boxes, at least: fewer cost another draw for little.
  constexpr int kLeastGap = 8;
  if (std::exchange(opaque_stamp_, stamp_) == stamp_) return opaque_parts_;
  opaque_parts_.clear();
  // RGB24 is uploaded with full alpha, so all of it counts as opaque. The whole box also stands in
  // where the pixels in memory do not match the picture's size.
  if (Format != TextureFormat::RGBA32 || image_.Width != Width() || image_.Height != Height() ||
      std::ssize(image_.Pixels) != int64_t{image_.Width} * image_.Height) {
    opaque_parts_.push_back(PixelBox::Whole(Width(), Height()));
    return opaque_parts_;
  }
  PixelBox part;
  // Sweeps the columns from left to right, with the lowest and highest pixel that is not fully
  // clear in each; `top` stays 0 in a clear column.
  for (int x = 0; x < image_.Width; ++x) {
    int bottom = image_.Height, top = 0;
    for (int y = 0; y < image_.Height; ++y) {
      if (image_.Pixels[static_cast<size_t>(y) * image_.Width + x].a == 0) continue;
      bottom = std::min(bottom, y);
      top = y + 1;
    }
    if (top == 0) continue;
    // With columns 0 to 9 filled, `part.right` is 10: a next filled column at 18 leaves 8 clear
    // ones and starts a new part, one at 17 is joined.
    if (!part.IsEmpty() && x - part.right >= kLeastGap) {
      opaque_parts_.push_back(part);
      part = {};
    }
    part = part.With({x, bottom, x + 1, top});
  }
  if (!part.IsEmpty()) opaque_parts_.push_back(part);
  // Beyond the most, the two nearest become one.
  while (std::ssize(opaque_parts_) > kMostOpaqueParts) {
    // The parts lie in order from left to right, so only neighbours are compared. Of gaps 12, 9
    // and 9 the first 9 is closed, joining the second and third parts.
    size_t nearest = 0;
    for (size_t at = 1; at + 1 < opaque_parts_.size(); ++at) {
      if (opaque_parts_[at + 1].left - opaque_parts_[at].right <
          opaque_parts_[nearest + 1].left - opaque_parts_[nearest].right)
        nearest = at;
    }
    opaque_parts_[nearest] = opaque_parts_[nearest].With(opaque_parts_[nearest + 1]);
    opaque_parts_.erase(opaque_parts_.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
  }
  return opaque_parts_;
}

Image& Texture::EditImage() {
  changed_ = true;
  Touch();
  return image_;
}

Image& Texture::EditImage(const PixelBox& within) {
  // A film changes in part many times a second; a few changes are enough to tell what a picture drawn since missed.
  constexpr size_t kKeptChanges = 4;
  changed_ = true;
  // Each change records the stamps before and after it, so that `ChangedSince` can walk from one
  // to the next.
  const uint64_t from = std::exchange(stamp_, NewDrawStamp());
  if (changes_.size() == kKeptChanges) changes_.erase(changes_.begin());
  changes_.push_back({from, stamp_, within});
  return image_;
}

// Walks back from the present stamp, joining boxes. After changes 5 to 7 and 7 to 9, asking for 7
// gives the last box, 5 gives both joined, and 9 an empty box. Asking for 6 finds no such link and
// gives nothing, which means that the extent of the change is unknown.
std::optional<PixelBox> Texture::ChangedSince(uint64_t stamp) const {
  PixelBox changed;
  uint64_t at = stamp_;
  for (auto change = changes_.rbegin(); at != stamp; ++change) {
    if (change == changes_.rend() || change->to != at) return std::nullopt;
    changed = changed.With(change->within);
    at = change->from;
  }
  return changed;
}

// For RGBA32 the span is the image's own memory. RGB24 is packed into `packed_`, which the next
// such call fills again.
std::span<const uint8_t> Texture::RawBytes() const {
  if (Format == TextureFormat::RGBA32)
    return {reinterpret_cast<const uint8_t*>(image_.Pixels.data()), image_.Pixels.size() * sizeof(Color32)};
  packed_.resize(image_.Pixels.size() * 3);
  for (size_t i = 0; i < image_.Pixels.size(); ++i) {
    packed_[3 * i] = image_.Pixels[i].r;
    packed_[3 * i + 1] = image_.Pixels[i].g;
    packed_[3 * i + 2] = image_.Pixels[i].b;
  }
  return packed_;
}

void Texture::SetRawBytes(std::span<const uint8_t> bytes) {
  const size_t size = image_.Pixels.size() * (Format == TextureFormat::RGB24 ? 3 : sizeof(Color32));
  if (bytes.size() != size) {
    Raise("A texture of {}x{} takes {} bytes, not {}", image_.Width, image_.Height, size, bytes.size());
  }
  if (bytes.empty()) return;
  if (Format == TextureFormat::RGBA32) {
    // The bytes may be this image's own, as given by `RawBytes`, so the copy must allow overlap.
    std::memmove(EditImage().Pixels.data(), bytes.data(), bytes.size());
    return;
  }
  std::vector<Color32>& pixels = EditImage().Pixels;
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2], 255);
}

bool Texture::LoadImage(std::span<const uint8_t> file) {
  std::optional<Image> image = Image::Decode(file);
  // A file that cannot be decoded leaves the old pixels and marks no change.
  if (image) EditImage() = std::move(*image);
  return image.has_value();
}

void Texture::ReadPixels(RenderTexture& source) { EditImage() = source.Read(); }

void Texture::Bind() {
  // Comes first, as the parameters below apply to whichever texture is bound.
  BindPixels();
  const GLint filter = Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // With mipmaps, shrinking blends within the nearest level even under the point filter, which
  // then governs enlarging alone.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(Wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(Wrap));
}

void Texture::BindPixels() {
  // A texture without a GL name has nothing uploaded, so it counts as changed. This is asked
  // before `Get`, which is to supply the name.
  changed_ |= !name_.Exists();
  glBindTexture(GL_TEXTURE_2D, name_.Get());
  if (!changed_) return;
  changed_ = false;
  if (std::ssize(image_.Pixels) != int64_t{image_.Width} * image_.Height)
    Raise("The texture '{}' lacks pixels", Name());
  if (Format == TextureFormat::RGB24) {
    // Works on a copy, so that the alpha in `image_` stays as it was.
    Image opaque = image_;
    for (Color32& pixel : opaque.Pixels) pixel.a = 255;
    Upload(opaque, Mipmaps ? SizeLimit : 0);
  } else {
    Upload(image_, Mipmaps ? SizeLimit : 0);
  }
  // Without smaller levels, this keeps the texture whole whichever filter it is given later.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Mipmaps ? 1000 : 0);
  // Must follow the upload, as the smaller levels are computed from level 0.
  if (Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) { OnValidate(); }

void RenderTexture::OnValidate() {
  if (width_ <= 0 || height_ <= 0) Raise("A render texture cannot be {}x{}", width_, height_);
}

// Before the target exists, the result is a new image of the right size.
Image RenderTexture::Read() { return target_.Exists() ? target_.Read() : Image(width_, height_); }

void RenderTexture::BindPixels() {
  if (!target_.Exists()) return Texture::BindPixels();
  glBindTexture(GL_TEXTURE_2D, target_.ResolvedTexture());
  // Level 0 is the last, so the texture is complete even when `Bind` then sets a mipmap filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

}  // namespace kivo
