#include <gmock/gmock.h>

#include <functional>

#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

std::string Square(std::string_view name, float x, float z, std::string_view shader, std::string_view color) {
  return fmt::format(
      "- {{name: {}, at: [{}, 0], z: {}, MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
      "MeshRenderer: {{SharedMaterials: [{{Shader: {}, Values: {{_Color: {}}}}}]}}}}\n",
      name, x, z, shader, color);
}

/// How many pixels of the picture as the steps left it differ from the same scene drawn whole.
int PixelsDrawnWrong() {
  const Image shown = Display::Shown();
  const Image whole = Display::Screenshot();
  int wrong = 0;
  for (size_t at = 0; at < whole.Pixels.size(); ++at) wrong += shown.Pixels[at] != whole.Pixels[at];
  return wrong;
}

/// A thing named `name` of one flat colour whose drawing shows `mesh`, drawn and then left at rest.
Ref<MeshFilter> AtRest(std::string_view name, const Ref<Mesh>& mesh, std::string_view colour = "ffffff") {
  test::AddObjects(
      fmt::format("{{name: {}, MeshFilter: {{}}, MeshRenderer: {{SharedMaterials: [{{Shader: "
                  "Custom/OpaqueUnlit, Values: {{_Color: {}}}}}]}}}}",
                  name, colour));
  const Ref<MeshFilter> filter = test::ComponentAt<MeshFilter>(name);
  filter->SetSharedMesh(mesh);
  Application::Step(true);
  Application::Step(true);
  EXPECT_FALSE(Display::HasNewPicture());
  return filter;
}

/// A mesh of `count` squares `side` wide, each of a colour of its own: `place(square)` gives a square's lower left
/// corner and its colour.
Ref<Mesh> SquaresMesh(int count, float side, const std::function<std::pair<Vector3, Color32>(int)>& place) {
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  std::vector<Vector3> corners;
  std::vector<Color32> colours;
  std::vector<int> triangles;
  for (int square = 0; square < count; ++square) {
    const auto first = static_cast<int>(corners.size());
    const auto [at, colour] = place(square);
    for (const Vector2 corner : {Vector2(0, 0), Vector2(side, 0), Vector2(side, side), Vector2(0, side)}) {
      corners.emplace_back(at.x + corner.x, at.y + corner.y, at.z);
      colours.push_back(colour);
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh->SetVertices(corners);
  mesh->SetColors(colours);
  mesh->SetTriangles(triangles);
  return mesh;
}

/// Turns the board's drawing to each frame in turn: each picture is new, draws fewer than `limit` pixels and equals
/// the same drawn whole.
void ExpectEachTurnDrawsUnder(const Ref<MeshFilter>& board, std::initializer_list<Ref<Mesh>> frames, int64_t limit) {
  for (const Ref<Mesh>& turned : frames) {
    board->SetSharedMesh(turned);
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture());
    EXPECT_LT(Display::PixelsDrawn() - before, limit);
    EXPECT_EQ(PixelsDrawnWrong(), 0);
  }
}

/// Each test draws its own scene from an empty world, and leaves the world empty and lit as usual.
class Redraw : public testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(160, 90); }
  void TearDown() override {
    Shader::Globals().SetColor("_GlobalLight", Color::White());
    test::ClearScene();
  }
};

// Each change is drawn only where it shows, and the picture then equals one drawn whole.
TEST_F(Redraw, APictureDrawnAgainInPartsEqualsOneDrawnWhole) {
  const Ref<Camera> camera =
      test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}")
          ->GetComponent<Camera>();
  // Behind all, over most of the view: moving the camera changes nearly every pixel.
  test::AddObjects(
      "{name: Backdrop, z: 5, MeshFilter: {SharedMesh: {quad: [-7, -4, 14, 8]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
  test::AddObjects(
      Square("Near", -5, 1, "Custom/OpaqueUnlit", "ff0000") + Square("Far", -4, 2, "Custom/OpaqueUnlit", "0000ff") +
      Square("Glass", -4.5f, 0, "Custom/TransparentUnlit", "00ff0080") +
      Square("Pane", 3, 0, "Custom/TransparentUnlit", "ff00ff80") + Square("Lit", 5, 0, "Custom/Opaque", "ffffff"));
  const auto renderer = [](std::string_view name) { return test::ComponentAt<MeshRenderer>(name); };
  Application::Step(true);
  ASSERT_TRUE(Display::HasNewPicture());

  const int64_t drawn = Display::PicturesDrawn();
  Application::Step(true);
  Application::Step(true);
  EXPECT_FALSE(Display::HasNewPicture()) << "nothing changed";
  EXPECT_EQ(Display::PicturesDrawn(), drawn);

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved behind glass", [] { test::ObjectAt("Far")->SetPosition({-3.5f, 0.5f, 2}); }},
      {"coloured anew", [&] { renderer("Pane")->OwnMaterial()->SetMainColor(Color(0, 1, 1, 0.5f)); }},
      {"in front of another transparent one", [] { test::ObjectAt("Pane")->SetPosition({-4, 0, -1}); }},
      {"hidden", [] { test::ObjectAt("Near")->SetActive(false); }},
      {"shown again", [] { test::ObjectAt("Near")->SetActive(true); }},
      {"sorted behind the glass that it lies in front of", [&] { renderer("Pane")->SortingOrder = -5; }},
      {"lit otherwise", [] { Shader::Globals().SetColor("_GlobalLight", Color(0.5f, 0.25f, 1)); }},
      {"on another background", [&] { camera->BackgroundColor = Color(1, 1, 0); }},
      {"seen from a little aside", [&] { camera->GetObject()->SetPosition({0.5f, 0, -10}); }},
      {"seen from elsewhere, which changes most of the picture",
       [&] { camera->GetObject()->SetPosition({3, 1, -10}); }},
      {"several at once",
       [] {
         test::ObjectAt("Lit")->SetPosition({6, -2, 0});
         test::ObjectAt("Near")->SetPosition({-6, 2, 1});
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture()) << what;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << what;
  }
}

