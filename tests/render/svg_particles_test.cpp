/*
 * Covers the component that gives a particle system an SVG graphic as its mesh. A graphic named in
 * the scene is there once the object is active, and Play passes it to the particle renderer. A
 * graphic set from code has to be acquired through SetMesh.
 */
#include "render/mesh/svg_particle_system_component.h"

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt;

TEST(SvgParticles, PlayingGivesTheParticlesTheirGraphic) {
  // The object starts inactive and does not play on waking, so activation and Play can be checked
  // as separate steps.
  test::AddObjects(
      "{name: Crumbs, active: false, ParticleSystem: {PlayOnAwake: false}, SVGParticleSystemComponent: {Svg: "
      "food/apple}}");
  const Ref<SVGParticleSystemComponent> crumbs = ComponentAt<SVGParticleSystemComponent>("Crumbs");
  test::ObjectAt("Crumbs")->SetActive(true);
  ASSERT_TRUE(crumbs->GetMesh());
  crumbs->Play(false);
  EXPECT_EQ(ComponentAt<ParticleSystemRenderer>("Crumbs")->Mesh, crumbs->GetMesh());
  EXPECT_TRUE(ComponentAt<ParticleSystem>("Crumbs")->IsPlaying());
}

TEST(SvgParticles, AKeyCountsOnlyOnceItsMeshIsAcquired) {
  test::AddObjects("{name: Crumbs, ParticleSystem: {PlayOnAwake: false}, SVGParticleSystemComponent: {}}");
  const Ref<SVGParticleSystemComponent> crumbs = ComponentAt<SVGParticleSystemComponent>("Crumbs");
  crumbs->Svg = SVGMeshResource::Reference::Named("food/apple");
  // SetMesh returns true when it acquires a mesh. Assigning Svg does not count as holding it, so
  // the first call still has work to do and the second has none.
  EXPECT_TRUE(crumbs->SetMesh(crumbs->Svg.ToResourceID(), false)) << "a new key is acquired";
  EXPECT_FALSE(crumbs->SetMesh(crumbs->Svg.ToResourceID(), false)) << "the held key is current";
  EXPECT_TRUE(crumbs->GetMesh());
}

}  // namespace
}  // namespace kivo
