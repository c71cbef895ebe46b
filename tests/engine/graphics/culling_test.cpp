#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include <fmt/format.h>

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/application.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {

/// Counts the callbacks that its object's renderer brings it.
class Lamp : public Component {
 public:
  int Called = 0;
  /// Asks its renderer to skip the callbacks until something changes.
  bool Resting = false;

 protected:
  void OnWillRender(Camera& /*camera*/) override {
    ++Called;
    if (Resting) GetComponent<Renderer>()->SkipCallbacks(*this);
  }
};

/// Answers no callback.
class Mark : public Component {};

REGISTER_COMPONENT(Lamp, Component);
REGISTER_COMPONENT(Mark, Component);

namespace {

/// A camera that sees x from -8 to 8, and a square in its view below a parent.
class Culling : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(160, 90);
    test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5}}");
    test::AddObjects(
        "{name: Shelf, children: [{name: Box, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}}, "
        "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit}]}}]}");
    box = test::ComponentAt<MeshRenderer>("Shelf/Box");
    Renderer::CheckKeptBounds = true;
  }
  void TearDown() override { Renderer::CheckKeptBounds = false; }

  /// A text, which keeps no bounds, and 20 pads 3 apart from x = -30 on, without the check of kept bounds: Pad8 to
  /// Pad12 lie in the view.
  void AddLabelAndPads() {
    Renderer::CheckKeptBounds = false;
    test::AddObjects("{name: Label, TextMesh: {Text: Hi}}");
    for (int i = 0; i < 20; ++i)
      test::AddObjects(
          fmt::format("{{name: Pad{}, MeshFilter: {{SharedMesh: {{quad: [{}, 2, 0.5, 0.5]}}}}, "
                      "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit}}]}}}}",
                      i, -30 + 3 * i));
  }

  /// After two steps: a renderer counts as visible for a frame after it was last seen.
  bool Seen() {
    Application::Step(false);
    Application::Step(false);
    return box->IsVisible();
  }

  /// Each change that can move the box into the view or out of it, in turn, with whether it is seen after it.
  struct Change {
    const char* what;
    std::function<void()> make;
    bool seen;
  };
  std::vector<Change> Changes() {
    const Ref<GameObject> shelf = test::ObjectAt("Shelf");
    const Ref<GameObject> thing = box->GetObject();
    away = MakeAsset<Mesh>();
    away->AddQuad({30, 0, 1, 1});
    return {
        {"its parent moved it out", [=] { shelf->SetPosition({20, 0, 0}); }, false},
        {"its parent brought it back", [=] { shelf->SetPosition({0, 0, 0}); }, true},
        {"it grew into the view from outside",
         [=, this] {
           shelf->SetPosition({20, 0, 0});
           Seen();
           shelf->SetLocalScale({20, 1, 1});
         },
         true},
        {"its mesh moved out", [=] { thing->GetComponent<MeshFilter>()->SharedMesh->SetVertices({{30, 0, 0}}); },
         false},
        {"its mesh came back",
         [=] {
           shelf->SetLocalScale({1, 1, 1});
           shelf->SetPosition({0, 0, 0});
           thing->GetComponent<MeshFilter>()->SharedMesh->SetVertices({{0, 0, 0}, {1, 1, 0}});
         },
         true},
        {"another mesh, out of the view", [=, this] { thing->GetComponent<MeshFilter>()->SetSharedMesh(away); }, false},
        {"a mesh in the view again",
         [this] {
           away->Clear();
           away->AddQuad({0, 0, 1, 1});
         },
         true},
        {"a layer that the camera leaves out",
         [=] { test::ComponentAt<Camera>("Camera")->CullingMask = ~(1 << 3), thing->SetLayer(3); }, false},
        {"back on a layer that it sees", [=] { thing->SetLayer(0); }, true},
        {"disabled", [this] { box->SetEnabled(false); }, false},
        {"enabled", [this] { box->SetEnabled(true); }, true},
        {"the mesh went, and the point that stands for it is in the view", [this] { DestroyImmediate(away); }, true},
        {"above the view", [=] { shelf->SetPosition({0, 20, 0}); }, false},
        {"a material that leans it into the view", [this] { box->SharedMaterial()->EnableKeyword("SKEW_OBJECT"); },
         true},
        {"upright again", [this] { box->SharedMaterial()->DisableKeyword("SKEW_OBJECT"); }, false},
    };
  }

  Ref<MeshRenderer> box;
  Ref<Mesh> away;
};

// The bounds that culling keeps follow each change that can move a thing into the view or out of it.
TEST_F(Culling, KeptBoundsFollowEveryChangeOfWhatIsSeen) {
  ASSERT_TRUE(Seen());
  for (const auto& [what, make, seen] : Changes()) {
    make();
    EXPECT_EQ(Seen(), seen) << what;
  }
}