TEST_F(Redraw, ChangesHoldWhatMovedAndWhatWasDrawnInAnotherOrder) {
  const auto box = [](int left) { return PixelBox{left, 0, left + 10, 10}; };
  const std::vector<DrawnPiece> before = {{1, box(0)}, {2, box(20)}, {3, box(40)}, {4, box(60)}};
  EXPECT_TRUE(Display::Changes(before, before).empty());

  // The third is drawn before the second.
  const std::vector<DrawnPiece> swapped = {{1, box(0)}, {3, box(40)}, {2, box(20)}, {4, box(60)}};
  const List<PixelBox> reordered = Display::Changes(before, swapped);
  ASSERT_EQ(reordered.Count(), 1);
  EXPECT_TRUE(reordered[0].Overlaps(box(20)) || reordered[0].Overlaps(box(40)));

  // The fourth changed and a fifth came: the old and the new places, and nothing of the rest.
  const std::vector<DrawnPiece> moved = {{1, box(0)}, {2, box(20)}, {3, box(40)}, {9, box(80)}, {5, box(100)}};
  const List<PixelBox> boxes = Display::Changes(before, moved);
  for (const int left : {60, 80, 100}) {
    EXPECT_TRUE(std::ranges::any_of(boxes, [&](const PixelBox& changed) { return changed.Overlaps(box(left)); }));
  }
  for (const int left : {0, 20, 40}) {
    EXPECT_TRUE(std::ranges::none_of(boxes, [&](const PixelBox& changed) { return changed.Overlaps(box(left)); }));
  }

  // Small changes far apart stay apart: joined into a few boxes, they would cover most of the picture.
  std::vector<DrawnPiece> apart_before, apart_after;
  for (const int at : {0, 1, 2, 3, 4, 5, 6, 7}) {
    const PixelBox small{at * 200, (at % 2) * 600, at * 200 + 10, (at % 2) * 600 + 10};
    apart_before.push_back({static_cast<uint64_t>(10 + at), small});
    apart_after.push_back({static_cast<uint64_t>(20 + at), small});
  }
  long area = 0;
  for (const PixelBox& changed : Display::Changes(apart_before, apart_after)) area += changed.Area();
  EXPECT_EQ(area, 8 * 100);
  // Near each other, one box costs less to draw than two.
  const List<PixelBox> near = Display::Changes({{1, box(0)}, {2, box(30)}}, {{3, box(0)}, {4, box(30)}});
  ASSERT_EQ(near.Count(), 1);
  EXPECT_EQ(near[0], (PixelBox{0, 0, 40, 10}));
}

// A thing beside the view paints none of its pixels, so moving it there draws nothing.
TEST_F(Redraw, AThingBesideTheViewDrawsNothing) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(Square("Beside", -12, 0, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Inside", 0, 0, "Custom/OpaqueUnlit", "0000ff"));
  Application::Step(true);
  ASSERT_TRUE(Display::HasNewPicture());
  Application::Step(true);
  ASSERT_FALSE(Display::HasNewPicture());

  const int64_t pixels = Display::PixelsDrawn();
  test::ObjectAt("Beside")->SetPosition({-13, 1, 0});
  Application::Step(true);
  EXPECT_FALSE(Display::HasNewPicture());
  EXPECT_EQ(Display::PixelsDrawn(), pixels);
  test::ObjectAt("Beside")->SetPosition({-6, 1, 0});
  Application::Step(true);
  EXPECT_TRUE(Display::HasNewPicture()) << "it came into sight";
  EXPECT_EQ(PixelsDrawnWrong(), 0);
}

// A thing that drifts a tenth of a pixel a step is drawn again only once it has gone a quarter of a pixel since it was
// last drawn, and one that moves in depth at once. A step in which it is held where it was drawn describes nothing
// again.
TEST_F(Redraw, ASlowDriftIsDrawnAgainOnlyOnceItHasGoneAQuarterOfAPixel) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(Square("Cloud", 0, 1, "Custom/OpaqueUnlit", "0000ff") +
                   Square("Kite", 1.5f, 0, "Custom/OpaqueUnlit", "ff0000"));
  const Ref<GameObject> cloud = test::ObjectAt("Cloud");
  Application::Step(true);
  ASSERT_TRUE(Display::HasNewPicture());

  // Ten pixels a unit.
  int drawn = 0;
  const int64_t described = DrawList::CallsDescribed();
  for (int step = 1; step <= 30; ++step) {
    cloud->SetPosition({0.01f * static_cast<float>(step), 0, 1});
    Application::Step(true);
    drawn += Display::HasNewPicture() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 10);
  EXPECT_EQ(DrawList::CallsDescribed() - described, drawn) << "the cloud alone, in the steps that drew";
  EXPECT_EQ(PixelsDrawnWrong(), 0) << "drawn where it is in the last step";

  // Nearer, in front of the other, without moving in the plane.
  Application::Step(true);
  cloud->SetPosition({0.3f, 0, -1});
  Application::Step(true);
  EXPECT_TRUE(Display::HasNewPicture());
  EXPECT_EQ(PixelsDrawnWrong(), 0);
  // Turned by a tenth of a degree: its corners move by under a fifth of a pixel.
  Application::Step(true);
  cloud->SetEulerAngles({0, 0, 0.1f});
  Application::Step(true);
  EXPECT_FALSE(Display::HasNewPicture());
}

