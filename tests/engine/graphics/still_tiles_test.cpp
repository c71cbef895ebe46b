#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <functional>

#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/still_tiles.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

std::string Square(std::string_view name, float x, float y, float z, std::string_view shader, std::string_view color) {
  return fmt::format(
      "- {{name: {}, at: [{}, {}], z: {}, MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
      "MeshRenderer: {{SharedMaterials: [{{Shader: {}, Values: {{_Color: {}}}}}]}}}}\n",
      name, x, y, z, shader, color);
}

/// Decibels of the difference's peak over its mean square, over every channel of the pictures checked.
double Noise(const Display::TileNoise& before) {
  const Display::TileNoise& now = Display::TileNoiseSeen();
  const double squares = now.squares - before.squares;
  const double channels = 4.0 * static_cast<double>(now.pixels - before.pixels);
  return squares == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * channels / squares);
}

class StillTilesTest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(160, 90);
    camera_ = test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}")
                  ->GetComponent<Camera>();
    // A room along 60 units, with things before and behind the one that moves, blending and not.
    test::AddObjects(
        "{name: Wall, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -3, 60, 6]}}, "
        "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
    std::string things;
    for (int at = 0; at < 12; ++at) {
      // Off the pixels' edges, so that edges of still things and of the mover share pixels.
      const float x = static_cast<float>(at * 4 - 6) + 0.113f * static_cast<float>(at);
      things += Square(fmt::format("Back{}", at), x, 1.53f, 3, "Custom/OpaqueUnlit", "0000ff");
      things += Square(fmt::format("Glass{}", at), x + 1, -1, 2, "Custom/TransparentUnlit", "00ff0080");
      things += Square(fmt::format("Front{}", at), x + 2, 0, -2, "Custom/OpaqueUnlit", "ff0000");
      things += Square(fmt::format("Pane{}", at), x + 2.5f, 1, -3, "Custom/TransparentUnlit", "ff00ff80");
    }
    things += Square("Mover", 0, 0, 0, "Custom/OpaqueUnlit", "00ffff");
    test::AddObjects(things);
    for (int step = 0; step < 3; ++step) Application::Step(true);
    Display::CheckPartsAgainstWhole = true;
  }
  void TearDown() override {
    Display::CheckPartsAgainstWhole = false;
    test::ClearScene();
  }

  /// Scrolls the camera along by a share of a pixel that is not whole, the mover going with it.
  void Scroll(int steps) {
    for (int step = 0; step < steps; ++step) {
      const Vector3 at = camera_->GetObject()->Position() + Vector3(0.237f, 0, 0);
      camera_->GetObject()->SetPosition(at);
      test::ObjectAt("Mover")->SetPosition({at.x + 1.3f, 0.4f * std::sin(static_cast<float>(step)), 0});
      Application::Step(true);
    }
  }

  Ref<Camera> camera_;
};

// While the camera moves, the still room comes from its tiles, and the picture is the one drawn whole, but for the
// edges where what moves crosses what stands still.
TEST_F(StillTilesTest, AMovingCameraShowsTheTilesAsTheRoomDrawnWhole) {
  const int64_t drawn = StillTiles::TilesDrawn();
  const Display::TileNoise before = Display::TileNoiseSeen();
  Scroll(120);
  const Display::TileNoise& after = Display::TileNoiseSeen();
  // The first few pictures are drawn as at rest while the tiles in view are drawn, one a picture.
  EXPECT_GT(after.pictures - before.pictures, 110);
  // The room is 60 units, 600 pixels: about three tiles, and a few more drawn again where the mover came by.
  EXPECT_GT(StillTiles::TilesDrawn() - drawn, 2);
  EXPECT_LT(StillTiles::TilesDrawn() - drawn, 40);
  EXPECT_GT(Noise(before), 40);
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);

  // A screenshot shows the room from where the camera is, and at rest the picture is drawn as it always was.
  const Image taken_moving = Display::Screenshot();
  Application::Step(true);
  Application::Step(true);
  const Image shown = Display::Shown();
  EXPECT_EQ(shown.Pixels, Display::Screenshot().Pixels);
  EXPECT_EQ(shown.Pixels, taken_moving.Pixels);
}

// Once the camera stands still with every tile in view drawn, the picture that tiles are drawn in is given back; the
// tiles drawn after it, as the camera moves on, show the room as before.
TEST_F(StillTilesTest, ThePictureThatTilesAreDrawnInIsGivenBackAtRest) {
  Scroll(60);
  EXPECT_TRUE(StillTiles::HoldsDrawingPicture());
  for (int step = 0; step < 10; ++step) Application::Step(true);
  EXPECT_FALSE(StillTiles::HoldsDrawingPicture());

  const int64_t drawn = StillTiles::TilesDrawn();
  const Display::TileNoise before = Display::TileNoiseSeen();
  Scroll(60);
  EXPECT_GT(StillTiles::TilesDrawn(), drawn);
  EXPECT_GT(Noise(before), 40);
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);
}

// A still thing that changes is drawn again in its tiles; one that is dropped in front of the room joins them.
TEST_F(StillTilesTest, WhatChangesInTheRoomIsDrawnAgain) {
  Scroll(10);
  const Display::TileNoise before = Display::TileNoiseSeen();
  test::ComponentAt<MeshRenderer>("Back1")->OwnMaterial()->SetMainColor(Color(0, 0, 0));
  test::ObjectAt("Glass2")->SetActive(false);
  test::ObjectAt("Front3")->SetPosition({9, -1, -2});
  // Only nearer: now in front of the pane that tinted it.
  test::ObjectAt("Front1")->SetPosition(test::ObjectAt("Front1")->Position().WithZ(-4));
  Scroll(40);
  EXPECT_GT(Noise(before), 40);

  // The mover stops behind the panes; it then joins the tiles, and is drawn in front of what stands behind it.
  const int64_t drawn = StillTiles::TilesDrawn();
  test::ObjectAt("Mover")->SetPosition({camera_->GetObject()->Position().x, 2.5f, 4});
  Application::Step(true);
  for (int step = 0; step < StillTiles::kStillSteps + 2; ++step) {
    camera_->GetObject()->SetPosition(camera_->GetObject()->Position() + Vector3(step % 2 ? 0.131f : -0.131f, 0, 0));
    Application::Step(true);
  }
  EXPECT_GT(StillTiles::TilesDrawn(), drawn);
  EXPECT_GT(Noise(before), 40);
}

