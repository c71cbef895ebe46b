/*
 * Turns a region of a texture into a quad mesh placed around a pivot, and registers readers that
 * make sprites from .png and .jpg files. OnValidate checks the fields, fills in what was left
 * empty and builds the mesh that GetBounds reads.
 */
#include "engine/graphics/sprite.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

namespace kivo {
namespace {

Ref<Asset> ReadSprite(const std::filesystem::path& file) { return Sprite::Create(Texture::FromFile(file)); }

const AssetFormat kPng(typeid(Sprite), ".png", &ReadSprite);
const AssetFormat kJpeg(typeid(Sprite), ".jpg", &ReadSprite);

}  // namespace

REGISTER_ASSET(Sprite, Asset, texture_, region_, pivot_, pixels_per_unit_);

Sprite::Sprite(Ref<Texture> texture, Rect region, Vector2 pivot, float pixels_per_unit)
    : texture_(std::move(texture)), region_(region), pivot_(pivot), pixels_per_unit_(pixels_per_unit) {
  OnValidate();
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, float pixels_per_unit) {
  // The empty rectangle makes OnValidate take the whole texture.
  return MakeAsset<Sprite>(std::move(texture), Rect(), Vector2(0.5f, 0.5f), pixels_per_unit);
}

void Sprite::OnValidate() {
  // Written as a negated comparison, this refuses NaN as well as zero and negative numbers.
  if (!texture_ || !(pixels_per_unit_ > 0)) Raise("A sprite needs a texture and a positive number of pixels per unit");
  if (Name().empty()) SetName(texture_->Name());
  if (region_.width == 0) region_ = Rect(0, 0, texture_->Width(), texture_->Height());
  const Vector2 size = region_.Size() / pixels_per_unit_;
  mesh_ = MakeAsset<Mesh>();
  // A 200 by 100 region at 100 pixels per unit with a centred pivot gives a 2 by 1 quad from (-1,
  // -0.5).
  mesh_->AddQuad(Rect(-Multiply(pivot_, size), size), UvRect());
}

Rect Sprite::UvRect() const {
  const Vector2 size(texture_->Width(), texture_->Height());
  return {region_.x / size.x, region_.y / size.y, region_.width / size.x, region_.height / size.y};
}

const Bounds& Sprite::GetBounds() const { return mesh_->GetBounds(); }

}  // namespace kivo