// A thing that turns slowly is held by how far its vertices moved: twelve rays around a sun, whose box's corners lie
// half as far out again as their tips and so moved a quarter of a pixel sooner.
TEST_F(Redraw, ASlowTurnIsDrawnAgainOnlyOnceItsVerticesHaveGoneAQuarterOfAPixel) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  std::vector<Vector3> corners = {{0, 0, 0}};
  std::vector<int> triangles;
  for (int corner = 0; corner < 24; ++corner) {
    const float angle = static_cast<float>(corner) * kPi / 12, reach = corner % 2 == 0 ? 2.0f : 1.2f;
    corners.emplace_back(reach * std::cos(angle), reach * std::sin(angle), 0);
    triangles.insert(triangles.end(), {0, 1 + corner, 1 + (corner + 1) % 24});
  }
  const Ref<Mesh> rays = MakeAsset<Mesh>();
  rays->SetVertices(corners);
  rays->SetTriangles(triangles);
  const Ref<GameObject> sun = AtRest("Rays", rays, "ffc000")->GetObject();

  // Ten pixels a unit: a fifth of a degree a step moves the tips by 0.07 of a pixel, and the box's corners by 0.099.
  int drawn = 0;
  for (int step = 1; step <= 28; ++step) {
    sun->SetEulerAngles({0, 0, 0.2f * static_cast<float>(step)});
    Application::Step(true);
    drawn += Display::HasNewPicture() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 7) << "in every fourth step, not every third";
  EXPECT_EQ(PixelsDrawnWrong(), 0) << "drawn where it is in the last step";
}

// A step whose calls, with all that their pieces follow from, are those of the step before keeps the last description;
// whatever they follow from, changed in place, is drawn at once.
TEST_F(Redraw, AStepAtRestDescribesNothingAgainAndAChangeInPlaceIsDrawnAtOnce) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      Square("Plain", -5, 0, "Custom/OpaqueUnlit", "ff0000") + Square("Pictured", -2, 0, "Unlit/Texture", "ffffff") +
      Square("Blocked", 1, 0, "Custom/TransparentUnlit", "00ff0080") + Square("Lit", 4, 0, "Custom/Opaque", "ffffff"));
  const Ref<Material> plain = test::ComponentAt<MeshRenderer>("Plain")->SharedMaterial();
  Image texels(2, 2);
  texels.Pixels = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(0, 0, 0)};
  const auto texture = MakeAsset<Texture>(std::move(texels));
  texture->Filter = TextureFilter::Point;
  test::ComponentAt<MeshRenderer>("Pictured")->SharedMaterial()->SetMainTexture(texture);
  const Ref<MeshRenderer> blocked = test::ComponentAt<MeshRenderer>("Blocked");
  const Ref<Mesh> mesh = test::ComponentAt<MeshFilter>("Plain")->SharedMesh;
  const auto at_rest = [](const char* after) {
    for (int step = 0; step < 3; ++step) Application::Step(true);
    const int64_t described = DrawList::CallsDescribed();
    const int64_t printed = PropertyBlock::ValuesPrinted();
    for (int step = 0; step < 10; ++step) {
      Application::Step(true);
      EXPECT_FALSE(Display::HasNewPicture()) << after;
    }
    EXPECT_EQ(DrawList::CallsDescribed(), described) << after;
    EXPECT_EQ(PropertyBlock::ValuesPrinted(), printed) << "the values of the materials and blocks, " << after;
  };
  at_rest("at first");

  PropertyBlock block;
  block.SetColor("_Color", Color(0, 0, 1, 0.5f));
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a material's colour, in place", [&] { plain->SetMainColor(Color(0, 0, 1)); }},
      {"a keyword of it", [&] { plain->EnableKeyword("DIM"); }},
      {"its texture's pixels", [&] { texture->EditImage().Pixels[0] = Color32(0, 0, 0); }},
      {"its texture's filter", [&] { texture->Filter = TextureFilter::Bilinear; }},
      {"a property block", [&] { blocked->SetPropertyBlock(block); }},
      {"a mesh's corners", [&] { mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}}); }},
      {"a global value", [] { Shader::Globals().SetColor("_GlobalLight", Color(0.5f, 0.25f, 1)); }},
      {"the material's colour as it was", [&] { plain->SetMainColor(Color(1, 0, 0)); }},
      {"another colour in the block",
       [&] {
         block.SetColor("_Color", Color(0, 1, 0, 0.5f));
         blocked->SetPropertyBlock(block);
       }},
      {"the global value as it was", [] { Shader::Globals().SetColor("_GlobalLight", Color::White()); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture()) << what;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << what;
    at_rest(what);
  }

  // The time, which changes in every step, moves a fluttering thing.
  const Ref<Material> flag = test::AddObjects(Square("Flag", 0, -1, "Custom/OpaqueUnlit", "ffff00"))
                                 ->GetComponent<MeshRenderer>()
                                 ->SharedMaterial();
  flag->EnableKeyword("SKEW_OBJECT");
  flag->SetFloat("_FlutterStrengthX", 0.5f);
  flag->SetFloat("_FlutterSpeedX", 3);
  for (int step = 0; step < 5; ++step) {
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture()) << "fluttering, step " << step;
  }
}