// A thing put under the camera while it rests moves with it from then on, and one taken from under it stays in the
// room, each drawn as the picture drawn whole shows it.
TEST_F(StillTilesTest, WhatComesUnderTheCameraAtRestMovesWithIt) {
  Scroll(10);
  for (int step = 0; step < StillTiles::kStillSteps + 10; ++step) Application::Step(true);
  const auto scroll_camera = [&](int steps) {
    for (int step = 0; step < steps; ++step) {
      camera_->GetObject()->SetPosition(camera_->GetObject()->Position() + Vector3(0.237f, 0, 0));
      Application::Step(true);
    }
  };
  const Ref<GameObject> mover = test::ObjectAt("Mover");
  const Display::TileNoise before = Display::TileNoiseSeen();
  mover->SetParent(camera_->GetObject(), Keep::WorldPose);
  Application::Step(true);
  scroll_camera(30);
  EXPECT_GT(Noise(before), 40);
  for (int step = 0; step < StillTiles::kStillSteps + 10; ++step) Application::Step(true);
  mover->SetParent(nullptr, Keep::WorldPose);
  Application::Step(true);
  scroll_camera(30);
  EXPECT_GT(Noise(before), 40);
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);
}

// When the room's depths are laid out anew (a thing picked up comes to the front, and the camera's depth reaches
// farther), what kept its place in the plane and its order in depth stays in the tiles.
TEST_F(StillTilesTest, DepthsLaidOutAnewKeepTheTiles) {
  Scroll(120);
  for (const std::string kind : {"Back", "Glass", "Front", "Pane"}) {
    for (int at = 0; at < 12; ++at) {
      const Ref<GameObject> thing = test::ObjectAt(fmt::format("{}{}", kind, at));
      thing->SetPosition(thing->Position() + Vector3(0, 0, 0.5f));
    }
  }
  camera_->FarClipPlane += 3;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t pixels = Display::PixelsDrawn();
  Scroll(30);
  EXPECT_GT(Noise(before), 40);
  // Each picture draws again little more than the mover's box.
  EXPECT_LT(Display::PixelsDrawn() - pixels, 30 * Screen::Width() * Screen::Height() / 4);
}

/// A view of 160 by 90 pixels whose camera keeps its tiles at rest.
class StillTilesAtRest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(160, 90);
    test::AddObjects(
        "{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff, TilesAtRest: true}}");
  }

  /// A still thing of one opaque colour, the triangles between the vertices.
  static void AddStill(std::string_view name, std::string_view color, const std::vector<Vector3>& vertices,
                       const std::vector<int>& triangles) {
    const Ref<GameObject> still = test::AddObjects(
        fmt::format("{{name: {}, MeshFilter: {{}}, "
                    "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit, Values: {{_Color: {}}}}}]}}}}",
                    name, color));
    const Ref<Mesh> mesh = MakeAsset<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    still->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
  }
};

// A view that never scrolls, whose moving things cover most of it (clouds that drift across the sky, a parade): its
// tiles serve it at rest, and only what moves is drawn again, over them. A small still thing in front of what moves
// stays out of the tiles and is drawn with it; a landscape that reaches in front of the clouds only below them holds
// them over the tiles all the same.
TEST_F(StillTilesAtRest, OnlyWhatMovesIsDrawnAgainOverTheStillLandscape) {
  // The sky far behind, and a hill in front of the clouds below them, in one mesh.
  AddStill("Landscape", "a0d0ff",
           {{-10, -5, 5},
            {10, -5, 5},
            {10, 5, 5},
            {-10, 5, 5},
            {-8.13f, -4.5f, -1},
            {8.07f, -4.5f, -1},
            {8.07f, -2.47f, -1},
            {-8.13f, -2.47f, -1}},
           {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  test::AddObjects(
      Square("Sun", 3.31f, 2, 2, "Custom/OpaqueUnlit", "ffd040") +
      "- {name: Clouds, at: [0, 2], z: 0, MeshFilter: {SharedMesh: {quad: [-9, -1.03, 18, 2.1]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: ffffff80}}]}}\n" +
      "- {name: Button, at: [-2.47, 2.1], z: -3, scale: 0.4, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 8040c0}}]}}\n" +
      Square("Walker", -6, -3, -4, "Custom/OpaqueUnlit", "ff0000"));
  const Ref<MeshRenderer> clouds = test::ComponentAt<MeshRenderer>("Clouds");
  int step = 0;
  const auto drift = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      clouds->OwnMaterial()->SetMainColor(Color(1, 1, 0.9f + 0.1f * std::sin(0.3f * static_cast<float>(step)), 0.5f));
      test::ObjectAt("Walker")->SetPosition({-6 + 0.0731f * static_cast<float>(step), -3, -4});
      Application::Step(true);
    }
  };
  drift(StillTiles::kStillSteps + 10);

  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t tiles = StillTiles::TilesDrawn();
  const int64_t draws = gl::Painter::counts.draws;
  constexpr int kPictures = 30;
  drift(kPictures);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_EQ(after.pictures - before.pictures, kPictures);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles) << "the landscape is drawn once";
  // The clouds, the button and the walker, and nothing of the landscape or the sun; the check beside each picture
  // draws all five calls.
  EXPECT_EQ(gl::Painter::counts.draws - draws, kPictures * (3 + 5));
  EXPECT_GT(Noise(before), 40);
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);

  // What changes beside the view while it stands still is left in the tiles as it was, and drawn anew once the camera
  // moves there.
  const Ref<GameObject> kite = test::AddObjects(Square("Kite", -12, 0, 1, "Custom/OpaqueUnlit", "20a020"));
  drift(StillTiles::kStillSteps + 10);
  kite->SetPosition({-11.37f, 0.5f, 1});
  drift(StillTiles::kStillSteps + 10);
  const Display::TileNoise moved = Display::TileNoiseSeen();
  Display::CheckPartsAgainstWhole = true;
  const Ref<GameObject> camera = test::ObjectAt("Camera");
  for (int at = 0; at < 30; ++at) {
    camera->SetPosition(camera->Position() - Vector3(0.2f, 0, 0));
    Application::Step(true);
  }
  Display::CheckPartsAgainstWhole = false;
  EXPECT_GT(Noise(moved), 40);
}

