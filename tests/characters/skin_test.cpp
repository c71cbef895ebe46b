/*
 * Checks which meshes of a small pet count as skin and which pairings of colour type and value the
 * static shader setters accept. The Skin tests build a SkinHelper on the fixture's root and
 * compare the meshes it returns by name or count. The last test needs no fixture: it looks up body
 * parts through a component built from scene text.
 */
#include <gtest/gtest.h>

#include "characters/rig/body_parts_cache.h"
#include "characters/rig/skin_helper.h"
#include "render/mesh/svg_mesh_interface.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using Type = SkinHelper::ColorTypeEnum;
using Purpose = SkinHelper::FloatPurposeEnum;

class Skin : public testing::Test {
 protected:
  Skin() {
    test::AddCamera();
    // Paw starts inactive, yet it appears in the expected list, so inactive children are searched
    // too. FaceParts must be missing from that list.
    root = test::AddObjects(
        "{name: Pet, SvgMeshInterface: {}, children: [{name: Tail, SvgMeshInterface: {}}, "
        "{name: FaceParts, SvgMeshInterface: {}}, {name: Paw, active: false, SvgMeshInterface: {}}]}");
  }

  static List<std::string> Names(const SkinHelper::Meshes& meshes) {
    List<std::string> names;
    for (const auto& mesh : meshes) names.Add(mesh->Name());
    return names;
  }

  Ref<GameObject> root;
};

TEST_F(Skin, APetIsSkinAndFrecklesAllOverButNeverInTheFace) {
  SkinHelper skin(root);
  EXPECT_EQ(Names(skin.TrySetupBodySVGs(true)), (List<std::string>{"Pet", "Tail", "Paw"}));
  // The freckle list holds six entries per skin mesh, so Pet, Tail and Paw give 18.
  EXPECT_EQ(skin.TrySetupFreckleSVGs(true).Count(), 6 * 3);
  // A character's meshes without a drawing show no skin at all.
  EXPECT_TRUE(skin.TrySetupBodySVGs(false).empty());
}

TEST_F(Skin, DirtHasNoColourAndSkinNoFloat) {
  SkinHelper skin(root);
  // With an empty mesh list DirtColor passes quietly; the same call with real meshes throws.
  SkinHelper::SetBodyShaderColor({}, Color::White(), Type::DirtColor);
  EXPECT_THROW(SkinHelper::SetBodyShaderColor(skin.TrySetupBodySVGs(true), Color::White(), Type::DirtColor), Exception);
  EXPECT_THROW(SkinHelper::SetBodyShaderFloat(Type::SkinColor, Purpose::Gradient, skin.BodySVGs(), 1), Exception);
  EXPECT_THROW(SkinHelper::SetBodyShaderTexture(Type::DiseaseColor, skin.BodySVGs(), nullptr), Exception);
  SkinHelper::SetBodyShaderFloat(Type::DiseaseColor, Purpose::Gradient, skin.BodySVGs(), 0.5f);
  SkinHelper::SetBodyShaderFloat(Type::DirtColor, Purpose::ColorAlpha, skin.BodySVGs(), 0.5f);

  // An unsupported float such as Scale on DiseaseColor is logged, not thrown, so the expected
  // message is announced before the call that produces it.
  test::ExpectLog(
      "SetBodyShaderFloat tried to set a float using Scale, but the shader used for DiseaseColor didn't have "
      "such a float!");
  SkinHelper::SetBodyShaderFloat(Type::DiseaseColor, Purpose::Scale, skin.BodySVGs(), 1);
}

TEST(BodyPartsCache, NamesItsPartsAndNotTheHeadPivot) {
  const Ref<BodyPartsCache> cache =
      test::AddObjects("{name: Dog, BodyPartsCache: {Butt: ./Tail}, children: [{name: Tail}]}")
          ->GetComponent<BodyPartsCache>();
  EXPECT_EQ(cache->GetBodyPart(HealthComponent::BodyParts::Butt), test::ObjectAt("Dog/Tail"));
  // Nose was not given in the scene text, so its lookup yields an empty reference, whereas
  // HeadPivot is refused with an exception.
  EXPECT_FALSE(cache->GetBodyPart(HealthComponent::BodyParts::Nose));
  EXPECT_THROW(cache->GetBodyPart(HealthComponent::BodyParts::HeadPivot), Exception);
}

}  // namespace
}  // namespace kivo
