/*
 * Pairs a shader with property values, keyword switches and an optional queue. OnValidate turns
 * the fields written in data into live state through the same setters that code calls, so both
 * routes get the same checks. Keywords are held as bits that combine with the shader's own
 * features. A change to the bits that move vertices raises a counter shared by all materials, by
 * which culling can tell that its kept bounds may be stale.
 */
#include "engine/graphics/material.h"

#include <algorithm>
#include <tuple>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/texture.h"

namespace kivo {
namespace {

// The static looks the name up on the first call only; the two functions below do the same.
int ColorId() {
  static const int id = Shader::PropertyToId("_Color");
  return id;
}

int TextureId() {
  static const int id = Shader::PropertyToId("_MainTex");
  return id;
}

int ScaleAndOffsetId() {
  static const int id = Shader::PropertyToId("_MainTex_ST");
  return id;
}

uint32_t FeatureOf(std::string_view keyword) {
  const auto* found = std::ranges::find(Shader::kFeatureNames, keyword);
  if (found == std::end(Shader::kFeatureNames)) Raise("There is no shader keyword '{}'", keyword);
  // The bit is the name's place in the list, so the third name gives 1 << 2 = 4. The order of the
  // names must therefore match the feature bits.
  return 1u << (found - Shader::kFeatureNames);
}

const Shader* RequireShader(std::string_view name) {
  if (const Shader* shader = Shader::Find(name)) return shader;
  List<std::string> names;
  for (const Shader& shader : Shader::All()) names.Add(shader.Name);
  Raise("There is no shader '{}'{}", name, SuggestNearest(name, names));
}

/// A colour when the name says so or the value is a list; else a number.
Vector4 ReadValue(std::string_view name, const Node& node) {
  // The name has to decide for a colour written as one scalar, such as ffcc00, which is no list. A
  // plain number such as 0.5 becomes (0.5, 0, 0, 0).
  const bool is_color = name.ends_with("Color") || name.ends_with("Tint") || name.ends_with("Light");
  if (!is_color && !node.IsList()) return {node.Float(), 0, 0, 0};
  Color color;
  FromNode(node, color);
  return color.ToVector4();
}

}  // namespace

REGISTER_ASSET(Material, Asset, Shader_, Keywords_, Queue_, Values_, Textures_);

Material::Material(std::string_view shader_name) : shader_(RequireShader(shader_name)) { SetName(shader_->Name); }

// The shader is set first because the fallback name is built from it. An empty Shader_ keeps the
// one given at construction. Keywords are added to those already on, and none are switched off.
void Material::OnValidate() {
  if (!Shader_.empty()) SetShader(RequireShader(Shader_));
  // Caches tell materials apart by name, and one written in place has none.
  if (Name().empty()) SetName(fmt::format("{} #{}", shader_->Name, InstanceId()));
  for (const std::string& keyword : Keywords_) EnableKeyword(keyword);
  for (const auto& [name, value] : Values_) SetVector(name, ReadValue(name, value));
  for (const auto& [name, texture] : Textures_) SetTexture(name, texture);
}

Ref<Material> Material::Clone() const {
  const Ref<Material> copy = MakeAsset<Material>(shader_);
  copy->SetName(Name());
  // Assigns just the PropertyBlock part, so the values and textures come along. A new member that
  // affects drawing has to be added to the list below, or clones lose it.
  static_cast<PropertyBlock&>(*copy) = *this;
  CopyInto(*copy, *this, std::tuple{&Material::keywords_, &Material::Queue_});
  return copy;
}

Ref<Material> Material::Create(std::string_view shader_name) { return MakeAsset<Material>(shader_name); }

void Material::SetShader(const Shader* shader) {
  if (!shader) Raise("The material '{}' was given no shader", Name());
  // The XOR leaves the bits in which the two shaders differ, so it must run before shader_ is
  // replaced. On the first call from a constructor there is no shader to compare with.
  if (shader_ && (shader_->Features ^ shader->Features) & Shader::kMovesVertices) ++features_generation_;
  shader_ = shader;
}

void Material::EnableKeyword(std::string_view keyword) { SetKeywords(keywords_ | FeatureOf(keyword)); }
void Material::DisableKeyword(std::string_view keyword) { SetKeywords(keywords_ & ~FeatureOf(keyword)); }

void Material::SetKeywords(uint32_t keywords) {
  // Enabling a keyword that is already on gives an XOR of 0 and leaves the counter alone.
  if ((keywords ^ keywords_) & Shader::kMovesVertices) ++features_generation_;
  keywords_ = keywords;
}
bool Material::IsKeywordEnabled(std::string_view keyword) const { return (keywords_ & FeatureOf(keyword)) != 0; }

bool Material::HasProperty(ShaderProperty property) const {
  // A shader that shows a texture or gradient has this property even while no texture is set.
  if (property.Id == TextureId() && (Features() & (Shader::kTexture | Shader::kGradient))) return true;
  return FindVector(property.Id) || FindTexture(property.Id) || Shader::Globals().FindVector(property.Id);
}

Color Material::MainColor() const { return GetColor(ColorId()); }
void Material::SetMainColor(Color color) { SetColor(ColorId(), color); }
const Ref<Texture>& Material::MainTexture() const { return GetTexture(TextureId()); }
void Material::SetMainTexture(Ref<Texture> texture) { SetTexture(TextureId(), std::move(texture)); }

Vector2 Material::MainTextureOffset() const {
  const Vector4 both = GetVector(ScaleAndOffsetId());
  return {both.z, both.w};
}

Vector2 Material::MainTextureScale() const {
  const Vector4 both = GetVector(ScaleAndOffsetId());
  return {both.x, both.y};
}

// Scale and offset share one vector, scale in x and y, offset in z and w, as the vertex shader
// reads them. The other half is read back first so that it survives: scale (2, 2) with offset
// (0.5, 0) is stored as (2, 2, 0.5, 0).
void Material::SetMainTextureOffset(Vector2 offset) {
  const Vector2 scale = MainTextureScale();
  SetVector(ScaleAndOffsetId(), {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetMainTextureScale(Vector2 scale) {
  const Vector2 offset = MainTextureOffset();
  SetVector(ScaleAndOffsetId(), {scale.x, scale.y, offset.x, offset.y});
}

}  // namespace kivo