// At rest, a box of change shows the still view's samples as its tiles were drawn with them, not each pixel's one
// colour: where the edges of a walker and of the still hills, the sun and the clouds in front of them share pixels, the
// picture is the one drawn whole to the byte (shown from the tiles' colours, 24 pixels in 60 pictures differed, by up
// to 24 in a channel).
TEST_F(StillTilesAtRest, BoxesOfChangeShowTheStillViewWithItsSamples) {
  // Slanting off the pixels' edges, nearer than the walker, which goes behind them and in front of the sky.
  AddStill("Hills", "60b060", {{-9, -4.5f, -2}, {9, -4.5f, -2}, {9, -1.37f, -2}, {-9, -0.53f, -2}}, {0, 1, 2, 0, 2, 3});
  test::AddObjects(Square("Sky", 0, 0, 5, "Custom/OpaqueUnlit", "a0d0ff") +
                   Square("Sun", 2.31f, 1.17f, 3, "Custom/OpaqueUnlit", "ffd040") +
                   Square("Cloud", -1.13f, 1.71f, -3, "Custom/TransparentUnlit", "ffffffa0") +
                   Square("Walker", -6, -1, 0, "Custom/OpaqueUnlit", "ff0000"));
  test::ObjectAt("Sky")->SetLocalScale({10, 5, 1});
  int step = 0;
  const auto walk = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      test::ObjectAt("Walker")->SetPosition({-6 + 0.0731f * static_cast<float>(step), -1 + 0.013f * step, 0});
      Application::Step(true);
    }
  };
  walk(StillTiles::kStillSteps + 10);

  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  const int64_t tiles = StillTiles::TilesDrawn();
  constexpr int kPictures = 60;
  walk(kPictures);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_EQ(after.pictures - before.pictures, kPictures) << "each picture over the tiles";
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles);
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_EQ(after.differing - before.differing, 0);
  EXPECT_EQ(after.largest, 0);
}

/// Shows `pictures` more pictures, each checked against the whole view drawn anew: every one is drawn right and the
/// tiles are not drawn again. The boxes differ from the whole where the edges of what moves cross those of what stands
/// still, by a few steps in a channel; a box's row of samples beside it, shown in another box, differed by a hundred.
void ExpectBoxesOfChangeRight(int pictures, const std::function<void(int)>& show) {
  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  const int64_t tiles = StillTiles::TilesDrawn();
  show(pictures);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_EQ(after.pictures - before.pictures, pictures);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles) << "what stands still is drawn into the tiles once";
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_LT(after.largest, 40);
  EXPECT_GT(Noise(before), 40);
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);
}

// Where the tiles show the view at rest, only the boxes of change are drawn again, over the tiles: not all that they do
// not hold, as a haze over most of the view that changes only now and then. The boxes of a crowd that walks to and fro
// overlap, and what one of them leaves beside itself never shows in another. The kite behind a pane larger than itself
// is drawn over the tiles too, and then, where it lies, with all that lies there.
TEST_F(StillTilesAtRest, OnlyTheBoxesOfChangeAreDrawnAgainOverTheTiles) {
  test::AddObjects(
      "{name: Sky, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -5, 20, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: a0d0ff}}]}}");
  test::AddObjects(
      Square("Hill", -3.13f, -3.07f, 3, "Custom/OpaqueUnlit", "40a040") +
      Square("Walker", -5, -3, -4, "Custom/OpaqueUnlit", "ff0000") +
      Square("Kite", 6.2f, 3.3f, 1, "Custom/OpaqueUnlit", "ffd040") +
      "- {name: Pane, at: [6.3, 3.4], z: -1, scale: 1.6, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: ffffff80}}]}}\n"
      "- {name: Haze, z: 0.5, MeshFilter: {SharedMesh: {quad: [-8, -4.5, 12, 9]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: ffffff40}}]}}\n");
  const Ref<MeshRenderer> haze = test::ComponentAt<MeshRenderer>("Haze");
  constexpr int kCrowd = 10;
  std::string crowd;
  for (int at = 0; at < kCrowd; ++at) {
    crowd += fmt::format(
        "- {{name: Crowd{}, z: {}, scale: {}, MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
        "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/{}, Values: {{_Color: {}}}}}]}}}}\n",
        at, -2 - 0.1f * static_cast<float>(at), 0.3f + 0.05f * static_cast<float>(at),
        at % 2 ? "TransparentUnlit" : "OpaqueUnlit", at % 2 ? "2040ff80" : "c08020");
  }
  test::AddObjects(crowd);
  int step = 0;
  const auto walk = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      const auto time = static_cast<float>(step);
      test::ObjectAt("Walker")->SetPosition({-5 + 0.0731f * time, -3 + 0.2f * std::sin(0.3f * time), -4});
      for (int at = 0; at < kCrowd; ++at) {
        const auto one = static_cast<float>(at);
        test::ObjectAt(fmt::format("Crowd{}", at))
            ->SetPosition({-6.3f + 1.1f * one + 0.037f * (one + 1) * std::sin(0.05f * time + one),
                           -1.7f + 0.6f * static_cast<float>(at % 3) + 0.2f * std::cos(0.11f * time * (one + 1)),
                           -2 - 0.1f * one});
      }
      test::ObjectAt("Kite")->SetPosition({6.2f + 0.2f * std::sin(0.2f * time), 3.3f, 1});
      if (step % 10 == 0)
        haze->OwnMaterial()->SetMainColor(Color(1, 1, 0.8f + 0.02f * static_cast<float>(step % 7), 0.25f));
      Application::Step(true);
    }
  };
  walk(StillTiles::kStillSteps + 10);

  const int64_t pixels = Display::PixelsDrawn();
  constexpr int kPictures = 30;
  ExpectBoxesOfChangeRight(kPictures, walk);
  // The boxes of the walker, the crowd and the kite, a third of the picture or so, and all of it when the haze changes,
  // against all of it in each picture.
  EXPECT_LT(Display::PixelsDrawn() - pixels, kPictures * 160 * 90 / 2);
  test::ClearScene();
}