// While something moves, each call that stands as it stood keeps its pieces: only what moved is described again, each
// picture is the one drawn whole, and a drawing that turned to another frame before still knows what its frames share.
TEST_F(Redraw, WhileOneThingMovesOnlyItIsDescribedAgain) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(Square("Wall", 0, 2, "Custom/OpaqueUnlit", "8080ff") +
                   Square("Glass", -3, 0, "Custom/TransparentUnlit", "00ff0080") +
                   Square("Twin", 3, 0, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Other twin", 5, 1, "Custom/OpaqueUnlit", "ff0000"));
  // The twins are drawn with one mesh and one material: only their order tells them apart.
  test::ComponentAt<MeshFilter>("Other twin")->SetSharedMesh(test::ComponentAt<MeshFilter>("Twin")->SharedMesh);
  test::ComponentAt<MeshRenderer>("Other twin")
      ->SetSharedMaterial(test::ComponentAt<MeshRenderer>("Twin")->SharedMaterial());
  // A row of ten squares along the bottom, whose frames differ in the colour of the last.
  const auto frame = [](Color32 last) {
    return SquaresMesh(10, 0.9f, [last](int square) {
      return std::pair(Vector3(-7 + static_cast<float>(square), -4, 0),
                       square == 9 ? last : Color32(static_cast<uint8_t>(square * 20), 128, 64, 255));
    });
  };
  const Ref<Mesh> red = frame(Color32(255, 0, 0, 255)), blue = frame(Color32(0, 0, 255, 255)),
                  green = frame(Color32(0, 255, 0, 255));
  const Ref<MeshFilter> board = AtRest("Board", red);
  // Ten pixels a unit: the board is some 100 by 13 pixels, a square 9 by 9.
  ExpectEachTurnDrawsUnder(board, {blue}, 20 * 20);

  // The step after a screenshot describes every call again. From then on, each picture drawn in part is drawn whole
  // beside it.
  Application::Step(true);
  Display::CheckPartsAgainstWhole = true;
  const int64_t wrong = Display::PixelsDrawnWrong();
  for (const char* name : {"Twin", "Other twin", "Twin"}) {
    const Ref<GameObject> mover = test::ObjectAt(name);
    for (int step = 1; step <= 4; ++step) {
      const int64_t described = DrawList::CallsDescribed();
      mover->SetPosition(mover->Position() + Vector3(0.3f, -0.2f, 0));
      Application::Step(true);
      EXPECT_TRUE(Display::HasNewPicture()) << name << ", step " << step;
      EXPECT_EQ(DrawList::CallsDescribed() - described, 1) << name << " alone, step " << step;
    }
  }
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  Display::CheckPartsAgainstWhole = false;
  // The board, left as it was through all of that, turns to a third frame drawing only its last square again.
  ExpectEachTurnDrawsUnder(board, {green, red}, 20 * 20);
}

// A particle system's change is its sparkles' own boxes, where they were and where they are, and not the box around all
// of them; a sparkle that has faded out has none.
TEST_F(Redraw, AParticleSystemChangesOnlyWhereItsSparklesMoved) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(Square("Wall", 0, 1, "Custom/OpaqueUnlit", "8080ff"));
  const Ref<ParticleSystem> sparkles =
      test::AddObjects(
          "{name: Sparkles, ParticleSystem: {EmissionEnabled: false, StartLifetime: 100, StartSize: 0.5, "
          "StartColor: ffff00}, ParticleSystemRenderer: {Look: Sparkle}}")
          ->GetComponent<ParticleSystem>();
  sparkles->Emit(3);
  // Ten pixels a unit: far apart, each a pixel a step.
  const Vector3 places[] = {{-6, -3, 0}, {6, 3, 0}, {0, 3.5f, 0}};
  for (int at = 0; at < 3; ++at) {
    sparkles->Particles()[at].Position = places[at];
    sparkles->Particles()[at].Velocity = {at == 1 ? -6.0f : 6.0f, 0, 0};
  }
  Application::Step(true);
  ASSERT_TRUE(Display::HasNewPicture());

  const auto pixels_in_a_step = [] {
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture());
    return Display::PixelsDrawn() - before;
  };
  // Each sparkle's box is some 15 pixels across, where the box around all three is 120 by 70.
  EXPECT_LT(pixels_in_a_step(), 3 * 20 * 20);
  // The third fades out: the step draws where it was, and then only the other two.
  sparkles->Particles()[2].StartColor = Color(1, 1, 0, 0);
  pixels_in_a_step();
  EXPECT_LT(pixels_in_a_step(), 2 * 20 * 20);

  // Standing still, they change nothing, though their mesh is made anew in every step.
  sparkles->Pause();
  Application::Step(true);
  Application::Step(true);
  EXPECT_FALSE(Display::HasNewPicture());
  EXPECT_EQ(PixelsDrawnWrong(), 0);
}

