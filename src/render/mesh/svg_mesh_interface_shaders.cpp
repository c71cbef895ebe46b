/*
 * Picks the shader for each submesh from a sum of flag bits. ChooseShader joins the object's bits
 * (light, water, mask) with one for the shape's user type, adds what the present shader's name
 * tells about gradients and transparency, and looks the sum up in a table indexed by flags. The
 * table is filled from kShaderNames on the first lookup. A combination without an entry is logged
 * and gets the lit transparent shader.
 */
#include <array>

#include "engine/base/strings.h"
#include "engine/graphics/material.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {
namespace {

using enum SvgMeshInterface::ShaderFlags;

const int NIGHT_ONLY_PARAMETER_ID = Shader::PropertyToId("_NightOnly");

// Each sum must stay below 128, as SetUpShaders uses it as an index unchecked. ChooseShader later
// reads these names back from the material, so gradient entries need "Gradient" and transparent
// ones "Transparent" in their names, or the trait is lost on the next update.
constexpr std::pair<int, const char*> kShaderNames[] = {
    {Opaque, "Custom/OpaqueUnlit"},
    {Transparent, "Custom/TransparentUnlit"},
    {Opaque | GradientTexture, "KivoSVG/Gradient"},
    {Transparent | GradientTexture, "Custom/GradientTextureTransparentUnlit"},
    {Opaque | Lit, "Custom/Opaque"},
    {Transparent | Lit, "Custom/Transparent"},
    {Opaque | GradientTexture | Lit, "Custom/GradientTexture"},
    {Transparent | GradientTexture | Lit, "Custom/GradientTextureTransparent"},
    {Opaque | Water, "Custom/OpaqueUnlitWater"},
    {Transparent | Water, "Custom/TransparentUnlitWater"},
    {Opaque | GradientTexture | Water, "Custom/GradientTextureUnlitWater"},
    {Transparent | GradientTexture | Water, "Custom/GradientTextureTransparentUnlitWater"},
    {Opaque | Lit | Water, "Custom/OpaqueWater"},
    {Transparent | Lit | Water, "Custom/TransparentWater"},
    {Opaque | GradientTexture | Lit | Water, "Custom/GradientTextureWater"},
    {Transparent | GradientTexture | Lit | Water, "Custom/GradientTextureTransparentWater"},
    {Skin, "KivoSVG/OpaqueSkinUnlit"},
    {Skin | Lit, "Custom/OpaqueSkin"},
    {Skin | Lit | GradientTexture, "Custom/GradientTextureSkinTransparent"},
    {Skin | Water, "Custom/OpaqueSkinUnlitWater"},
    {Skin | Lit | Water, "Custom/OpaqueSkinWater"},
    {Transparent | Masked, "Custom/TransparentMaskedUnlit"},
    {Transparent | GradientTexture | Masked, "Custom/GradientTextureTransparentMasked"},
    {Opaque | Lit | Masked, "Custom/OpaqueMasked"},
    {Transparent | Lit | Masked, "Custom/TransparentMasked"},
    {Opaque | GradientTexture | Lit | Masked, "Custom/GradientTextureMasked"},
    {Transparent | GradientTexture | Lit | Masked, "Custom/GradientTextureTransparentMasked"},
    {Opaque | Lit | Water | Masked, "Custom/OpaqueWater"},
    {Transparent | Lit | Water | Masked, "Custom/TransparentMasked"},
    {Skin | Lit | Masked, "Custom/OpaqueMasked"},
};

// Room for every sum up to 127, all bits through Masked. Entries without a shader stay null.
std::array<const Shader*, 2 * Masked> shaders_by_flags;

std::string FlagNames(int flags) {
  List<std::string> names;
  // The names follow the bit order of ShaderFlags: 73 = 64 + 8 + 1 gives "Opaque, Lit, Masked".
  // Higher bits are dropped.
  for (const char* name : {"Opaque", "Transparent", "GradientTexture", "Lit", "Water", "Skin", "Masked"}) {
    if (flags & 1) names.Add(name);
    flags >>= 1;
  }
  return Join(names, ", ");
}

}  // namespace

void SvgMeshInterface::SetUpShaders() {
  for (const auto& [flags, name] : kShaderNames) shaders_by_flags[flags] = Shader::Find(name);
}

const Shader* SvgMeshInterface::GetShaderFromShaderFlags(int flags) {
  // The plain opaque entry doubles as the sign that the table has been filled.
  if (!shaders_by_flags[Opaque]) SetUpShaders();
  return flags >= 0 && flags < std::ssize(shaders_by_flags) ? shaders_by_flags[flags] : nullptr;
}

SvgMeshInterface::ShaderFlags SvgMeshInterface::GetShaderFlagFromUserType(UserType userType) {
  switch (userType) {
    case UserType::Default:
    case UserType::Hair:
    case UserType::Background:
    // Null leaves the choice between Opaque and Transparent to ChooseShader.
    case UserType::Glow: return Null;
    case UserType::Skin:
    case UserType::Freckle:
    case UserType::Tattoo:
    case UserType::Scar:
    case UserType::Blush:
    case UserType::Wrinkle:
    case UserType::Nose: return Skin;
    case UserType::GlowNightOnly:
    case UserType::NightOnly: return Transparent;
  }
  // Reached only by a value outside the enum, or by a new user type that was given no case above.
  Raise("Usertype #{} hasn't been implemented properly yet!", static_cast<int>(userType));
}

void SvgMeshInterface::ChooseShader(Material& material, UserType userType, int objectFlags) {
  const std::string& current = material.GetShader()->Name;
  int kind = GetShaderFlagFromUserType(userType);
  if (kind == Null)
    kind =
        isTransparent || Contains(current, "Transparent") || Contains(current, "_transparent") ? Transparent : Opaque;
  // An opaque Hair shape on a lit object in water has 8 | 16 | 1 = 25; if its shader is
  // "KivoSVG/Gradient", bit 4 makes that 29, "Custom/GradientTextureWater".
  int flags = objectFlags | kind;
  // Glowing shapes keep their brightness whatever the light, so a lit object's Glow shape uses an
  // unlit shader.
  if (userType == UserType::GlowNightOnly || userType == UserType::Glow) flags &= ~Lit;
  if (Contains(current, "Gradient") || Contains(current, "_gradient")) flags |= GradientTexture;

  const Shader* shader = GetShaderFromShaderFlags(flags);
  // For example, an unlit masked opaque shape has 64 | 1 = 65, which has no entry.
  if (!shader) {
    Log::Warning("{} failed to assign correct shader, flags: {}. Had shader: {}", GetObject()->HierarchyName(),
                 FlagNames(flags), current);
    shader = GetShaderFromShaderFlags(Transparent | Lit);
  }
  // Both types count as plain Transparent in the flags, so this value is what marks them as
  // night-only.
  if (userType == UserType::NightOnly || userType == UserType::GlowNightOnly)
    material.SetFloat(NIGHT_ONLY_PARAMETER_ID, 1);
  material.SetShader(shader);
}

}  // namespace kivo
