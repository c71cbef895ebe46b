/*
 * Gathers the meshes below a root once, sorts them into skin and skin details by the user types of
 * their shapes, and sets shader properties on whichever list a caller passes in. The setters are
 * static and keep nothing, so tints must be set again on meshes found by a later search.
 */
#include "characters/rig/skin_helper.h"

#include "engine/base/enum_name.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/graphics/shader.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

namespace {

using UserType = SvgMeshInterface::UserType;

int PropertyId(const char* name) { return Shader::PropertyToId(name); }

// Being noreturn, it can end a switch case without a break.
[[noreturn]] void NotImplemented(std::string_view what) { Raise("{} hasn't been properly implemented yet!", what); }

/// Appends the meshes that show `userType` somewhere; faces are never tinted.
void AppendForUserType(const SkinHelper::Meshes& all, UserType userType, bool isPet, SkinHelper::Meshes& svgs) {
  for (const Ref<SvgMeshInterface>& svg : all) {
    // The name test is case-sensitive and matches anywhere: "LeftFace" is skipped, "Surface" is
    // not.
    if (!svg || svg->Name().find("Face") != std::string::npos) continue;
    if (isPet) {
      svgs.Add(svg);
      continue;
    }
    const Ref<SVGMeshComponent> mesh = svg->MeshComponent();
    if (!mesh) continue;
    const List<uint8_t>& types = mesh->UserTypes();
    if (types.empty()) continue;
    for (const uint8_t type : types) {
      if (type == static_cast<uint8_t>(userType)) {
        svgs.Add(svg);
        // One matching shape is enough; without the break, a mesh with two skin shapes would be
        // listed twice.
        break;
      }
    }
  }
}

}  // namespace

// Inactive parts are included, so they are tinted before they are shown. Meshes added to the rig
// afterwards need a new helper. A null root gives empty lists.
SkinHelper::SkinHelper(const Ref<GameObject>& root)
    : allSvgs(root ? root->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include) : Meshes()) {}

const SkinHelper::Meshes& SkinHelper::TrySetupBodySVGs(bool isPet) {
  // The returned reference is to this member, so the next call changes the list a caller still
  // holds.
  bodySVGs.clear();
  AppendForUserType(allSvgs, UserType::Skin, isPet, bodySVGs);
  return bodySVGs;
}

const SkinHelper::Meshes& SkinHelper::TrySetupFreckleSVGs(bool isPet) {
  freckleSVGs.clear();
  // Each type is a separate pass, so a mesh with both a scar and a nose is listed twice.
  for (const UserType type :
       {UserType::Freckle, UserType::Tattoo, UserType::Scar, UserType::Blush, UserType::Wrinkle, UserType::Nose}) {
    AppendForUserType(allSvgs, type, isPet, freckleSVGs);
  }
  return freckleSVGs;
}

void SkinHelper::SetBodyShaderColor(const Meshes& svgs, Color color, ColorTypeEnum type) {
  for (const Ref<SvgMeshInterface>& svg : svgs) {
    int property = 0;
    switch (type) {
      case ColorTypeEnum::SkinColor: property = PropertyId(SKIN_COLOR_PROPERTY); break;
      case ColorTypeEnum::DiseaseColor: property = PropertyId(DISEASE_COLOR_PROPERTY); break;
      case ColorTypeEnum::DirtColor: NotImplemented(EnumName(type));
    }
    // Only shapes of type Skin are addressed, whichever list was passed in.
    if (svg) svg->SetAlternateColor(color, UserType::Skin, true, property);
  }
}

void SkinHelper::SetBodyShaderFloat(ColorTypeEnum type, FloatPurposeEnum floatSpecifier, const Meshes& svgs,
                                    float value) {
  for (const Ref<SvgMeshInterface>& svg : svgs) {
    const char* property = nullptr;
    if (type == ColorTypeEnum::SkinColor) NotImplemented(EnumName(type));
    if (type == ColorTypeEnum::DiseaseColor && floatSpecifier == FloatPurposeEnum::Gradient) {
      property = DISEASE_GRADIENT_PROPERTY;
    } else if (type == ColorTypeEnum::DirtColor && floatSpecifier == FloatPurposeEnum::StartOffset) {
      property = DIRT_STARTOFFSET_PROPERTY;
    } else if (type == ColorTypeEnum::DirtColor && floatSpecifier == FloatPurposeEnum::Scale) {
      property = DIRT_SCALE_PROPERTY;
    } else if (type == ColorTypeEnum::DirtColor && floatSpecifier == FloatPurposeEnum::ColorAlpha) {
      property = DIRT_ALPHA_PROPERTY;
    }
    // An unsupported pair is logged once per mesh and skipped, whereas SkinColor raises:
    // DiseaseColor with Scale on three meshes logs three errors and sets nothing.
    if (!property) {
      Log::Error(
          "SetBodyShaderFloat tried to set a float using {}, but the shader used for {} didn't have such a float!",
          EnumName(floatSpecifier), EnumName(type));
      continue;
    }
    if (svg) svg->SetFloat(PropertyId(property), value, true);
  }
}

void SkinHelper::SetBodyShaderTexture(ColorTypeEnum type, const Meshes& svgs, const Ref<Texture>& texture) {
  for (const Ref<SvgMeshInterface>& svg : svgs) {
    if (type != ColorTypeEnum::DirtColor) NotImplemented(EnumName(type));
    if (svg) svg->SetTexture(PropertyId(DIRT_TEXTURE_PROPERTY), texture);
  }
}

}  // namespace kivo