// Where the tiles show the view at rest, a call that reaches into several boxes of change is drawn once for all of
// them: a pair of kites in one mesh, far apart, each in a box of its own, and a band of glass over both, whose boxes
// overlap theirs.
TEST_F(StillTilesAtRest, ACallInSeveralBoxesOfChangeIsDrawnOnceForAllOfThem) {
  test::AddObjects(
      "{name: Sky, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -5, 20, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: a0d0ff}}]}}");
  test::AddObjects(
      Square("Hill", -3.13f, -3.07f, 3, "Custom/OpaqueUnlit", "40a040") +
      "- {name: Glass, at: [0, 1.1], z: -1, MeshFilter: {SharedMesh: {quad: [-7.3, -0.7, 14.6, 1.4]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: ff00ff80}}]}}\n");
  const Ref<GameObject> kites = test::AddObjects(
      "{name: Kites, MeshFilter: {}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ff4020}}]}}");
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  mesh->SetVertices({{-6.1f, 0, 0},
                     {-5.03f, 0, 0},
                     {-5.03f, 1.07f, 0},
                     {-6.1f, 1.07f, 0},
                     {5, 0, 0},
                     {6.07f, 0, 0},
                     {6.07f, 1.07f, 0},
                     {5, 1.07f, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  kites->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
  const Ref<MeshRenderer> glass = test::ComponentAt<MeshRenderer>("Glass");
  int step = 0;
  const auto fly = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      const auto time = static_cast<float>(step);
      kites->SetPosition({0.3f * std::sin(0.1f * time), 0.4f * std::cos(0.13f * time), 0});
      glass->OwnMaterial()->SetMainColor(Color(1, 0, 1, 0.4f + 0.1f * std::sin(0.2f * time)));
      Application::Step(true);
    }
  };
  fly(StillTiles::kStillSteps + 10);

  const int64_t draws = gl::Painter::counts.draws;
  constexpr int kPictures = 20;
  ExpectBoxesOfChangeRight(kPictures, fly);
  // The kites and the glass once each, and each of the four calls in the check beside each picture; drawn box by box,
  // the two were drawn five or six times a picture.
  EXPECT_EQ(gl::Painter::counts.draws - draws, kPictures * (2 + 4));
  test::ClearScene();
}

/// A camera that stands half a pixel and a little beside the pixels of the world, before a wall of one colour that
/// fills its view.
void AddWallAtRest() {
  Screen::SetSize(160, 90);
  test::AddObjects("{name: Camera, at: [0.0537, 0], z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Wall, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -5, 20, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
}

// A camera that stands still between whole pixels lays its tiles' grid where it stands, and then draws each box of
// change over them: only the calls that the tiles do not hold, and those that must be drawn with what lies in the box.
// A small still thing in front of what moves stays out of the tiles while the camera stands still, however what moves
// comes and goes beside it, and a thing behind a pane of glass is drawn with the glass, exactly.
TEST(StillTilesResting, BoxesOfChangeAreDrawnOverTheTilesOfACameraAtRest) {
  AddWallAtRest();
  test::AddObjects(Square("Back", -4.13f, 1.07f, 4, "Custom/OpaqueUnlit", "0000ff") +
                   Square("Stripe", -3.61f, 0.53f, 3, "Custom/TransparentUnlit", "00ff0080") +
                   Square("Blinker", -4.71f, 0.33f, 0, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Leaf", 0.27f, -2.11f, -1, "Custom/OpaqueUnlit", "208020") +
                   Square("Swimmer", -1.5f, -2.6f, 0, "Custom/OpaqueUnlit", "ff8000") +
                   Square("Hidden", 3.1f, 0.2f, 2, "Custom/OpaqueUnlit", "8000ff") +
                   Square("Glass", 3.6f, 0, 1, "Custom/TransparentUnlit", "00ffff80"));
  const Ref<MeshRenderer> blinker = test::ComponentAt<MeshRenderer>("Blinker");
  int step = 0;
  const auto play = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      const auto time = static_cast<float>(step);
      blinker->OwnMaterial()->SetMainColor(Color(1, 0.5f + 0.5f * std::sin(0.4f * time), 0));
      // In and out from behind the leaf.
      test::ObjectAt("Swimmer")->SetPosition({-1.5f + 1.2f * std::sin(0.05f * time), -2.6f, 0});
      test::ObjectAt("Hidden")->SetPosition({3.1f + 0.3f * std::sin(0.1f * time), 0.2f, 2});
      Application::Step(true);
    }
  };
  play(StillTiles::kStillSteps + 10);

  const int64_t tiles = StillTiles::TilesDrawn();
  const int64_t draws = gl::Painter::counts.draws;
  constexpr int kPictures = 60;
  play(kPictures);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles) << "the tiles stay as they are";
  // The blinker alone over the wall, the back and the stripe; the swimmer with the leaf; the hidden thing with the
  // wall and the glass.
  EXPECT_LE(gl::Painter::counts.draws - draws, kPictures * 5);

  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  play(30);
  Display::CheckPartsAgainstWhole = false;
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_EQ(after.pictures - before.pictures, 30);
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);
  test::ClearScene();
}

