#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/data/node.h"
#include "engine/graphics/property_block.h"
#include "engine/graphics/shader.h"
#include "engine/scene/asset.h"

namespace kivo {

/// A shader with its values and keywords.
/// In data: `{Shader: Sprites/Lit, Values: {_Color: ffcc00, _Rate: 0.5}, Textures: {_MainTex: a/picture}}`.
class Material : public Asset, public PropertyBlock {
 public:
  /// Raises when no shader has that name.
  explicit Material(std::string_view shader_name = "Sprites/Default");
  explicit Material(const Shader* shader) { SetShader(shader); }
  static Ref<Material> Create(std::string_view shader_name);
  Ref<Material> Clone() const;

  const Shader* GetShader() const { return shader_; }
  /// Keeps the values and keywords. Raises for none.
  void SetShader(const Shader* shader);

  /// The keywords are `Shader::kFeatureNames`; any other raises.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  /// The shader's own switches and the keywords together.
  uint32_t Features() const { return shader_->Features | keywords_; }
  /// Changes whenever a material may come to move its vertices away from its mesh, or stop: culling, which keeps the
  /// bounds of what it sees, reads nothing else of the features.
  static uint32_t FeaturesGeneration() { return features_generation_; }

  /// The shader's queue unless one was set.
  int Queue() const { return Queue_.value_or(shader_->Queue); }
  /// Only a hint to the memory: what adding a call with it reads, its fields first and then its shader.
  void ReadAhead(int stage) const {
    if (stage == 0) {
      __builtin_prefetch(this);
      __builtin_prefetch(&Queue_);
      __builtin_prefetch(&shader_);
    } else {
      __builtin_prefetch(shader_);
    }
  }
  void SetQueue(std::optional<int> queue) { Queue_ = queue; }

  /// Whether it is set here, has a global value, or is the main texture of a shader that shows one.
  bool HasProperty(ShaderProperty property) const;

  /// Short for "_Color" and "_MainTex".
  Color MainColor() const;
  void SetMainColor(Color color);
  const Ref<Texture>& MainTexture() const;
  void SetMainTexture(Ref<Texture> texture);
  Vector2 MainTextureOffset() const;
  void SetMainTextureOffset(Vector2 offset);
  Vector2 MainTextureScale() const;
  void SetMainTextureScale(Vector2 scale);

 private:
  void OnValidate() override;
  void SetKeywords(uint32_t keywords);

  // As written in data.
  std::string Shader_;
  List<std::string> Keywords_;
  std::optional<int> Queue_;
  OrderedMap<std::string, Node> Values_;
  OrderedMap<std::string, Ref<Texture>> Textures_;

  const Shader* shader_ = nullptr;
  uint32_t keywords_ = 0;
  static inline uint32_t features_generation_ = 0;
};

}  // namespace kivo