// Where no renderer changed since the last step, culling tests only those that keep no bounds, and sees what it
// saw; each change that can move a thing into the view or out of it is culled at once.
TEST_F(Culling, AStepAtRestCullsOnlyWhatKeepsNoBounds) {
  AddLabelAndPads();
  ASSERT_TRUE(Seen());
  const auto culled_at_rest = [&] {
    const int64_t before = Camera::EntriesCulled();
    Seen();
    return Camera::EntriesCulled() - before;
  };
  EXPECT_EQ(culled_at_rest(), 2) << "the label, twice";
  // Asked for in every step, to read it: the material is its own already.
  box->OwnMaterial();
  Seen();
  box->OwnMaterial();
  EXPECT_EQ(culled_at_rest(), 2) << "its own material, asked for again";

  for (const auto& [what, make, seen] : Changes()) {
    make();
    EXPECT_EQ(Seen(), seen) << what;
    EXPECT_TRUE(test::ComponentAt<MeshRenderer>("Pad10")->IsVisible()) << what;
    EXPECT_FALSE(test::ComponentAt<MeshRenderer>("Pad0")->IsVisible()) << what;
    EXPECT_EQ(culled_at_rest(), 2) << "at rest again after: " << what;
  }
}

// While one renderer moves in every step, culling tests only it and those that keep no bounds, and sees the others as
// it saw them; the moving one is seen or not as it comes and goes, and one that comes culls all anew.
TEST_F(Culling, AStepInWhichOneThingMovesCullsOnlyIt) {
  AddLabelAndPads();
  const Ref<GameObject> pad = test::ObjectAt("Pad10");
  const Ref<GameObject> shelf = test::ObjectAt("Shelf");
  ASSERT_TRUE(Seen());
  const auto culled_in_a_step = [&](float x) {
    pad->SetPosition({x, 0, 0});
    const int64_t before = Camera::EntriesCulled();
    Application::Step(false);
    return Camera::EntriesCulled() - before;
  };
  culled_in_a_step(0.1f);
  EXPECT_EQ(culled_in_a_step(0.2f), 2) << "the label and the pad";
  EXPECT_EQ(culled_in_a_step(0.3f), 2);
  // Out of the view and back, a little at a time and at once.
  for (const float x : {30.0f, 30.1f, 0.0f, 0.1f}) {
    EXPECT_EQ(culled_in_a_step(x), 2) << x;
    Application::Step(false);
    EXPECT_EQ(test::ComponentAt<MeshRenderer>("Pad10")->IsVisible(), x < 10) << x;
    EXPECT_TRUE(box->IsVisible()) << x;
  }
  // Two that move in one step, one below the other.
  shelf->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(culled_in_a_step(0.2f), 3) << "the label, the pad and the box";
  shelf->SetPosition({40, 0, 0});
  culled_in_a_step(0.3f);
  Application::Step(false);
  EXPECT_FALSE(box->IsVisible());
  // One that comes is culled with all the others.
  test::AddObjects(
      "{name: Late, MeshFilter: {SharedMesh: {quad: [0, 0, 1, 1]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit}]}}");
  EXPECT_GT(culled_in_a_step(0.4f), 20);
  EXPECT_EQ(culled_in_a_step(0.5f), 2);
  // One that goes is left out at once.
  test::ComponentAt<MeshRenderer>("Late")->SetEnabled(false);
  culled_in_a_step(0.6f);
  EXPECT_FALSE(test::ComponentAt<MeshRenderer>("Late")->IsVisible());
  EXPECT_EQ(culled_in_a_step(0.7f), 2);
}

// A field set from outside, without telling, is what the check of kept bounds finds.
TEST_F(Culling, TheCheckFindsBoundsChangedWithoutTelling) {
  ASSERT_TRUE(Seen());
  const Ref<Mesh> away = MakeAsset<Mesh>();
  away->AddQuad({30, 0, 1, 1});
  // The old mesh stays alive: one let go is gone, and culling then works its bounds out anew by itself.
  const Ref<Mesh> kept = box->GetComponent<MeshFilter>()->SharedMesh;
  box->GetComponent<MeshFilter>()->SharedMesh = away;
  test::ExpectLog("Culling kept old bounds for 'Shelf/Box'");
  Seen();
  box->BoundsChanged();
  EXPECT_FALSE(Seen());
}