// A still thing that changes while the camera stands still is drawn again in its part of a tile, in a picture that
// reaches from the tile's corner only as far as that part: the picture for a whole tile took the driver milliseconds to
// make. The tiles so drawn show the room exactly as before.
TEST(StillTilesResting, APartOfATileIsDrawnInAPictureOfItsOwnSize) {
  AddWallAtRest();
  // The view shows the right end of one tile and the left end of the next: one thing low at the start of a tile, one
  // high at the end of the other.
  test::AddObjects(Square("Low", 1.73f, -3.71f, 1, "Custom/OpaqueUnlit", "0000ff") +
                   Square("High", -1.37f, 3.53f, 1, "Custom/TransparentUnlit", "00a00080"));
  for (int step = 0; step < StillTiles::kStillSteps + 10; ++step) Application::Step(true);
  ASSERT_FALSE(StillTiles::HoldsDrawingPicture());

  Display::CheckPartsAgainstWhole = true;
  const int64_t wrong = Display::PixelsDrawnWrong();
  const Display::TileNoise before = Display::TileNoiseSeen();
  const auto change = [&](const char* name, Color colour) {
    const int64_t tiles = StillTiles::TilesDrawn();
    test::ComponentAt<MeshRenderer>(name)->OwnMaterial()->SetMainColor(colour);
    // It leaves the tiles, and joins them again once it has stood still.
    for (int step = 0; step < StillTiles::kStillSteps + 20; ++step) Application::Step(true);
    EXPECT_GT(StillTiles::TilesDrawn(), tiles) << name;
    EXPECT_FALSE(StillTiles::HoldsDrawingPicture()) << name;
    return StillTiles::LastDrawingPicture();
  };
  // Its box reaches some 20 pixels into the tile from its lower left corner.
  EXPECT_EQ(change("Low", Color(1, 0, 0)), std::pair(64, 64));
  EXPECT_EQ(change("High", Color(1, 0, 1, 0.5f)), std::pair(StillTiles::kWidth, 90));
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  test::ClearScene();
}

// The picture that a part of a tile is drawn in has sides of a power of two, or of the kind of the tile's own (a power
// of two or not): the software driver compiles its resolve anew for each kind of side that it reads from, which took
// 40 to 54 ms in the middle of play, and those kinds are compiled before play. Things all over a wider view change one
// after another, on a screen whose height is a power of two and on one whose height is not.
TEST(StillTilesResting, APartOfATileIsDrawnInAPictureWhoseSidesTheDriverIsReadyFor) {
  for (const int height : {256, 200}) {
    Screen::SetSize(640, height);
    test::AddObjects(
        "{name: Camera, at: [0.0537, 0], z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
    test::AddObjects(
        "{name: Wall, z: 5, MeshFilter: {SharedMesh: {quad: [-20, -5, 40, 10]}}, "
        "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
    std::string things;
    std::vector<std::string> names;
    for (const float x : {-9.1f, -5.3f, -2.2f, 1.9f, 5.4f, 8.8f}) {
      for (const float y : {-3.2f, 0.4f, 3.1f}) {
        names.push_back(fmt::format("Thing{}", names.size()));
        things += Square(names.back(), x, y, 1, "Custom/OpaqueUnlit", "0000ff");
      }
    }
    test::AddObjects(things);
    for (int step = 0; step < StillTiles::kStillSteps + 10; ++step) Application::Step(true);

    Display::CheckPartsAgainstWhole = true;
    const int64_t wrong = Display::PixelsDrawnWrong();
    const auto ready = [](int side, int own) {
      return std::has_single_bit(static_cast<unsigned>(side)) || !std::has_single_bit(static_cast<unsigned>(own));
    };
    for (const std::string& name : names) {
      const int64_t tiles = StillTiles::TilesDrawn();
      test::ComponentAt<MeshRenderer>(name)->OwnMaterial()->SetMainColor(Color(1, 0, 0));
      for (int step = 0; step < StillTiles::kStillSteps + 20; ++step) Application::Step(true);
      EXPECT_GT(StillTiles::TilesDrawn(), tiles) << name;
      const auto [width, tall] = StillTiles::LastDrawingPicture();
      EXPECT_TRUE(ready(width, StillTiles::kWidth) && ready(tall, height))
          << height << ", " << name << ": " << width << "x" << tall;
    }
    Display::CheckPartsAgainstWhole = false;
    EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
    test::ClearScene();
  }
}

// A thing that leaves the tiles for a moment while the camera stands still and comes back as it was (a blink, a sign's
// wiggle, a bubble's bop) stays out of them until the camera moves: its part of a tile is drawn again only when it
// first leaves, not when it joins and leaves again with each bop. A thing that changed and stays so joins as before.
// Something else changes in every step, as the places' clocks and clouds do.
TEST(StillTilesResting, AThingThatComesBackAsItWasStaysOutOfTheTilesWhileTheCameraRests) {
  AddWallAtRest();
  test::AddObjects(Square("Bopper", 1.73f, -2.71f, 1, "Custom/OpaqueUnlit", "0000ff") +
                   Square("Blinker", -4.71f, 0.33f, 0, "Custom/OpaqueUnlit", "ff0000"));
  const Ref<Material> look = test::ComponentAt<MeshRenderer>("Bopper")->OwnMaterial();
  const Ref<Material> blinker = test::ComponentAt<MeshRenderer>("Blinker")->OwnMaterial();
  int step = 0;
  const auto play = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      blinker->SetMainColor(Color(1, 0.5f + 0.5f * std::sin(0.4f * static_cast<float>(step)), 0));
      Application::Step(true);
    }
  };
  play(StillTiles::kStillSteps + 10);
  Display::CheckPartsAgainstWhole = true;
  const int64_t wrong = Display::PixelsDrawnWrong();
  const Display::TileNoise before = Display::TileNoiseSeen();
  // Changed for `away` steps, then as it was for long enough to join; how many parts of tiles that drew.
  const auto bop = [&](int away, Color colour) {
    const int64_t tiles = StillTiles::TilesDrawn();
    look->SetMainColor(colour);
    play(away);
    look->SetMainColor(Color(0, 0, 1));
    play(StillTiles::kStillSteps + 40);
    return StillTiles::TilesDrawn() - tiles;
  };
  EXPECT_EQ(bop(20, Color(1, 0, 0)), 1) << "it leaves";
  for (int round = 0; round < 3; ++round) EXPECT_EQ(bop(20, Color(1, 0, 0)), 0) << round;
  // Away for longer than it takes to join, it is a thing that changed: that joins, and leaves as it comes back.
  EXPECT_EQ(bop(StillTiles::kStillSteps + 20, Color(0, 1, 0)), 2);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  test::ClearScene();
}

