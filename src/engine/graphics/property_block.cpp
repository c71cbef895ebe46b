/*
 * Stores shader values and textures as lists of id and value, searched from the front, and
 * condenses them into one hash. Names become ids through a table shared by the whole program.
 * Reads look in the block itself, then in `Shader::Globals()`, then settle for zero or an empty
 * reference. The hash of the vectors is cached between calls to Print, and SetVector and Clear
 * mark it stale; textures are hashed anew each time.
 */
#include "engine/graphics/property_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>

#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace kivo {
namespace {

// The pointer leads into the vector's own storage, so it holds only until an entry is added or the
// list is cleared.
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
  // Ids count from 1 in the order names are first seen, so the default `left_out` of 0 matches no
  // named property.
  if (found == ids.end()) found = ids.emplace(name, static_cast<int>(ids.size()) + 1).first;
  Id = found->second;
}

void PropertyBlock::SetVector(ShaderProperty property, Vector4 value) {
  if (Vector4* found = Find(vectors_, property.Id)) {
    const auto bits = [](const Vector4& v) { return std::array{v.x, v.y, v.z, v.w}; };
    // Compares bits, as Print mixes bits: 0 and -0 count as different, and a NaN equals the same
    // NaN.
    const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (std::ranges::equal(bits(*found), bits(value), same)) return;
    *found = value;
  } else {
    vectors_.push_back({property.Id, value});
  }
  // Print passes over the left-out value, so changing it leaves the cached hash true.
  if (property.Id != printed_left_out_) values_printed_ = false;
}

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

// Order counts: the same values set in another order give another print.
uint64_t PropertyBlock::Print(int left_out) const {
  uint64_t print = 0xB10C;
  const auto mix = [&](uint64_t word) { print = (print ^ word) * 0x9E3779B97F4A7C15ull; };
  // The size check catches an added left-out entry, which does not clear the flag in SetVector.
  if (values_printed_ && printed_left_out_ == left_out && printed_values_ == vectors_.size()) {
    print = values_print_;
  } else {
    for (const Entry<Vector4>& entry : vectors_) {
      if (entry.id == left_out) continue;
      mix(static_cast<uint64_t>(entry.id));
      for (const float value : {entry.value.x, entry.value.y, entry.value.z, entry.value.w}) {
        mix(std::bit_cast<uint32_t>(value));
      }
    }
    ++values_printed_count_;
    values_print_ = print;
    printed_values_ = vectors_.size();
    printed_left_out_ = left_out;
    values_printed_ = true;
  }
  for (const Entry<Ref<Texture>>& entry : textures_) {
    // Puts the id in the upper half and 1 in the lower: id 3 becomes 0x300000001.
    mix(static_cast<uint64_t>(entry.id) << 32 | 1);
    const Texture* texture = entry.value.Get();
    mix(reinterpret_cast<uintptr_t>(texture));
    if (!texture) continue;
    mix(texture->Stamp());
    mix(static_cast<uint64_t>(texture->Wrap) << 16 | static_cast<uint64_t>(texture->Filter) << 8 | texture->Mipmaps);
  }
  return print;
}

void PropertyBlock::Clear() {
  vectors_.clear();
  values_printed_ = false;
  textures_.clear();
}

}  // namespace kivo