// A thing whose drawing turns to another frame that differs in one shape draws only that shape's box again, whatever
// order its shapes are sent in.
TEST_F(Redraw, AFrameThatDiffersInOneShapeChangesOnlyThatShape) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  // Rows of overlapping squares, each shape a little nearer than the one before, as art steps towards the viewer;
  // the two frames differ in the colour of one square in the middle.
  const auto frame = [](Color32 middle) {
    return SquaresMesh(40, 1.5f, [middle](int square) {
      const int column = square % 10, row = square / 10;
      return std::pair(Vector3(-5 + static_cast<float>(column) * 1.1f, -2.5f + static_cast<float>(row) * 1.3f,
                               -0.01f * static_cast<float>(square)),
                       square == 25 ? middle : Color32(static_cast<uint8_t>(square * 6), 128, 64, 255));
    });
  };
  const Ref<Mesh> red = frame(Color32(255, 0, 0, 255)), blue = frame(Color32(0, 0, 255, 255));
  const Ref<MeshFilter> filter = AtRest("Board", red);

  // The square is 15 pixels across; the board 115 by 55.
  ExpectEachTurnDrawsUnder(filter, {blue, red, blue}, 3 * 20 * 20);
}

// The software driver lets a row of samples just beside a box that it draws change too: a picture drawn whole that
// nothing resolved yet, and a box drawn before in the same picture, are resolved before a box is drawn beside them.
TEST_F(Redraw, APartDrawnBesideWhatIsNotYetResolvedLeavesItAsItWas) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  // A veil over all that lets the background through: drawing it twice over a sample shows.
  test::AddObjects(
      "{name: Veil, z: -1, MeshFilter: {SharedMesh: {quad: [-8, -5, 16, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: 0000ff80}}]}}");
  // Forty pixels a unit, and half a pixel off the grid: the boxes of the two squares, two pixels around each, touch
  // where the left one ends, at x 282, and meet from y 218 to 223, too far apart to be drawn as one.
  Screen::SetSize(640, 360);
  test::AddObjects(Square("Left", -2.0125f, 1, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Right", 0.1125f, 1, "Custom/OpaqueUnlit", "ffff00"));
  test::ObjectAt("Left")->SetPosition({-2.0125f, 0.0125f, 1});
  test::ObjectAt("Right")->SetPosition({0.1125f, 2.0125f, 1});
  const auto colour = [](std::string_view name, Color colour) {
    test::ComponentAt<MeshRenderer>(name)->OwnMaterial()->SetMainColor(colour);
  };
  Display::DrawWhole();
  Application::Step(true);
  colour("Left", Color(0, 1, 0));
  Application::Step(true);
  EXPECT_EQ(PixelsDrawnWrong(), 0) << "after a picture drawn whole";

  for (const Color each : {Color(0, 0, 1), Color(1, 0, 1)}) {
    colour("Left", each);
    colour("Right", each);
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    EXPECT_EQ(Display::PixelsDrawn() - before, 2 * 85 * 85) << "as two boxes";
    EXPECT_EQ(PixelsDrawnWrong(), 0) << "beside a box drawn before";
  }
}

// A thing that turns is drawn again within the box of its turned vertices, not of its turned bounds, which for blades
// around a hub holds up to twice as many pixels.
TEST_F(Redraw, AThingThatTurnsIsDrawnAgainWithinTheBoxOfItsTurnedVertices) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(Square("Wall", 0, 1, "Custom/OpaqueUnlit", "8080ff"));
  // Four blades two units long, each with a corner beside it and one inside.
  std::vector<Vector3> corners;
  std::vector<int> triangles;
  for (int blade = 0; blade < 4; ++blade) {
    const auto first = static_cast<int>(corners.size());
    const float angle = static_cast<float>(blade) * kPi / 2;
    corners.emplace_back(0, 0, 0);
    corners.emplace_back(2 * std::cos(angle), 2 * std::sin(angle), 0);
    corners.emplace_back(1.3f * std::cos(angle + 0.5f), 1.3f * std::sin(angle + 0.5f), 0);
    corners.emplace_back(0.5f * std::cos(angle + 0.2f), 0.5f * std::sin(angle + 0.2f), 0);
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 3, first + 2});
  }
  const Ref<Mesh> blades = MakeAsset<Mesh>();
  blades->SetVertices(corners);
  blades->SetTriangles(triangles);
  const Ref<GameObject> turning = AtRest("Blades", blades, "ff8000")->GetObject();

  // Ten pixels a unit: the blades' box is 44 pixels across with the edges' samples, and so is the box of their
  // vertices turned by 15 degrees; their bounds turned by as much reach 53, and by 45 degrees 61.
  for (const float degrees : {15.0f, 30.0f, 45.0f, 60.0f}) {
    turning->SetEulerAngles({0, 0, degrees});
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture()) << degrees;
    EXPECT_LE(Display::PixelsDrawn() - before, 44 * 44) << degrees;
  }
  EXPECT_EQ(PixelsDrawnWrong(), 0);
}