// Two things at either end of a tile that change in the same step, as a character's eyes and a button in the corner do,
// draw their own parts of it again, not all that lies between them, and the tiles still show the room as before.
TEST(StillTilesResting, ThingsApartThatChangeTogetherDrawOnlyTheirOwnPartsOfATile) {
  AddWallAtRest();
  // Both in the tile that starts in the middle of the view, some 24 pixels square each, 70 by 90 pixels around both.
  test::AddObjects(Square("Corner", 1.53f, -3.51f, 1, "Custom/OpaqueUnlit", "0000ff") +
                   Square("Eye", 6.47f, 3.49f, 1, "Custom/TransparentUnlit", "00a00080"));
  for (int step = 0; step < StillTiles::kStillSteps + 10; ++step) Application::Step(true);

  Display::CheckPartsAgainstWhole = true;
  const int64_t wrong = Display::PixelsDrawnWrong();
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t tiles = StillTiles::TilesDrawn();
  const int64_t pixels = StillTiles::PixelsDrawn();
  test::ComponentAt<MeshRenderer>("Corner")->OwnMaterial()->SetMainColor(Color(1, 0, 0));
  test::ComponentAt<MeshRenderer>("Eye")->OwnMaterial()->SetMainColor(Color(1, 0, 1, 0.5f));
  // Both leave the tiles, which are drawn again where they were.
  for (int step = 0; step < StillTiles::kStillSteps + 20; ++step) Application::Step(true);
  EXPECT_EQ(StillTiles::TilesDrawn() - tiles, 2);
  EXPECT_GT(StillTiles::PixelsDrawn() - pixels, 2 * 20 * 20);
  EXPECT_LT(StillTiles::PixelsDrawn() - pixels, 2 * 30 * 30);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  test::ClearScene();
}

// A cloud that drifts behind a hill far larger than itself, and the sun that turns behind the same hill, are drawn over
// the tiles of a camera at rest: the hill is drawn into the depth alone, and hides them as when drawn whole. A shadow
// on the hill's slope, drawn after the cloud and nearer, reaches into the cloud's box but not to the cloud. Behind a
// pane of glass they are still drawn with all that lies in their box.
TEST(StillTilesResting, WhatMovesBehindALargeStillThingIsDrawnOverTheTiles) {
  Screen::SetSize(160, 90);
  test::AddObjects("{name: Camera, at: [0.0537, 0], z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Sky, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -5, 20, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: c0e0ff}}]}}");
  test::AddObjects(
      "{name: Hill, z: -1, MeshFilter: {SharedMesh: {quad: [-9.07, -4.5, 18.3, 5.63]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 40a040}}]}}");
  const Ref<GameObject> shadow = test::AddObjects(
      "{name: Shadow, z: -1.5, MeshFilter: {}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: 00000040}}]}}");
  const Ref<Mesh> slope = MakeAsset<Mesh>();
  slope->SetVertices({{-2, -4.5f, 0}, {3, -4.5f, 0}, {3, 0.5f, 0}});
  slope->SetTriangles({0, 1, 2});
  shadow->GetComponent<MeshFilter>()->SetSharedMesh(slope);
  test::AddObjects(Square("Cloud", -2, 1.3f, 2, "Custom/TransparentUnlit", "ffffffc0") +
                   Square("Sun", 5.2f, 1.1f, 3, "Custom/OpaqueUnlit", "ffd040"));
  const Ref<MeshRenderer> sun = test::ComponentAt<MeshRenderer>("Sun");
  int step = 0;
  const auto drift = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      // Over half a pixel a step, so that no picture holds it where it was.
      test::ObjectAt("Cloud")->SetPosition({-2 + 0.061f * static_cast<float>(step % 40), 1.3f, 2});
      sun->OwnMaterial()->SetMainColor(Color(1, 0.8f + 0.2f * std::sin(0.4f * static_cast<float>(step)), 0.25f));
      Application::Step(true);
    }
  };
  drift(StillTiles::kStillSteps + 10);

  const int64_t tiles = StillTiles::TilesDrawn();
  const int64_t draws = gl::Painter::counts.draws;
  constexpr int kPictures = 30;
  drift(kPictures);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles);
  // The hill's depth, then the sun and the cloud, each in a box of its own over the tiles, where one box costs more
  // than two: so the hill's depth twice. Drawn with all that lies in their boxes, the sky and the shadow would be drawn
  // too.
  EXPECT_LE(gl::Painter::counts.draws - draws, kPictures * 4);

  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  drift(kPictures);
  EXPECT_EQ(Display::TileNoiseSeen().pictures - before.pictures, kPictures);
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  const Display::TileNoise& after = Display::TileNoiseSeen();
  EXPECT_LT(after.differing - before.differing, (after.pixels - before.pixels) / 100);

  // A pane of glass in front of the cloud: blended over it, it cannot come from the tiles.
  test::AddObjects(Square("Glass", -1.5f, 1.6f, -2, "Custom/TransparentUnlit", "0000ff60"));
  drift(StillTiles::kStillSteps + 10);
  const Display::TileNoise glass = Display::TileNoiseSeen();
  drift(kPictures);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(glass), 40);
  test::ClearScene();
}

