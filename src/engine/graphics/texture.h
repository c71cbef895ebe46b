#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/gl/name.h"
#include "engine/graphics/gl/render_target.h"
#include "engine/graphics/image.h"
#include "engine/graphics/pixel_box.h"
#include "engine/graphics/stamp.h"
#include "engine/math/geometry.h"
#include "engine/scene/asset.h"

namespace kivo {

class RenderTexture;

enum class TextureWrap { Clamp, Repeat, Mirror };
enum class TextureFilter { Point, Bilinear };
/// RGB24 has no alpha: every pixel shows opaque, and its raw bytes are three for each pixel.
enum class TextureFormat { RGBA32, RGB24 };

/// A picture that materials can show: RGBA8, straight alpha, the bottom row first.
/// It needs no GL until it is drawn, and every change shows at the next draw.
class Texture : public Asset {
 public:
  TextureWrap Wrap = TextureWrap::Clamp;
  TextureFilter Filter = TextureFilter::Bilinear;
  /// For pictures that are shown much smaller than they are.
  bool Mipmaps = false;
  TextureFormat Format = TextureFormat::RGBA32;

  explicit Texture(int width = 1, int height = 1, Color32 fill = Color32(0, 0, 0, 0)) : image_(width, height, fill) {}
  Texture(int width, int height, TextureFormat format) : Format(format), image_(width, height, Color32(0, 0, 0, 255)) {}
  explicit Texture(Image image) : image_(std::move(image)) {}

  /// From a PNG or JPEG file's bytes; none when they cannot be read.
  static Ref<Texture> Decode(std::span<const uint8_t> file);
  static Ref<Texture> Decode(std::string_view file);
  /// Raises when it cannot be read.
  static Ref<Texture> FromFile(const std::filesystem::path& file);
  static const Ref<Texture>& White();

  /// Low-end devices halve each mipmapped texture this many times when they upload it.
  static inline int SizeLimit = 0;

  virtual int Width() const { return image_.Width; }
  virtual int Height() const { return image_.Height; }

  const Image& GetImage() const { return image_; }
  /// For writing pixels, or assigning another picture. Ask anew for each change.
  Image& EditImage();
  /// For writing the pixels within the box alone, at the same size: a picture drawn with the texture then changes only
  /// where those show. Ask anew for each change.
  Image& EditImage(const PixelBox& within);
  /// Where the pixels changed since the texture had this stamp, as far as its last few changes tell: an empty box where
  /// none did, none where it is not known.
  std::optional<PixelBox> ChangedSince(uint64_t stamp) const;
  /// Whether it changed in part lately, so that `ChangedSince` may know more than that it changed.
  bool ChangesInPart() const { return !changes_.empty(); }

  /// Four bytes for each pixel, or three in RGB24. Valid until the next call.
  std::span<const uint8_t> RawBytes() const;
  /// Raises unless there are exactly as many bytes as RawBytes gives.
  void SetRawBytes(std::span<const uint8_t> bytes);
  /// Takes the size and pixels of a PNG or JPEG file; stays as it is when that cannot be read.
  bool LoadImage(std::span<const uint8_t> file);

  /// Takes the size and pixels of what was drawn into `source`.
  void ReadPixels(RenderTexture& source);

  /// Boxes around the texels that hold any opacity, counted from the bottom left, apart along the rows where clear
  /// columns part them, as the clouds of a band do: none when no texel does, and all of them for a picture whose
  /// pixels are not held here. At most `kMostOpaqueParts`.
  const std::vector<PixelBox>& OpaqueParts() const;
  static constexpr int kMostOpaqueParts = 8;

  /// For drawing: binds it to the active texture unit, uploading what has changed.
  void Bind();
  /// Changes with its pixels, so that equal stamps show the same.
  uint64_t Stamp() const { return stamp_; }

 protected:
  virtual void BindPixels();
  /// For pixels that change otherwise than through `EditImage`.
  void Touch() {
    stamp_ = NewDrawStamp();
    changes_.clear();
  }
  void OnValidate() override;
  void OnDestroy() override;

 private:
  /// In data, `{picture: a/picture, Wrap: Repeat}` is that picture with other settings.
  Ref<Texture> picture_;
  Image image_;
  /// RGB24's raw bytes.
  mutable std::vector<uint8_t> packed_;
  bool changed_ = true;
  uint64_t stamp_ = NewDrawStamp();
  /// `OpaqueParts` as found for the pixels of this stamp.
  mutable std::vector<PixelBox> opaque_parts_;
  mutable uint64_t opaque_stamp_ = 0;
  /// The last changes in part, the latest last, each from one stamp to the next; none since a change of all of it.
  struct Change {
    uint64_t from = 0;
    uint64_t to = 0;
    PixelBox within;
  };
  std::vector<Change> changes_;
  gl::Name name_{gl::Kind::Texture};
};

/// A texture that a camera draws into, anti-aliased, with depth and stencil. Transparent until then.
class RenderTexture : public Texture {
 public:
  explicit RenderTexture(int width = 256, int height = 256);

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  /// What was drawn, the bottom row first.
  Image Read();
  /// Gives the memory back; the next camera to draw into it takes it again.
  void Release() {
    target_.Release();
    Touch();
  }

  /// For drawing: makes it the picture that is drawn into.
  void BindAsTarget() {
    target_.Bind(width_, height_);
    Touch();
  }

 protected:
  void BindPixels() override;
  void OnValidate() override;
  void OnDestroy() override { Release(); }

 private:
  int width_;
  int height_;
  gl::RenderTarget target_;
};

}  // namespace kivo
