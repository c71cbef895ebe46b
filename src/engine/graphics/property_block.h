#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/color.h"

namespace kivo {

class Texture;

/// Names a shader value, by its text or by the id that `Shader::PropertyToId` gave for it (which is quicker).
struct ShaderProperty {
  int Id;

  ShaderProperty(int id) : Id(id) {}
  ShaderProperty(std::string_view name);
  ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}
  ShaderProperty(const std::string& name) : ShaderProperty(std::string_view(name)) {}
};

/// A set of shader values. Clearing, refilling and copying one allocates nothing once it has had its size.
class PropertyBlock {
 public:
  void SetVector(ShaderProperty property, Vector4 value);
  void SetColor(ShaderProperty property, Color value) { SetVector(property, value.ToVector4()); }
  void SetFloat(ShaderProperty property, float value) { SetVector(property, {value, 0, 0, 0}); }
  void SetInt(ShaderProperty property, int value) { SetFloat(property, static_cast<float>(value)); }
  void SetTexture(ShaderProperty property, Ref<Texture> texture);

  /// What is not set here reads as the global value, and as zero or none without one.
  Vector4 GetVector(ShaderProperty property) const;
  Color GetColor(ShaderProperty property) const;
  float GetFloat(ShaderProperty property) const { return GetVector(property).x; }
  int GetInt(ShaderProperty property) const { return ToInt(GetFloat(property)); }
  const Ref<Texture>& GetTexture(ShaderProperty property) const;

  /// Null when it is not set here.
  const Vector4* FindVector(int id) const;
  const Ref<Texture>* FindTexture(int id) const;

  void Clear();
  bool IsEmpty() const { return vectors_.empty() && textures_.empty(); }

  /// One number for all that it holds, but the value `left_out`: its values, and each texture with its pixels' stamp
  /// and the settings that drawing reads.
  uint64_t Print(int left_out = 0) const;
  /// How many prints have gone through all the values so far, of all blocks.
  static int64_t ValuesPrinted() { return values_printed_count_; }

 private:
  template <class T>
  struct Entry {
    int id;
    T value;
  };

  std::vector<Entry<Vector4>> vectors_;
  std::vector<Entry<Ref<Texture>>> textures_;
  /// The print of the values but `printed_left_out_`, as far as it goes before the textures, while it stands: the
  /// values change only through the setters, and a picture at rest asks for the prints of all its calls in every step.
  mutable uint64_t values_print_ = 0;
  mutable size_t printed_values_ = 0;
  mutable int printed_left_out_ = 0;
  mutable bool values_printed_ = false;
  static inline int64_t values_printed_count_ = 0;
};

}  // namespace kivo