// A still thing before what moves is kept out of the tiles and drawn with it; so is a still thing drawn after that one,
// as a chair's translucent side lies over the yeti before the fire, though it lies beside the fire. The fire's change
// is then drawn over the tiles, and not with all that lies in its box.
TEST(StillTilesResting, WhatMustBeDrawnAfterAThingKeptOutOfTheTilesStaysOutToo) {
  AddWallAtRest();
  // Drawn back to front, as blending art is.
  test::AddObjects(Square("Fire", -3.07f, -1.13f, 2, "Custom/TransparentUnlit", "ff4000ff") +
                   Square("Yeti", -2.53f, -0.47f, 0, "Custom/TransparentUnlit", "f0f0ffff") +
                   Square("Chair", -0.37f, 0.21f, -1, "Custom/TransparentUnlit", "80402080"));
  const Ref<MeshRenderer> fire = test::ComponentAt<MeshRenderer>("Fire");
  int step = 0;
  const auto burn = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      fire->OwnMaterial()->SetMainColor(Color(1, 0.25f + 0.25f * std::sin(0.4f * static_cast<float>(step)), 0, 1));
      Application::Step(true);
      Display::Resolve();
    }
  };
  burn(StillTiles::kStillSteps + 10);

  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  constexpr int kPictures = 30;
  burn(kPictures);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::TileNoiseSeen().pictures - before.pictures, kPictures) << "each picture over the tiles";
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_GT(Noise(before), 40);
  test::ClearScene();
}

// A box of change over the tiles shows only the tiles that reach into it: the view holds six, and each box meets one
// or two of them. The picture stays the one drawn whole.
TEST(StillTilesResting, ABoxOfChangeShowsOnlyTheTilesThatItMeets) {
  Screen::SetSize(1280, 600);
  test::AddObjects("{name: Camera, at: [0.0537, 0], z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Wall, z: 5, MeshFilter: {SharedMesh: {quad: [-12, -5, 24, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}");
  // Some tiles apart, each of them wherever the grid's edges fall.
  const std::vector<float> places = {-7.3f, -0.77f, 6.1f};
  std::string blinkers;
  for (size_t at = 0; at < places.size(); ++at) {
    blinkers += Square(fmt::format("Blinker{}", at), places[at], 0.33f, 0, "Custom/OpaqueUnlit", "ff0000");
  }
  test::AddObjects(Square("Back", -0.1f, 1.07f, 4, "Custom/OpaqueUnlit", "0000ff") + blinkers);
  std::vector<Ref<MeshRenderer>> blinking;
  for (size_t at = 0; at < places.size(); ++at) {
    blinking.push_back(test::ComponentAt<MeshRenderer>(fmt::format("Blinker{}", at)));
  }
  int step = 0;
  const auto play = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      for (const Ref<MeshRenderer>& blinker : blinking) {
        blinker->OwnMaterial()->SetMainColor(Color(1, 0.5f + 0.5f * std::sin(0.4f * static_cast<float>(step)), 0));
      }
      Application::Step(true);
    }
  };
  play(StillTiles::kStillSteps + 10);

  const int64_t shown = StillTiles::TilesShown();
  const int64_t tiles = StillTiles::TilesDrawn();
  const int64_t pictures = Display::PicturesDrawn();
  constexpr int kPictures = 20;
  Display::CheckPartsAgainstWhole = true;
  const Display::TileNoise before = Display::TileNoiseSeen();
  const int64_t wrong = Display::PixelsDrawnWrong();
  play(kPictures);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PicturesDrawn() - pictures, kPictures);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles) << "the tiles stay as they are";
  // Three boxes a picture, each within one tile or across the edge of two; before, all six in view for each.
  EXPECT_GE(StillTiles::TilesShown() - shown, kPictures * 3);
  EXPECT_LE(StillTiles::TilesShown() - shown, kPictures * 6);
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  EXPECT_EQ(Display::TileNoiseSeen().pictures - before.pictures, kPictures);
  test::ClearScene();
}

