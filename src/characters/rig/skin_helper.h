#pragma once

#include "engine/math/color.h"
#include "engine/scene/game_object.h"

namespace kivo {

class SvgMeshInterface;
class Texture;

/// Finds the skin of a body, and tints it: with its own colour, with a disease, or with dirt.
class SkinHelper {
 public:
  enum class ColorTypeEnum { SkinColor, DiseaseColor, DirtColor };
  enum class FloatPurposeEnum { Gradient, StartOffset, Scale, ColorAlpha };
  using Meshes = List<Ref<SvgMeshInterface>>;

  static constexpr const char* SKIN_COLOR_PROPERTY = "_Color";
  static constexpr const char* DISEASE_COLOR_PROPERTY = "_DiseaseColor";
  static constexpr const char* DISEASE_GRADIENT_PROPERTY = "_DiseaseGradient";
  static constexpr const char* DIRT_TEXTURE_PROPERTY = "_DirtTexture";
  static constexpr const char* DIRT_STARTOFFSET_PROPERTY = "_DirtStartOffset";
  static constexpr const char* DIRT_SCALE_PROPERTY = "_DirtScale";
  static constexpr const char* DIRT_ALPHA_PROPERTY = "_DirtAlpha";

  SkinHelper() = default;
  explicit SkinHelper(const Ref<GameObject>& root);

  /// Both search afresh. On a pet, everything but the face counts.
  const Meshes& TrySetupBodySVGs(bool isPet);
  const Meshes& TrySetupFreckleSVGs(bool isPet);
  const Meshes& BodySVGs() const { return bodySVGs; }
  const Meshes& FreckleSVGs() const { return freckleSVGs; }

  static void SetBodyShaderColor(const Meshes& svgs, Color color, ColorTypeEnum type);
  static void SetBodyShaderFloat(ColorTypeEnum type, FloatPurposeEnum floatSpecifier, const Meshes& svgs, float value);
  static void SetBodyShaderTexture(ColorTypeEnum type, const Meshes& svgs, const Ref<Texture>& texture);

 private:
  Meshes allSvgs;
  Meshes bodySVGs;
  Meshes freckleSVGs;
};

}  // namespace kivo