// A picture that changes in part, as a film's does, is drawn again only where its changed pixels show, shifted and
// scaled as the material shows it; at its edges, also where they are clamped beyond the picture.
TEST_F(Redraw, APictureThatChangesInPartIsDrawnAgainOnlyWhereItsPixelsChanged) {
  // Forty pixels a unit, so that boxes of change far apart stay apart.
  Screen::SetSize(640, 360);
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Screen, MeshFilter: {SharedMesh: {quad: [-6, -4, 12, 8]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Unlit/Texture}]}}");
  const Ref<Texture> film = MakeAsset<Texture>(64, 48);
  for (int at = 0; at < 64 * 48; ++at) {
    film->EditImage().Pixels[at] = Color32(static_cast<uint8_t>(at % 64 * 4), static_cast<uint8_t>(at / 64 * 5), 90);
  }
  const Ref<Material> look = test::ComponentAt<MeshRenderer>("Screen")->OwnMaterial();
  look->SetMainTexture(film);
  Application::Step(true);
  Application::Step(true);
  ASSERT_FALSE(Display::HasNewPicture());

  const auto change = [&](const PixelBox& within) {
    Image& pixels = film->EditImage(within);
    for (int y = within.bottom; y < within.top; ++y) {
      for (int x = within.left; x < within.right; ++x) pixels.Pixels[y * 64 + x] = Color32(255, 0, 200);
    }
  };
  const auto pixels_drawn = [](int64_t& drawn) {
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    drawn = Display::PixelsDrawn() - before;
    return Display::HasNewPicture();
  };
  // The screen is 480 by 320 pixels. The first change in part draws all of it, as nothing was known of the picture's
  // changes before.
  int64_t drawn = 0;
  change({30, 20, 34, 24});
  EXPECT_TRUE(pixels_drawn(drawn));
  EXPECT_GE(drawn, 480 * 320);
  // A texel shows 7.5 by 6.7 pixels: four texels, one beside them on each side for filtering and the edges' samples
  // are some 50 by 45 pixels. Each picture draws the last change's box again too.
  struct Case {
    const char* what;
    PixelBox texels;
    int64_t most;
  };
  for (const Case& c : {Case{"in the middle", {30, 20, 34, 24}, 55 * 50},
                        Case{"at the corner, clamped beyond it", {0, 0, 4, 4}, 55 * 50 + 45 * 40},
                        Case{"wide and low", {8, 40, 56, 42}, 45 * 40 + 385 * 35}}) {
    change(c.texels);
    EXPECT_TRUE(pixels_drawn(drawn)) << c.what;
    EXPECT_LE(drawn, c.most) << c.what;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << c.what;
  }
  // Two changes between pictures are both drawn.
  change({40, 5, 42, 7});
  change({10, 30, 12, 32});
  EXPECT_TRUE(pixels_drawn(drawn));
  EXPECT_EQ(PixelsDrawnWrong(), 0);

  // Shown shifted and at twice the size: the texel in the middle shows at the screen's upper right.
  look->SetMainTextureScale({0.5f, 0.5f});
  look->SetMainTextureOffset({0.25f, 0.25f});
  EXPECT_TRUE(pixels_drawn(drawn));
  change({46, 34, 48, 36});
  EXPECT_TRUE(pixels_drawn(drawn));
  EXPECT_LE(drawn, 70 * 64);
  EXPECT_EQ(PixelsDrawnWrong(), 0);
  // Outside what the screen shows, a change draws nothing; a change of all of it draws all of it.
  change({2, 2, 6, 6});
  EXPECT_FALSE(pixels_drawn(drawn));
  film->EditImage().Pixels[0] = Color32(0, 0, 0);
  EXPECT_TRUE(pixels_drawn(drawn));
  EXPECT_GE(drawn, 480 * 320);
  EXPECT_EQ(PixelsDrawnWrong(), 0);
}