// Over the tiles of a camera at rest a box costs little beside its pixels: two small changes some way apart are drawn
// as two boxes. Behind a pane of glass, where each box is drawn with all that lies in it, they are drawn as one.
TEST(StillTilesResting, SmallChangesApartAreDrawnApartOverTheTilesAndTogetherBehindGlass) {
  AddWallAtRest();
  // Squares of 20 pixels, 40 pixels apart; the lower two behind a pane of glass across both.
  test::AddObjects(
      Square("Left", -3.03f, 2.33f, 0, "Custom/OpaqueUnlit", "ff0000") +
      Square("Right", 3.03f, 2.33f, 0, "Custom/OpaqueUnlit", "ff0000") +
      Square("LowLeft", -3.03f, -2.33f, 2, "Custom/OpaqueUnlit", "0000ff") +
      Square("LowRight", 3.03f, -2.33f, 2, "Custom/OpaqueUnlit", "0000ff") +
      "- {name: Glass, at: [0, -2.33], z: 1, MeshFilter: {SharedMesh: {quad: [-4.5, -1.5, 9, 3]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: 00ffff80}}]}}\n");
  int step = 0;
  const auto play = [&](const std::vector<std::string>& blinking, int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      const Color color(1, 0.5f + 0.5f * std::sin(0.4f * static_cast<float>(step)), 0);
      for (const std::string& name : blinking)
        test::ComponentAt<MeshRenderer>(name)->OwnMaterial()->SetMainColor(color);
      Application::Step(true);
    }
  };
  play({"Left", "Right", "LowLeft", "LowRight"}, StillTiles::kStillSteps + 10);
  ASSERT_TRUE(test::ComponentAt<Camera>("Camera")->RestsOnTiles());

  constexpr int kPictures = 20;
  int64_t pictures = Display::PicturesDrawn();
  const int64_t pixels = Display::PixelsDrawn();
  play({"Left", "Right"}, kPictures);
  EXPECT_EQ(Display::PicturesDrawn() - pictures, kPictures);
  // Each square's box with the pixels that its edges' samples may touch: some 24 by 24, where the one around both is
  // 84 by 24.
  EXPECT_LT((Display::PixelsDrawn() - pixels) / kPictures, 1400);

  // Drawn with the wall and the glass: one box draws each of those once, and two would draw them twice.
  pictures = Display::PicturesDrawn();
  const int64_t draws = gl::Painter::counts.draws;
  play({"LowLeft", "LowRight"}, kPictures);
  EXPECT_EQ(Display::PicturesDrawn() - pictures, kPictures);
  EXPECT_LE(gl::Painter::counts.draws - draws, kPictures * 4);

  Display::CheckPartsAgainstWhole = true;
  const int64_t wrong = Display::PixelsDrawnWrong();
  play({"Left", "Right", "LowLeft", "LowRight"}, kPictures);
  Display::CheckPartsAgainstWhole = false;
  EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
  test::ClearScene();
}

// A camera that stands still while nearly all that it sees turns past it, as the globe does: each picture is drawn
// whole, and the tiles that the next would spoil again are not drawn for it.
TEST(StillTilesResting, APictureThatChangesNearlyWholeDrawsNoTiles) {
  Screen::SetSize(160, 90);
  test::AddObjects("{name: Camera, at: [0.0537, 0], z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
  test::AddObjects(
      "{name: Sky, z: 5, MeshFilter: {SharedMesh: {quad: [-10, -5, 20, 10]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: c0e0ff}}]}}");
  std::string houses;
  constexpr int kHouses = 16;
  for (int at = 0; at < kHouses; ++at) {
    houses += Square(fmt::format("House{}", at), 0, static_cast<float>(at % 4) * 2 - 3, 1, "Custom/OpaqueUnlit",
                     at % 2 ? "ff0000" : "00a000");
  }
  test::AddObjects(houses);
  int step = 0;
  const auto turn = [&](int steps) {
    for (int at = 0; at < steps; ++at, ++step) {
      for (int house = 0; house < kHouses; ++house) {
        // Round and round a ring of 40 units, of which the view shows 16.
        const float x = std::fmod(static_cast<float>(house) * 2.5f + 0.37f * static_cast<float>(step), 40.0f) - 20;
        test::ObjectAt(fmt::format("House{}", house))->SetPosition({x, static_cast<float>(house % 4) * 2 - 3, 1});
      }
      Application::Step(true);
    }
  };
  turn(StillTiles::kStillSteps + 10);
  const int64_t tiles = StillTiles::TilesDrawn();
  turn(60);
  EXPECT_EQ(StillTiles::TilesDrawn(), tiles);
  test::ClearScene();
}

// A wider picture holds more tiles in view: it readies them in as few pictures as one 1280 wide does, each of those
// pictures drawing the tiles' worth of a fifth of it, and shows the room as drawn whole all the same. One tile a
// picture, a camera that moves across a screen 2560 wide would draw its room as at rest for ten pictures.
TEST(StillTilesMoving, AWiderPictureReadiesItsTilesInAsManyPictures) {
  for (const int width : {1280, 2560}) {
    SCOPED_TRACE(width);
    Screen::SetSize(width, width * 9 / 16);
    test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
    const Ref<GameObject> camera = test::ObjectAt("Camera");
    std::string room =
        "- {name: Wall, z: 5, MeshFilter: {SharedMesh: {quad: [-300, -3, 600, 6]}}, "
        "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ffe0c0}}]}}\n";
    for (int at = 0; at < 60; ++at) {
      room += Square(fmt::format("Back{}", at), static_cast<float>(at * 9 - 270) + 0.113f * static_cast<float>(at),
                     1.53f, 3, "Custom/OpaqueUnlit", "0000ff");
    }
    test::AddObjects(room);
    for (int step = 0; step < 3; ++step) Application::Step(true);
    Display::CheckPartsAgainstWhole = true;
    const int64_t wrong = Display::PixelsDrawnWrong();
    const Display::TileNoise before = Display::TileNoiseSeen();
    const int64_t first = StillTiles::TilesDrawn();
    int readying = 0;
    for (int step = 0; step < 12; ++step) {
      const int64_t drawn = StillTiles::TilesDrawn();
      camera->SetPosition(camera->Position() + Vector3(0.237f, 0, 0));
      Application::Step(true);
      readying += StillTiles::TilesDrawn() > drawn;
    }
    Display::CheckPartsAgainstWhole = false;
    // Every tile in view, and one more where the view does not begin on a tile's edge.
    EXPECT_GE(StillTiles::TilesDrawn() - first, width / StillTiles::kWidth);
    EXPECT_LE(readying, 7);
    EXPECT_EQ(Display::PixelsDrawnWrong(), wrong);
    EXPECT_GT(Noise(before), 40);
    test::ClearScene();
  }
}

}  // namespace
}  // namespace kivo
