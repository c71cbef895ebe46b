#include <algorithm>

#include "engine/graphics/shader.h"

namespace kivo {
namespace {

using enum Shader::Feature;

Shader Opaque(const char* name, uint32_t features = 0) { return {name, features | kOpaque, RenderQueue::kOpaque}; }
Shader Transparent(const char* name, uint32_t features = 0) { return {name, features}; }

Shader Masked(Shader shader) {
  shader.Stencil = Shader::StencilUse::Read;
  return shader;
}

Shader Additive(Shader shader) {
  shader.Blend = Shader::BlendMode::Additive;
  return shader;
}

Shader OnTop(const char* name, uint32_t features, int queue) {
  return {.Name = name, .Features = features, .Queue = queue, .TestsDepth = false};
}

// The game reads these names: one that holds "Transparent" is taken to blend, one that holds "Gradient" to use the
// atlas.
std::vector<Shader> MakeTable() {
  return {
      // Vector art as it comes from its mesh.
      Opaque("KivoSVG/Opaque"),
      Opaque("KivoSVG/Gradient", kGradient),
      Transparent("KivoSVG/Transparent"),
      Transparent("KivoSVG/GradientTransparent", kGradient),
      Masked(Opaque("KivoSVG/OpaqueMasked")),
      Masked(Opaque("KivoSVG/GradientMasked", kGradient)),
      Masked(Transparent("KivoSVG/TransparentMasked")),
      Masked(Transparent("KivoSVG/GradientTransparentMasked", kGradient)),

      // Vector art by the state of its object.
      Opaque("Custom/Opaque", kLit),
      Opaque("Custom/OpaqueUnlit"),
      Opaque("Custom/OpaqueWater", kLit | kWater),
      Opaque("Custom/OpaqueUnlitWater", kWater),
      Transparent("Custom/Transparent", kLit),
      Transparent("Custom/TransparentUnlit"),
      Transparent("Custom/TransparentWater", kLit | kWater),
      Transparent("Custom/TransparentUnlitWater", kWater),
      Opaque("Custom/GradientTexture", kGradient | kLit),
      Opaque("Custom/GradientTextureWater", kGradient | kLit | kWater),
      Opaque("Custom/GradientTextureUnlitWater", kGradient | kWater),
      Transparent("Custom/GradientTextureTransparent", kGradient | kLit),
      Transparent("Custom/GradientTextureTransparentUnlit", kGradient),
      Transparent("Custom/GradientTextureTransparentWater", kGradient | kLit | kWater),
      Transparent("Custom/GradientTextureTransparentUnlitWater", kGradient | kWater),

      // Skin.
      Opaque("Custom/OpaqueSkin", kSkin | kLit),
      Opaque("KivoSVG/OpaqueSkinUnlit", kSkin),
      Opaque("Custom/OpaqueSkinWater", kSkin | kLit | kWater),
      Opaque("Custom/OpaqueSkinUnlitWater", kSkin | kWater),
      Transparent("Custom/GradientTextureSkinTransparent", kSkin | kGradient | kLit),

      // The mask, which is never seen itself, and what shows only inside one.
      {"Custom/LakeMask", 0, RenderQueue::kMask, Shader::BlendMode::Invisible, Shader::StencilUse::Write, false},
      Masked(Opaque("Custom/OpaqueMasked", kLit)),
      Masked(Opaque("Custom/GradientTextureMasked", kGradient | kLit)),
      Masked(Transparent("Custom/TransparentMasked", kLit)),
      Masked(Transparent("Custom/TransparentMaskedUnlit")),
      Masked(Transparent("Custom/GradientTextureTransparentMasked", kGradient | kLit)),

      // The globe map. These take the keywords GRADIENT, LIT and FAN_LEAN.
      Opaque("Map/SkewedObjectOpaque", kSkewObject),
      Transparent("Map/SkewedObjectTransparent", kSkewObject),
      Opaque("Map/SkewedGroundOpaque", kSkewGround),
      Transparent("Map/SkewedGroundTransparent", kSkewGround),
      // Behind all of the globe: drawn first and without depth, so that all else covers it. Its vertices hold their
      // colours over the clear colour already, so it needs no blending.
      {"Map/Sky", kOpaque, RenderQueue::kBackground, Shader::BlendMode::Alpha, Shader::StencilUse::None, false},

      // Pictures.
      Transparent("Sprites/Default", kTexture),
      Transparent("Sprites/Lit", kTexture | kLit),
      Additive(Transparent("Sprites/Additive", kTexture)),
      Masked(Transparent("Sprites/Masked", kTexture)),
      Opaque("Unlit/Texture", kTexture),
      Transparent("Particles/Unlit", kTexture),
      Transparent("Particles/Lit", kTexture | kParticleLit),
      Additive(Transparent("Particles/Additive", kTexture)),

      // Effects.
      Transparent("Effects/Aurora", kAurora),
      Transparent("Effects/DiscoPixels", kDisco),
      Transparent("Effects/GrayCover", kDim),
      Transparent("Effects/Graph", kGraph),

      // Over the whole world. The quad is coloured by _TintColor, all others by _Color.
      OnTop("Overlay/Quad", kTexture | kOverlay, RenderQueue::kOverlay),
      OnTop("Overlay/Icon", kTexture, RenderQueue::kOverlay + 1),
      OnTop("Overlay/Fade", 0, RenderQueue::kOverlay + 2),
      OnTop("UI/Default", kTexture, RenderQueue::kOverlay),
      Masked(OnTop("UI/Masked", kTexture, RenderQueue::kOverlay)),
  };
}

PropertyBlock MakeNeutralValues() {
  PropertyBlock values;
  for (const char* name : {"_Color", "_TintColor", "_GlobalLight", "_ParticleLight", "_PixelColor"}) {
    values.SetColor(name, Color::White());
  }
  for (const char* name : {"_Ref", "_DirtScale", "_Brightness", "_GlobalAlphaMod"}) values.SetFloat(name, 1);
  for (const char* name : {"_ReadMask", "_WriteMask"}) values.SetInt(name, 255);
  values.SetVector("_MainTex_ST", {1, 1, 0, 0});
  values.SetColor("_WaterTint", Color(0.36f, 0.7f, 0.68f));
  values.SetFloat("_WaterHeight", -100);
  // The shape of the globe, which its objects, its ground and its aurora must agree on.
  values.SetFloat("_Curvature", 0.008f);
  values.SetFloat("_LeanAmount", 1.5f);
  return values;
}

}  // namespace

const std::vector<Shader>& Shader::All() {
  static const std::vector<Shader> table = MakeTable();
  return table;
}

const Shader* Shader::Find(std::string_view name) {
  const auto found = std::ranges::find(All(), name, &Shader::Name);
  return found == All().end() ? nullptr : &*found;
}

PropertyBlock& Shader::Globals() {
  static PropertyBlock globals = MakeNeutralValues();
  return globals;
}

}  // namespace kivo