// Frames that differ along a band around what they share, as a rainbow's colours do, draw again only the band's
// cells: the middle, which the band goes around, stays as it was; also where the frames share nothing.
TEST_F(Redraw, AFrameThatDiffersAlongABandChangesOnlyTheBand) {
  Screen::SetSize(320, 180);
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  // A board of 12 by 6 squares of a unit, twenty pixels each, whose frames differ in the colours of its outer ring.
  constexpr int kColumns = 12, kRows = 6;
  const auto outer = [](int square) {
    const int column = square % kColumns, row = square / kColumns;
    return column == 0 || column == kColumns - 1 || row == 0 || row == kRows - 1;
  };
  const auto frame = [&](uint8_t ring) {
    const Ref<Mesh> mesh = MakeAsset<Mesh>();
    std::vector<Vector3> corners;
    std::vector<Color32> colours;
    std::vector<int> triangles;
    // Half of the middle is sent first and half of it last, and the frames share those.
    std::vector<int> order;
    for (const int part : {0, 1, 2}) {
      for (int square = 0; square < kColumns * kRows; ++square) {
        if (outer(square) ? part == 1 : part == (square / kColumns < kRows / 2 ? 0 : 2)) order.push_back(square);
      }
    }
    for (const int square : order) {
      const auto first = static_cast<int>(corners.size());
      const int column = square % kColumns, row = square / kColumns;
      for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        corners.emplace_back((static_cast<float>(column) - static_cast<float>(kColumns) / 2) + corner.x,
                             (static_cast<float>(row) - static_cast<float>(kRows) / 2) + corner.y,
                             -0.01f * static_cast<float>(square));
        colours.push_back(outer(square) ? Color32(ring, 0, 255 - ring, 255)
                                        : Color32(static_cast<uint8_t>(square * 2), 160, 64, 255));
      }
      triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh->SetVertices(corners);
    mesh->SetColors(colours);
    mesh->SetTriangles(triangles);
    return mesh;
  };
  const Ref<Mesh> red = frame(255), blue = frame(0);
  const Ref<MeshFilter> filter = AtRest("Board", red);

  // The board is 240 by 120 pixels, 30,256 with its edges'; the ring's cells some 18,000, which join a little.
  ExpectEachTurnDrawsUnder(filter, {blue, red, blue}, 24000);

  // Frames that share no triangle, the ring alone in squares and in pairs of squares: where neither has any, in the
  // middle, the picture stays as it was.
  const auto hoop = [&](bool paired) {
    const Ref<Mesh> mesh = MakeAsset<Mesh>();
    std::vector<Vector3> corners;
    std::vector<Color32> colours;
    std::vector<int> triangles;
    for (int square = 0; square < kColumns * kRows; ++square) {
      const int column = square % kColumns, row = square / kColumns;
      if (!outer(square) || (paired && column % 2 == 1 && (row == 0 || row == kRows - 1))) continue;
      const float width = paired && (row == 0 || row == kRows - 1) ? 2.0f : 1.0f;
      const auto first = static_cast<int>(corners.size());
      for (const Vector2 corner : {Vector2(0, 0), Vector2(width, 0), Vector2(width, 1), Vector2(0, 1)}) {
        corners.emplace_back((static_cast<float>(column) - static_cast<float>(kColumns) / 2) + corner.x,
                             (static_cast<float>(row) - static_cast<float>(kRows) / 2) + corner.y, 0);
        colours.push_back(paired ? Color32(0, 128, 0, 255) : Color32(128, 0, 128, 255));
      }
      triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh->SetVertices(corners);
    mesh->SetColors(colours);
    mesh->SetTriangles(triangles);
    return mesh;
  };
  const Ref<Mesh> single = hoop(false), paired = hoop(true);
  // From the board, which covers the middle: that turn, and the next that draws its cells again, draw all of it.
  for (const Ref<Mesh>& turned : {single, paired}) {
    filter->SetSharedMesh(turned);
    Application::Step(true);
  }
  ExpectEachTurnDrawsUnder(filter, {single, paired, single}, 24000);
}

// A thing made of shapes apart that turns (a sun's rays) is drawn again around each shape, where it was and where it
// is, and not in the box around them all; so is one that moves.
TEST_F(Redraw, AThingOfShapesApartThatTurnsChangesOnlyAroundEachShape) {
  Screen::SetSize(320, 180);
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Backdrop, z: 5, MeshFilter: {SharedMesh: {quad: [-8, -4.5, 16, 9]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
  // Four squares half a unit across at the corners of a box 14 by 7 units, each with vertices of its own.
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  std::vector<Vector3> corners;
  std::vector<int> triangles;
  for (const Vector2 at : {Vector2(-7, -3.5f), Vector2(7, -3.5f), Vector2(7, 3.5f), Vector2(-7, 3.5f)}) {
    const auto first = static_cast<int>(corners.size());
    for (const Vector2 corner :
         {Vector2(-0.25f, -0.25f), Vector2(0.25f, -0.25f), Vector2(0.25f, 0.25f), Vector2(-0.25f, 0.25f)}) {
      corners.emplace_back(at.x + corner.x, at.y + corner.y, 0);
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh->SetVertices(corners);
  mesh->SetTriangles(triangles);
  const Ref<GameObject> rays = AtRest("Rays", mesh, "ff8000")->GetObject();

  // The squares are 10 pixels across and lie 280 and 140 pixels apart: their boxes, where they were and where they are,
  // join into two columns some 20 pixels wide, where the box around them all covers most of the picture.
  for (int step = 1; step <= 6; ++step) {
    if (step <= 4) {
      rays->SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(step)));
    } else {
      rays->SetPosition({0.1f * static_cast<float>(step - 4), 0, 0});
    }
    const int64_t before = Display::PixelsDrawn();
    Application::Step(true);
    EXPECT_TRUE(Display::HasNewPicture()) << step;
    // The first change finds it moving, and draws the box around it once.
    if (step > 1) EXPECT_LT(Display::PixelsDrawn() - before, 320 * 180 / 4) << step;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << step;
  }
}

// A large mesh that meets a small box of change sends only its triangles that reach into it, and those in their order.
TEST_F(Redraw, ABoxDrawnAgainSendsOnlyTheTrianglesOfALargeMeshThatReachIt) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  // Overlapping squares in rows over more than the view, turned, each over those before it.
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  std::vector<Vector3> corners;
  std::vector<Color32> colours;
  std::vector<int> triangles;
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 64; ++column) {
      const auto first = static_cast<int>(corners.size());
      const float x = -10 + column * 0.3f, y = -6 + row * 0.3f;
      for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        corners.emplace_back(x + corner.x * 0.4f, y + corner.y * 0.4f, 0);
        colours.emplace_back(static_cast<uint8_t>(column * 4), static_cast<uint8_t>(row * 6),
                             static_cast<uint8_t>((row + column) * 2), 255);
      }
      triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  mesh->SetVertices(corners);
  mesh->SetColors(colours);
  mesh->SetTriangles(triangles);
  test::AddObjects(
      "{name: Carpet, z: 1, MeshFilter: {}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffffff}}]}}");
  test::ObjectAt("Carpet")->SetEulerAngles({0, 0, 20});
  test::ComponentAt<MeshFilter>("Carpet")->SetSharedMesh(mesh);
  test::AddObjects(Square("Mover", 2, 0, "Custom/TransparentUnlit", "ff000080"));
  // Until the still tiles are drawn, and nothing more is.
  for (int step = 0; step < 200; ++step) Application::Step(true);
  ASSERT_FALSE(Display::HasNewPicture());

  const int64_t sent = gl::Painter::counts.triangles;
  test::ObjectAt("Mover")->SetPosition({2.3f, 0.2f, 0});
  Application::Step(true);
  EXPECT_TRUE(Display::HasNewPicture());
  EXPECT_LT(gl::Painter::counts.triangles - sent, std::ssize(triangles) / 3 / 4);
  EXPECT_EQ(PixelsDrawnWrong(), 0);
}

// A picture that is clear but for a band of clouds, scrolling through a sprite as the start screen's mist and clouds
// do, is drawn only where the clouds can show, and its pixels are those of the whole sprite drawn over: a mipmapped
// copy of the picture is drawn whole.
TEST_F(Redraw, AScrollingPictureThatIsClearButForABandIsDrawnOnlyWhereTheBandShows) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Hills, z: 1, MeshFilter: {SharedMesh: {quad: [-8, -4.5, 16, 9]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 60a040}}]}}");
  // 32 texels a side, shown over 80 pixels; rows 12 to 15 hold two translucent clouds, of 8 and 12 texels.
  const auto picture = [](bool mipmaps) {
    Image texels(32, 32);
    for (int x = 0; x < 32; ++x) {
      if ((x >= 10 && x < 18) || x >= 30) continue;
      for (int y = 12; y < 16; ++y) texels.At(x, y) = Color32(255, static_cast<uint8_t>(8 * x), 200, 150);
    }
    const Ref<Texture> texture = MakeAsset<Texture>(std::move(texels));
    texture->Wrap = TextureWrap::Repeat;
    texture->Mipmaps = mipmaps;
    return Sprite::Create(texture, 4);
  };
  const Ref<Sprite> band = picture(false), whole = picture(true);
  const Ref<SpriteRenderer> mist = test::AddObjects("{name: Mist}")->AddComponent<SpriteRenderer>();
  mist->Sprite = band;
  Application::Step(true);
  ASSERT_TRUE(Display::HasNewPicture());

  // Where the picture starts, as shares of the sprite's width and height, and the pixels drawn when it moves on a
  // little: the clouds' rows, where they were and where they are, and the texels beside them that filtering reads,
  // against 84 by 85 for all of the sprite. Leaving at the top the clouds come in again at the bottom, and leaving at
  // the right at the left.
  const std::pair<Vector2, int> cases[] = {
      {{0.1f, 0.05f}, 84 * 25}, {{0.1f, 0.3f}, 84 * 25}, {{0.1f, 0.43f}, 84 * 85}, {{0.5f, 0.9f}, 84 * 25}};
  for (const auto& [from, most] : cases) {
    mist->Sprite = band;
    mist->OwnMaterial()->SetMainTextureOffset(from);
    Application::Step(true);
    mist->OwnMaterial()->SetMainTextureOffset(from + Vector2(0.01f, 0.01f));
    const int64_t drawn = Display::PixelsDrawn();
    Application::Step(true);
    ASSERT_TRUE(Display::HasNewPicture()) << from.y;
    EXPECT_LE(Display::PixelsDrawn() - drawn, most) << from.y;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << from.y;
    const Image drawn_in_band = Display::Screenshot();
    mist->Sprite = whole;
    const Image drawn_whole = Display::Screenshot();
    int differ = 0;
    for (size_t at = 0; at < drawn_whole.Pixels.size(); ++at)
      differ += drawn_in_band.Pixels[at] != drawn_whole.Pixels[at];
    EXPECT_EQ(differ, 0) << from.y;
  }
}

