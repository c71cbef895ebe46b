#include "engine/graphics/property_block.h"

#include <map>

#include "engine/graphics/shader.h"

namespace kivo {
namespace {

auto* Find(auto& entries, int id) {
  auto* entry = entries.data();
  const auto* end = entry + entries.size();
  while (entry != end && entry->id != id) ++entry;
  return entry == end ? nullptr : &entry->value;
}

void Set(auto& entries, int id, auto value) {
  if (auto* found = Find(entries, id)) {
    *found = std::move(value);
  } else {
    entries.push_back({id, std::move(value)});
  }
}

}  // namespace

ShaderProperty::ShaderProperty(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  auto found = ids.find(name);
  if (found == ids.end()) found = ids.emplace(name, static_cast<int>(ids.size()) + 1).first;
  Id = found->second;
}

void PropertyBlock::SetVector(ShaderProperty property, Vector4 value) { Set(vectors_, property.Id, value); }

void PropertyBlock::SetTexture(ShaderProperty property, Ref<Texture> texture) {
  Set(textures_, property.Id, std::move(texture));
}

Vector4 PropertyBlock::GetVector(ShaderProperty property) const {
  const Vector4* value = FindVector(property.Id);
  if (!value) value = Shader::Globals().FindVector(property.Id);
  return value ? *value : Vector4();
}

Color PropertyBlock::GetColor(ShaderProperty property) const {
  const Vector4 value = GetVector(property);
  return {value.x, value.y, value.z, value.w};
}

const Ref<Texture>& PropertyBlock::GetTexture(ShaderProperty property) const {
  static const Ref<Texture> none;
  const Ref<Texture>* texture = FindTexture(property.Id);
  if (!texture) texture = Shader::Globals().FindTexture(property.Id);
  return texture ? *texture : none;
}

const Vector4* PropertyBlock::FindVector(int id) const { return Find(vectors_, id); }
const Ref<Texture>* PropertyBlock::FindTexture(int id) const { return Find(textures_, id); }

void PropertyBlock::Clear() {
  vectors_.clear();
  textures_.clear();
}

}  // namespace kivo