// Culling reads ahead of the entry it is at; an entry further on whose mesh was let go since it was kept is not
// touched before its renderer is asked again (the sanitizers see the freed mesh otherwise).
TEST_F(Culling, ReadingAheadLeavesAMeshThatIsGoneAlone) {
  for (int i = 0; i < 10; ++i)
    test::AddObjects(
        fmt::format("{{name: Pad{}, MeshFilter: {{SharedMesh: {{quad: [{}, -1, 0.5, 0.5]}}}}, "
                    "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit}}]}}}}",
                    i, -7 + i));
  ASSERT_TRUE(Seen());
  for (int i = 0; i < 10; ++i) {
    const Ref<Mesh> other = MakeAsset<Mesh>();
    other->AddQuad({-7.0f + i, 2, 0.5f, 0.5f});
    test::ComponentAt<MeshFilter>(fmt::format("Pad{}", i))->SharedMesh = other;
  }
  EXPECT_TRUE(Seen());
  EXPECT_TRUE(test::ComponentAt<MeshRenderer>("Pad9")->IsVisible());
}

// Culling keeps bounds across a change of a material's shader or keywords, unless the change leans the thing: the
// globe's shaders lean it over the whole height of the view.
TEST_F(Culling, AMaterialThatComesToLeanItsThingBringsItIntoTheView) {
  test::ObjectAt("Shelf")->SetPosition({0, 20, 0});
  EXPECT_FALSE(Seen());
  const Ref<Material> material = box->SharedMaterial();
  material->SetShader(Shader::Find("Custom/OpaqueUnlit"));
  material->EnableKeyword("DIM");
  EXPECT_FALSE(Seen()) << "nothing that leans";
  material->EnableKeyword("SKEW_OBJECT");
  EXPECT_TRUE(Seen());
  material->DisableKeyword("SKEW_OBJECT");
  EXPECT_FALSE(Seen());
  material->SetShader(Shader::Find("Map/SkewedObjectOpaque"));
  EXPECT_TRUE(Seen());
}

// A particle system without particles is culled as a point at its object until it emits; then it follows its
// particles, here from beside the view into it.
TEST_F(Culling, ParticlesThatStartFlyingAreSeenWhereTheyFly) {
  test::AddObjects(
      "{name: Jet, at: [20, 0], ParticleSystem: {PlayOnAwake: false, RateOverTime: 30, Direction: 180, Spread: 0, "
      "StartSpeed: 40, StartLifetime: 1}, ParticleSystemRenderer: {}}");
  const Ref<ParticleSystem> jet = test::ComponentAt<ParticleSystem>("Jet");
  const Ref<ParticleSystemRenderer> drawn = test::ComponentAt<ParticleSystemRenderer>("Jet");
  const auto seen = [&] {
    Seen();
    return drawn->IsVisible();
  };
  EXPECT_FALSE(seen());
  EXPECT_FALSE(seen()) << "its point, kept";
  jet->Play();
  bool came = false;
  for (int step = 0; step < 30 && !came; ++step) came = seen();
  EXPECT_TRUE(came);
  jet->Stop();
  test::StepSeconds(1.5f);
  EXPECT_EQ(jet->ParticleCount(), 0);
  EXPECT_FALSE(seen());
  jet->Play();
  came = false;
  for (int step = 0; step < 30 && !came; ++step) came = seen();
  EXPECT_TRUE(came) << "and again after it ran out";
}

// A callback that asks to be skipped is not called again until its object moves, its components change, its
// property block is set, or all are called back.
TEST_F(Culling, SkippedCallbacksComeBackWithEveryChange) {
  Renderer::CheckKeptBounds = false;
  const Ref<Lamp> lamp = box->GetObject()->AddComponent<Lamp>();
  lamp->Resting = true;
  Seen();
  const int called = lamp->Called;
  ASSERT_GT(called, 0);
  Seen();
  Seen();
  EXPECT_EQ(lamp->Called, called) << "skipped while nothing changes";

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"its parent moved", [] { test::ObjectAt("Shelf")->SetPosition({0.5f, 0, 0}); }},
      {"its property block was set", [&] { box->SetPropertyBlock({}); }},
      {"all were called back", [] { Renderer::CallBackAll(); }},
      {"a component was added", [&] { box->GetObject()->AddComponent<Mark>(); }},
  };
  for (const auto& [what, change] : changes) {
    const int before = lamp->Called;
    change();
    Seen();
    EXPECT_GT(lamp->Called, before) << what;
    const int after = lamp->Called;
    Seen();
    EXPECT_EQ(lamp->Called, after) << what << ", and then skipped again";
  }

  // With another that answers the callback beside it, none is skipped.
  box->GetObject()->AddComponent<Lamp>();
  const int before = lamp->Called;
  Seen();
  Seen();
  EXPECT_EQ(lamp->Called, before + 4);
}

}  // namespace
}  // namespace kivo