// A scrolling picture whose texels hold anything only in two columns far apart changes only where they are, and not
// over all that lies between them.
TEST_F(Redraw, APictureThatPaintsPartsApartChangesOnlyWherePartsAre) {
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Hills, z: 1, MeshFilter: {SharedMesh: {quad: [-8, -4.5, 16, 9]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 60a040}}]}}");
  // 32 texels a side, shown over 160 pixels: rain in columns 2 to 5 and 26 to 29, all the way up.
  Image texels(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (const int x : {2, 3, 4, 5, 26, 27, 28, 29})
      texels.At(x, y) = Color32(80, 80, static_cast<uint8_t>(100 + 4 * y), static_cast<uint8_t>(60 + 3 * y));
  }
  const Ref<Texture> texture = MakeAsset<Texture>(std::move(texels));
  texture->Wrap = TextureWrap::Repeat;
  texture->Mipmaps = false;
  const Ref<SpriteRenderer> rain = test::AddObjects("{name: Rain}")->AddComponent<SpriteRenderer>();
  rain->Sprite = Sprite::Create(texture, 2);
  Application::Step(true);
  for (int step = 1; step <= 5; ++step) {
    rain->OwnMaterial()->SetMainTextureOffset({0, 0.013f * static_cast<float>(step)});
    const int64_t drawn = Display::PixelsDrawn();
    Application::Step(true);
    ASSERT_TRUE(Display::HasNewPicture()) << step;
    // Two columns of 20 pixels, with the texel beside them on each side that filtering reads, against all 160 by 90
    // pixels of the picture.
    EXPECT_LE(Display::PixelsDrawn() - drawn, 2 * 34 * 90) << step;
    EXPECT_EQ(PixelsDrawnWrong(), 0) << step;
  }
}

}  // namespace
}  // namespace kivo
