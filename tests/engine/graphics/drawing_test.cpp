/*
 * Draws small scenes through the engine and compares pixels, or counters of drawing work, with
 * values worked out beforehand. A test typically adds a camera and coloured quads described as
 * text, advances the scene by a step and reads a picture back: a screenshot, the picture the steps
 * left, or a render texture. PixelAt turns world positions into pixels and holds only for the view
 * that AddCamera sets up, so the two must change together. The painter's counters run on from step
 * to step and are therefore compared as differences. The last part sends SVG files through the
 * vector library's mesh conversion and compares the result with another renderer's picture.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/image.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/text/text_mesh.h"
#include "engine/vector/bundle.h"
#include "engine/vector/gradient_atlas.h"
#include "engine/vector/svg/document.h"
#include "engine/vector/vector_library.h"
#include "support/folders.h"
#include "support/pictures.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kBlue(0, 0, 255);
constexpr Color32 kWhite(255, 255, 255);

/// A camera that sees 16 by 9 world units at 160 by 90 pixels, on white.
void AddCamera() {
  // An orthographic size of 4.5 is half the view's height, so 9 units fill 90 pixels: ten pixels a
  // unit, which PixelAt and the pixel counts in the tests below rely on.
  Screen::SetSize(160, 90);
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}");
}

/// A square of side 2 in its own colour.
std::string Square(std::string_view name, float x, float z, std::string_view shader, std::string_view color,
                   std::string_view extra = "") {
  // Doubled braces are fmt's escape for single ones. Each result is one list item ending in a
  // newline, so several can be joined with +. `extra` is pasted straight after the colour, inside
  // the material's values, and so must begin with a comma, as in ", _Ref: 1".
  return fmt::format(
      "- {{name: {}, at: [{}, 0], z: {}, MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
      "MeshRenderer: {{SharedMaterials: [{{Shader: {}, Values: {{_Color: {}{}}}}}]}}}}\n",
      name, x, z, shader, color, extra);
}

// The world's origin is the middle of the picture, (80, 45), and rows count upwards from the
// bottom: {4.5, 0} is pixel (125, 45). A position of 8 or more across would give column 160,
// outside the picture.
Color32 PixelAt(const Image& picture, Vector2 world) {
  return picture.At(ToInt(80 + world.x * 10), ToInt(45 + world.y * 10));
}

// Blending and lighting round, so a channel may be off by up to 3. Alpha is not compared.
bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) < 4 && std::abs(a.g - b.g) < 4 && std::abs(a.b - b.b) < 4;
}

// The near square reaches from -0.5 to 1.5 and the far one from -1.5 to 0.5, so both cover 0 and
// only the far one covers -1.2. The near one is added first: if the order of adding decided, the
// far one would paint over it.
TEST(Drawing, SmallerZIsInFrontWhateverTheOrderOfDrawing) {
  AddCamera();
  test::AddObjects(Square("Near", 0.5f, 1, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Far", -0.5f, 2, "Custom/OpaqueUnlit", "0000ff") +
                   Square("Glass", 4, 0, "Custom/TransparentUnlit", "ff000080") +
                   Square("Behind", 5, 3, "Custom/OpaqueUnlit", "0000ff"));
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {0, 0}), kRed);
  EXPECT_EQ(PixelAt(picture, {-1.2f, 0}), kBlue);
  EXPECT_EQ(PixelAt(picture, {-3, 0}), kWhite);
  // Half red over blue, and half red over white beside it.
  EXPECT_PRED2(Near, PixelAt(picture, {4.5f, 0}), Color32(128, 0, 127));
  // Alpha 80 in hexadecimal is 128 of 255, about 0.502. Over white, green and blue keep 255 *
  // 0.498 = 127 while red stays full; over blue the result is 128 red and 127 blue.
  EXPECT_PRED2(Near, PixelAt(picture, {3.5f, 0}), Color32(255, 127, 127));
}

// The mask reaches from -2 to 0 and the water from -1 to 1, so they share -1 to 0. The checks take
// one point in both, one in the water alone and one in the mask alone; the square with another
// _Ref lies where there is no mask.
TEST(Drawing, MaskedThingsShowOnlyWhereTheMaskWasDrawn) {
  AddCamera();
  test::AddObjects(Square("Mask", -1, 0, "Custom/LakeMask", "ffffff") +
                   Square("Water", 0, 1, "Custom/TransparentMaskedUnlit", "0000ff", ", _Ref: 1") +
                   Square("Other", 4, 1, "Custom/TransparentMaskedUnlit", "ff0000", ", _Ref: 2"));
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {-0.5f, 0}), kBlue);
  EXPECT_EQ(PixelAt(picture, {0.5f, 0}), kWhite);
  EXPECT_EQ(PixelAt(picture, {-1.5f, 0}), kWhite);  // the mask itself is invisible
  EXPECT_EQ(PixelAt(picture, {4, 0}), kWhite);
}

TEST(Drawing, ADisabledCameraRendersIntoATextureWithDepth) {
  Screen::SetSize(160, 90);
  const Ref<Camera> camera =
      test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 1, BackgroundColor: 00ff00}}")
          ->GetComponent<Camera>();
  // Two units of height over 32 rows make 16 pixels a unit, and 64 columns show -2 to 2. Column 33
  // is thus just right of the middle, where both squares lie, column 18 is at about -0.9, in the
  // far one alone, and column 1 is left of both.
  const auto target = MakeAsset<RenderTexture>(64, 32);
  camera->TargetTexture = target;
  // The picture in the target comes from the explicit Render call below, which has to follow the
  // step that takes in the squares.
  camera->SetEnabled(false);
  test::AddObjects(Square("Near", 0.5f, 1, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Far", -0.5f, 2, "Custom/OpaqueUnlit", "0000ff"));
  test::Step();
  camera->Render();
  const Image picture = target->Read();
  // The size is asserted, not merely expected, because the pixel reads that follow would fall
  // outside a smaller picture.
  ASSERT_EQ(picture.Width, 64);
  ASSERT_EQ(picture.Height, 32);
  EXPECT_EQ(picture.At(33, 16), kRed);
  EXPECT_EQ(picture.At(18, 16), kBlue);
  EXPECT_EQ(picture.At(1, 16), Color32(0, 255, 0));
  // Bottom-up: the lower half of the view is the first rows.
  EXPECT_EQ(picture.At(33, 1), kRed);
}

// One row of a table of shaders. `values` is the inside of the material's Values without its
// braces. `y` serves two purposes: ShadersShowWhatTheirNamesPromise uses it as the height on the
// screen, LitUnlitAndSkinThingsShareOneProgram as the depth.
struct ShaderCase {
  const char* shader;
  const char* values;
  float y;
  Color32 expected;
};

// Each row is drawn as a small square in a row across the screen, under one set of global values.
TEST(Drawing, ShadersShowWhatTheirNamesPromise) {
  const ShaderCase cases[] = {
      {"Custom/OpaqueUnlit", "_Color: ff0000", 0, kRed},
      {"Custom/Opaque", "_Color: ffffff", 0, Color32(128, 64, 255)},                        // lit by _GlobalLight
      {"Custom/OpaqueUnlit", "_Color: 0000ff, _Progress: 0.5", 0, Color32(128, 128, 255)},  // fades to white
      {"Custom/OpaqueUnlitWater", "_Color: ff0000", -2, Color32(157, 107, 104)},            // tinted below the water
      {"Custom/OpaqueUnlitWater", "_Color: ff0000", 2, kRed},
      {"Custom/TransparentUnlit", "_Color: ff0000, _NightOnly: 1", 0, kWhite},  // it is day
      {"Effects/GrayCover", "_Color: 0000ff, _Brightness: 0.5", 0, Color32(0, 0, 128)},
      {"Custom/OpaqueSkin", "_Color: ffffff, _DiseaseColor: 00ff00, _DiseaseGradient: 1", 0, Color32(0, 64, 0)},
      {"Sprites/Additive", "_Color: 0000ff", 0, kWhite},  // adds to white
      {"Sprites/Lit", "_Color: ffffff", 0, Color32(128, 64, 255)},
      {"Particles/Lit", "_Color: ffffff", 0, Color32(0, 255, 0)},  // by the particles' own light
  };
  AddCamera();
  // A lit white thing shows the light itself: 0.5, 0.25 and 1 give 128, 64 and 255. The diseased
  // skin is green at full gradient, so only the light's green is left of it, 255 * 0.25 = 64.
  Shader::Globals().SetColor("_GlobalLight", Color(0.5f, 0.25f, 1));
  Shader::Globals().SetColor("_ParticleLight", Color(0, 1, 0));
  // With the water's surface at 0, the same shader and colour are tinted at y -2 and plain at y 2.
  // That is why those two rows alone are placed off the middle line.
  Shader::Globals().SetFloat("_WaterHeight", 0);
  Shader::Globals().SetFloat("_GlobalDayNight", 0);
  std::string objects;
  for (int i = 0; i < std::ssize(cases); ++i) {
    // Squares one unit wide stand 1.4 apart, so they never touch. Eleven rows run from -7 to 7; a
    // twelfth would lie at 8.4, beyond the right edge at 8, and PixelAt would give a column
    // outside the picture.
    objects += fmt::format(
        "- {{name: Case{}, at: [{}, {}], MeshFilter: {{SharedMesh: {{quad: [-0.5, -0.5, 1, 1]}}}}, "
        "MeshRenderer: {{SharedMaterials: [{{Shader: {}, Values: {{{}}}}}]}}}}\n",
        i, -7 + 1.4f * i, cases[i].y, cases[i].shader, cases[i].values);
  }
  test::AddObjects(objects);
  test::Step();
  const Image picture = Display::Screenshot();
  for (int i = 0; i < std::ssize(cases); ++i) {
    // The position repeats the formula used to place the squares; the two must stay equal, or a
    // check reads a neighbour or the background.
    EXPECT_PRED2(Near, PixelAt(picture, {-7 + 1.4f * i, cases[i].y}), cases[i].expected)
        << cases[i].shader << " " << cases[i].values;
  }
}

// Lighting only changes the colour of a vertex, and a change of program costs a software driver dearly.
TEST(Drawing, LitUnlitAndSkinThingsShareOneProgram) {
  AddCamera();
  Shader::Globals().SetColor("_GlobalLight", Color(0.5f, 0.25f, 1));
  Shader::Globals().SetColor("_ParticleLight", Color(0, 1, 0));
  // From the front, each lit otherwise than the one before.
  const ShaderCase cases[] = {
      {"Custom/Opaque", "_Color: ffffff", 1, Color32(128, 64, 255)},
      {"Custom/OpaqueUnlit", "_Color: ff0000", 2, kRed},
      {"Custom/OpaqueSkin", "_Color: ffffff, _DiseaseColor: 00ff00, _DiseaseGradient: 1", 3, Color32(0, 64, 0)},
      {"KivoSVG/OpaqueSkinUnlit", "_Color: ffffff, _DiseaseColor: 0000ff, _DiseaseGradient: 1", 4, kBlue},
      {"Particles/Lit", "_Color: ffffff", 5, Color32(0, 255, 0)},
      {"Custom/OpaqueUnlit", "_Color: ffffff", 6, kWhite},
  };
  std::string objects;
  for (int i = 0; i < std::ssize(cases); ++i) {
    // Here the row's y goes into z, so the squares stand side by side from -5 to 5 and at the same
    // time each lies one unit farther than the last.
    objects += fmt::format(
        "- {{name: Case{}, at: [{}, 0], z: {}, MeshFilter: {{SharedMesh: {{quad: [-0.5, -0.5, 1, 1]}}}}, "
        "MeshRenderer: {{SharedMaterials: [{{Shader: {}, Values: {{{}}}}}]}}}}\n",
        i, -5 + 2 * i, cases[i].y, cases[i].shader, cases[i].values);
  }
  test::AddObjects(objects);
  test::Step();
  // Read after the step, so that only the program changes of the screenshot are counted.
  const int64_t before = gl::Painter::counts.programs;
  const Image picture = Display::Screenshot();
  // The opaque ones share one, and the translucent particles, drawn after them, another.
  EXPECT_EQ(gl::Painter::counts.programs - before, 2);
  for (int i = 0; i < std::ssize(cases); ++i) {
    EXPECT_PRED2(Near, PixelAt(picture, {-5.0f + 2 * i, 0}), cases[i].expected) << cases[i].shader;
  }
}

// At rest the calls come with the same keys in every step, and keep the order of the last sort; a change of depth or
// of sorting order must still reorder them at once.
TEST(Drawing, PanesOfGlassKeepTheirOrderAtRestAndFollowEachChangeOfIt) {
  AddCamera();
  // The panes overlap from 0 to 1, and the check looks at 0.5. With red in front, blue over white
  // gives (127, 127, 255) and red over that about (191, 63, 127); with blue in front, red and blue
  // change places. Comparing the two channels therefore tells which pane was drawn last.
  test::AddObjects(Square("Red", 0, 1, "Custom/TransparentUnlit", "ff000080") +
                   Square("Blue", 1, 2, "Custom/TransparentUnlit", "0000ff80"));
  // Takes a step and reads the picture that the step left. A screenshot would not do, since it
  // draws the scene anew.
  const auto drawn = [] {
    Application::Step(true);
    return PixelAt(Display::Shown(), {0.5f, 0});
  };
  const Color32 red_in_front = drawn();
  EXPECT_GT(red_in_front.r, red_in_front.b);
  // A running count: it must stay the same through the five steps at rest and rise once the depth
  // changes.
  const int64_t sorted = DrawList::SortedAnew();
  for (int step = 0; step < 5; ++step) EXPECT_EQ(drawn(), red_in_front);
  EXPECT_EQ(DrawList::SortedAnew(), sorted) << "nothing changed";

  const Ref<GameObject> red = test::ObjectAt("Red");
  // Depth 3 puts red behind blue, which stays at 2; its place in the plane is kept, so the overlap
  // is the same.
  red->SetPosition(red->Position().WithZ(3));
  const Color32 blue_in_front = drawn();
  EXPECT_GT(blue_in_front.b, blue_in_front.r);
  EXPECT_GT(DrawList::SortedAnew(), sorted);
  EXPECT_EQ(drawn(), blue_in_front);

  // Red is still the farther one at this point, so only the sorting order can bring it back to the
  // front.
  red->GetComponent<MeshRenderer>()->SortingOrder = 1;
  EXPECT_EQ(drawn(), red_in_front) << "a later sorting order draws over the nearer";
}

TEST(Drawing, OverlaysCoverTheWorldWhateverItsDepth) {
  AddCamera();
  // The fade lies ten units behind the red square. Were it tested against the depth, the pixel
  // would be plain red; drawn over it, half blue leaves 127 of red and adds 128 of blue.
  test::AddObjects(Square("Near", 0, -5, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Fade", 0, 5, "Overlay/Fade", "0000ff80"));
  test::Step();
  EXPECT_PRED2(Near, PixelAt(Display::Screenshot(), {0, 0}), Color32(127, 0, 128));
}

TEST(Drawing, ABackdropLiesBehindAllElseWhateverItsDepth) {
  AddCamera();
  const std::string backdrop =
      "- {name: Sky, z: 0, MeshFilter: {SharedMesh: {quad: [-6, -3, 12, 6]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Map/Sky, Values: {_Color: 00ff00}}]}}\n";
  // Both squares lie at z 5, behind the sky at 0, yet must show over it: red as it is, and the
  // glass mixed with the sky's green rather than with the white background. The sky ends at 6, so
  // the point at 7 shows the background.
  test::AddObjects(backdrop + Square("Far", -3, 5, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Glass", 3, 5, "Custom/TransparentUnlit", "0000ff80"));
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {0, 0}), Color32(0, 255, 0));
  EXPECT_EQ(PixelAt(picture, {-3, 0}), kRed);
  EXPECT_PRED2(Near, PixelAt(picture, {3, 0}), Color32(0, 127, 128));
  EXPECT_EQ(PixelAt(picture, {7, 0}), kWhite);
}

// Over a whole picture the colour is cleared only where a backdrop drawn first does not paint every sample; whatever
// the picture held before must not show beside it, nor in the pixels along its edges.
TEST(Drawing, ACameraClearsTheColourOnlyBesideARectangularBackdrop) {
  // The flag says what is expected: true where the clear may leave out the inside of the backdrop,
  // false where the whole picture has to be cleared.
  struct Case {
    const char* backdrop;
    bool cleared_beside_it_only;
  };
  const Case cases[] = {
      {"{name: Sky, z: 0, MeshFilter: {SharedMesh: {quad: [-6.05, -3.05, 12.1, 6.1]}}, "
       "MeshRenderer: {SharedMaterials: [{Shader: Map/Sky, Values: {_Color: 00ff00}}]}}",
       true},
      // Turned, its corners are no longer those of its box.
      {"{name: Sky, z: 0, angle: 30, MeshFilter: {SharedMesh: {quad: [-3, -3, 6, 6]}}, "
       "MeshRenderer: {SharedMaterials: [{Shader: Map/Sky, Values: {_Color: 00ff00}}]}}",
       false},
      // Drawn among the other opaque things, it is no backdrop.
      {"{name: Sky, z: 0, MeshFilter: {SharedMesh: {quad: [-6.05, -3.05, 12.1, 6.1]}}, "
       "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 00ff00}}]}}",
       false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.backdrop);
    // The scene is emptied at the end of each round, so every case needs a camera of its own.
    AddCamera();
    test::AddObjects(each.backdrop);
    // Red over all of it first, which then goes.
    const Ref<GameObject> cover = test::AddObjects(
        "{name: Cover, z: -1, MeshFilter: {SharedMesh: {quad: [-9, -5, 18, 10]}}, "
        "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ff0000}}]}}");
    Application::Step(true);
    // Makes sure that the picture really held red everywhere around the middle before the cover
    // goes; without that, finding no red later would prove nothing.
    ASSERT_EQ(Display::Shown().At(80, 45), kRed);
    cover->SetActive(false);
    // Taken after the step that drew the cover, so that the difference holds the clearing of the
    // next step alone.
    const int64_t before = gl::Painter::counts.colours_cleared;
    Application::Step(true);
    const int64_t cleared = gl::Painter::counts.colours_cleared - before;
    const Image picture = Display::Shown();
    EXPECT_EQ(PixelAt(picture, {0, 0}), Color32(0, 255, 0));
    EXPECT_EQ(PixelAt(picture, {7.5f, 4}), kWhite);
    // Only white and green were drawn: no red is left, at the edges neither.
    int red_left = 0;
    // White has red and blue both at 255, green has both at 0, and a mixture of the two along an
    // edge has them equal as well. A pixel where they differ must therefore hold some of the old
    // red.
    for (const Color32& pixel : picture.Pixels) red_left += pixel.r != pixel.b;
    EXPECT_EQ(red_left, 0);
    const int64_t whole = int64_t{160} * 90;
    // The sky covers columns 19.5 to 140.5 and rows 14.5 to 75.5. The pixels wholly inside run
    // from 20 to 140 and from 15 to 75; one less along each edge leaves 21 to 139 and 16 to 74.
    // That is 118 * 58 = 6844 pixels not cleared, and 14400 - 6844 = 7556 cleared.
    if (each.cleared_beside_it_only) {
      // All but the pixels that lie whole within it, less one along each edge.
      EXPECT_EQ(cleared, whole - int64_t{(139 - 21) * (74 - 16)});
    } else {
      EXPECT_EQ(cleared, whole);
    }
    // Otherwise the next case would add its camera and sky to those of this one.
    test::ClearScene();
  }
}

// Of the interface's depth, only the boxes of its own calls are cleared, not the box around them all.
TEST(Drawing, ACameraThatClearsOnlyTheDepthClearsItAroundEachOfItsCallsApart) {
  AddCamera();
  test::AddObjects(
      "{name: Interface, z: -10, Camera: {OrthographicSize: 4.5, Clear: DepthOnly, Depth: 1, CullingMask: 32}}");
  // Layer 5 is the one that the interface camera's culling mask picks: 32 is 1 shifted left by 5.
  // The shared Square helper cannot set a layer, since its extra text lands among the material's
  // values.
  const auto button = [](std::string_view name, float x) {
    return fmt::format(
        "- {{name: {}, at: [{}, 0], z: 5, layer: 5, MeshFilter: {{SharedMesh: {{quad: [-0.5, -4, 1, 8]}}}}, "
        "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit, Values: {{_Color: 0000ff}}}}]}}}}\n",
        name, x);
  };
  test::AddObjects(Square("Wall", 0, 1, "Custom/OpaqueUnlit", "ff0000") + button("Left", -7) + button("Right", 7));
  Application::Step(true);
  const int64_t before = gl::Painter::counts.depths_cleared;
  // Asks for a full drawing in the next step. The scene is at rest after the first one, and the
  // count below supposes that the world's camera clears its whole depth.
  Display::DrawWhole();
  Application::Step(true);
  // The world's camera accounts for 160 * 90 pixels of the count; what remains belongs to the
  // interface camera.
  const int64_t interface = gl::Painter::counts.depths_cleared - before - 160 * 90;
  // Each button's box, 10 by 80 pixels and 2 or 3 beside it on each side; the box around both would be 154 pixels
  // wide, about 13,000 pixels.
  EXPECT_GE(interface, 2 * 14 * 84);
  // Two pixels more on each side make a button's box 14 by 84, three make it 16 by 86, so both
  // buttons together clear between 2352 and 2752 pixels.
  EXPECT_LE(interface, 2 * 16 * 86);
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {-7, 3}), kBlue);
  EXPECT_EQ(PixelAt(picture, {7, -3}), kBlue);
  EXPECT_EQ(PixelAt(picture, {0, 0}), kRed);
}

TEST(Drawing, ACameraThatClearsOnlyTheDepthLeavesItClearedForALaterOneThatKeepsIt) {
  AddCamera();
  test::AddObjects(
      "{name: Interface, z: -10, Camera: {OrthographicSize: 4.5, Clear: DepthOnly, Depth: 1, CullingMask: 32}}");
  // Mask 64 is layer 6, that of the badge alone. This camera clears nothing itself, so the badge,
  // at z 5 behind the red square at 1, shows only if the interface camera left the depth cleared
  // there too.
  const Ref<GameObject> late = test::AddObjects(
      "{name: Late, z: -10, Camera: {OrthographicSize: 4.5, Clear: Nothing, Depth: 2, CullingMask: 64}}");
  const auto square = [](std::string_view name, float x, int layer, std::string_view color) {
    return fmt::format(
        "- {{name: {}, at: [{}, 0], z: 5, layer: {}, MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
        "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit, Values: {{_Color: {}}}}}]}}}}\n",
        name, x, layer, color);
  };
  test::AddObjects(Square("Left", -4, 1, "Custom/OpaqueUnlit", "ff0000") +
                   Square("Right", 4, 1, "Custom/OpaqueUnlit", "ff0000") + square("Button", -4, 5, "0000ff") +
                   square("Badge", 4, 6, "00ff00"));
  test::Step();
  // Farther than the world's squares, each shows over them in a view of its own.
  EXPECT_EQ(PixelAt(Display::Screenshot(), {-4, 0}), kBlue);
  EXPECT_EQ(PixelAt(Display::Screenshot(), {4, 0}), Color32(0, 255, 0));
  // Without its camera the badge no longer shows and the red square beneath it is seen again,
  // while the button, drawn by the other camera, stays.
  late->SetActive(false);
  test::Step();
  EXPECT_EQ(PixelAt(Display::Screenshot(), {-4, 0}), kBlue);
  EXPECT_EQ(PixelAt(Display::Screenshot(), {4, 0}), kRed);
}

TEST(Drawing, ValuesComeFromTheBlockThenTheMaterialThenTheGlobals) {
  AddCamera();
  // Green is the last resort: it should show only on the square whose material and block give no
  // _Color.
  Shader::Globals().SetColor("_Color", Color(0, 1, 0));
  // `values` follows the shader's name directly, so it is either empty, which leaves the material
  // without a colour of its own, or begins with a comma.
  const auto renderer = [](const char* name, float x, const char* values) {
    return test::AddObjects(
               fmt::format("{{name: {}, at: [{}, 0], MeshFilter: {{SharedMesh: {{quad: [-1, -1, 2, 2]}}}}, "
                           "MeshRenderer: {{SharedMaterials: [{{Shader: Custom/OpaqueUnlit{}}}]}}}}",
                           name, x, values))
        ->GetComponent<MeshRenderer>();
  };
  renderer("Global", -4, "");
  const Ref<MeshRenderer> own = renderer("Own", 0, ", Values: {_Color: ff0000}");
  const Ref<MeshRenderer> blocked = renderer("Blocked", 4, ", Values: {_Color: ff0000}");
  PropertyBlock block;
  block.SetColor("_Color", Color(0, 0, 1));
  // The material under this block is red, so blue on the screen proves that the block wins over
  // it.
  blocked->SetPropertyBlock(block);
  // Another shader keeps the values.
  own->SharedMaterial()->SetShader(Shader::Find("Custom/TransparentUnlit"));
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {-4, 0}), Color32(0, 255, 0));
  EXPECT_EQ(PixelAt(picture, {0, 0}), kRed);
  EXPECT_EQ(PixelAt(picture, {4, 0}), kBlue);
}

TEST(Drawing, AClonedMeshOrMaterialIsANewAssetWithAllThatItHolds) {
  const Ref<Mesh> mesh = MakeAsset<Mesh>();
  mesh->SetName("Leaf");
  mesh->SetResourcePath("plants/leaf");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh->SetColors({kRed, kBlue, kWhite, kRed});
  mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // The second set of coordinates differs from the first at every vertex, so a clone that copied
  // one set into both would be noticed.
  mesh->SetUv2({{0.5f, 0}, {1, 0.5f}, {0, 0.5f}, {0.5f, 1}});
  // The two submeshes share vertices 1 and 2 but list different triangles, so a clone must keep
  // both lists and their order.
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({1, 3, 2}, 1);
  // Bounds set by hand, unlike those that the vertices give.
  mesh->SetBounds(Bounds({0, 0, 0}, {8, 8, 2}));
  const Ref<Mesh> copy = mesh->Clone();
  EXPECT_NE(copy.Get(), mesh.Get());
  EXPECT_EQ(copy->Name(), "Leaf");
  // The one thing not carried over: the clone is not the asset that was loaded under that path.
  EXPECT_EQ(copy->ResourcePath(), "");
  EXPECT_EQ(copy->Vertices(), mesh->Vertices());
  EXPECT_EQ(copy->Colors(), mesh->Colors());
  EXPECT_EQ(copy->Uv(), mesh->Uv());
  EXPECT_EQ(copy->Uv2(), mesh->Uv2());
  // Asserted because the lines below ask for submesh 1.
  ASSERT_EQ(copy->SubmeshCount(), 2);
  EXPECT_EQ(copy->Triangles(0), mesh->Triangles(0));
  EXPECT_EQ(copy->Triangles(1), mesh->Triangles(1));
  // Worked out again from the vertices, the bounds would be 1 by 1 by 0, so this finds a clone
  // that recomputes them.
  EXPECT_EQ(copy->GetBounds(), Bounds({0, 0, 0}, {8, 8, 2}));

  const Ref<Material> material = Material::Create("Custom/OpaqueUnlit");
  material->SetName("Paint");
  material->SetColor("_Color", Color(0, 0, 1));
  material->EnableKeyword("DIM");
  // A queue set by hand, so the clone has to copy the number and not fall back on what the shader
  // gives.
  material->SetQueue(3100);
  const Ref<Material> painted = material->Clone();
  EXPECT_NE(painted.Get(), material.Get());
  EXPECT_EQ(painted->Name(), "Paint");
  EXPECT_EQ(painted->GetColor("_Color"), Color(0, 0, 1));
  EXPECT_TRUE(painted->IsKeywordEnabled("DIM"));
  EXPECT_EQ(painted->Queue(), 3100);
}

/// A picture of few texels, shown as they are.
Ref<Texture> Texels(int width, int height, std::vector<Color32> bottom_row_first, TextureWrap wrap) {
  // The vector replaces the image's own pixels, so it must hold exactly width * height colours,
  // row by row from the bottom.
  Image image(width, height);
  image.Pixels = std::move(bottom_row_first);
  const auto texture = MakeAsset<Texture>(std::move(image));
  // Without filtering each texel is one flat colour, and the tests can compare exact colours.
  texture->Filter = TextureFilter::Point;
  texture->Wrap = wrap;
  return texture;
}

TEST(Drawing, TexturesShowTheirBottomRowBelowAndWrapAsAsked) {
  AddCamera();
  const Color32 green(0, 255, 0);
  // Red is at the bottom left, green at the bottom right, blue at the top left and white at the
  // top right.
  const std::vector<Color32> corners = {kRed, green, kBlue, kWhite};
  const auto show = [&](const char* name, float x, TextureWrap wrap, Vector2 scale, int width = 2, int height = 2,
                        const std::vector<Color32>& texels = {}) {
    const Ref<Material> material =
        test::AddObjects(Square(name, x, 0, "Unlit/Texture", "ffffff"))->GetComponent<MeshRenderer>()->SharedMaterial();
    // An empty list of texels stands for the four corner colours, so only the square with a
    // picture of another size passes its own.
    material->SetMainTexture(Texels(width, height, texels.empty() ? corners : texels, wrap));
    material->SetMainTextureScale(scale);
    return material;
  };
  show("Plain", -5, TextureWrap::Clamp, {1, 1});
  // A scale of 2 on a square from -2 to 0 shows the picture twice each way. The point at -0.75
  // lies 0.625 across, which becomes 1.25 and wraps to 0.25: red again.
  show("Tiled", -1, TextureWrap::Repeat, {2, 2});
  // The same 1.25, at 3.25 on this square, is held at the picture's right edge, so the bottom row
  // gives green.
  show("Clamped", 3, TextureWrap::Clamp, {2, 2});
  // The limit is static and is set before the one step that draws all four squares. The first
  // three are still expected to show their two texels a side; the small one alone has mipmaps
  // turned on.
  Texture::SizeLimit = 1;  // as on a low-end device
  const Ref<Material> small = show("Small", 6.5f, TextureWrap::Clamp, {1, 1}, 2, 1, {kRed, green});
  small->MainTexture()->Mipmaps = true;
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {-5.5f, -0.5f}), kRed);  // the first row lies at the bottom
  EXPECT_EQ(PixelAt(picture, {-4.5f, 0.5f}), kWhite);
  EXPECT_EQ(PixelAt(picture, {-1.75f, -0.75f}), kRed);
  EXPECT_EQ(PixelAt(picture, {-0.75f, -0.75f}), kRed);                    // round again
  EXPECT_EQ(PixelAt(picture, {3.25f, -0.75f}), green);                    // held at the edge
  EXPECT_PRED2(Near, PixelAt(picture, {6.5f, 0}), Color32(128, 128, 0));  // halved to one texel
}

TEST(Drawing, AnRgbTextureHasThreeBytesAPixelAndShowsOpaque) {
  AddCamera();
  const auto texture = MakeAsset<Texture>(2, 1, TextureFormat::RGB24);
  texture->Filter = TextureFilter::Point;
  // The alphas 0 and 40 must leave no trace in the raw bytes, which hold red, green and blue
  // alone: two pixels, six bytes.
  texture->EditImage().Pixels = {Color32(255, 0, 0, 0), Color32(0, 0, 255, 40)};
  const std::span<const uint8_t> raw = texture->RawBytes();
  EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()), (std::vector<uint8_t>{255, 0, 0, 0, 0, 255}));
  // Two pixels need exactly six bytes; eight, as for a format with alpha or padding, must be
  // refused.
  EXPECT_THROW(texture->SetRawBytes(std::vector<uint8_t>(8)), Exception);
  texture->SetRawBytes(std::vector<uint8_t>{0, 255, 0, 0, 0, 255});
  // The bytes bring no alpha, so the pixel reads back as fully opaque.
  EXPECT_EQ(texture->GetImage().Pixels[0], Color32(0, 255, 0, 255));
  // Whatever alpha is written into it, nothing of it is see-through.
  texture->EditImage().Pixels[1].a = 0;
  test::AddObjects(Square("Rgb", 0, 0, "Sprites/Default", "ffffff"))
      ->GetComponent<MeshRenderer>()
      ->SharedMaterial()
      ->SetMainTexture(texture);
  test::Step();
  const Image picture = Display::Screenshot();
  EXPECT_EQ(PixelAt(picture, {-0.5f, 0}), Color32(0, 255, 0));
  // This is the pixel whose alpha was set to 0. If it counted, the white background would show
  // through.
  EXPECT_EQ(PixelAt(picture, {0.5f, 0}), kBlue);
}

// Glyphs are added to the picture of glyphs area by area, and small text shows them from its smaller mipmaps.
TEST(Drawing, GlyphsAddedLaterShowInSmallText) {
  AddCamera();
  Font::SetFolder("/usr/share/fonts");
  const Ref<TextMesh> text =
      test::AddObjects("{name: Label, TextMesh: {Text: '.', FontSize: 12, Style: {color: 000000}}}")
          ->GetComponent<TextMesh>();
  // The text is black on a white background, so pixels darker than the middle are those that
  // glyphs cover.
  const auto inked = [] {
    const Image picture = Display::Screenshot();
    return std::ranges::count_if(picture.Pixels, [](Color32 pixel) { return pixel.r < 128; });
  };
  // The dot has to be drawn first, so that the W is added to a picture of glyphs already in use;
  // setting the final text at once would not test this.
  test::Step();
  const auto dot = inked();
  text->Text = "WWW";
  test::Step();
  // Three wide letters cover far more than a dot. If the smaller mipmaps lacked the new glyph, the
  // count would hardly rise.
  EXPECT_GT(inked(), dot + 60);
}

// A small animal's mud mask starts below its feet (at 1.75 times their depth) and climbs up from them over its
// legs, but not over its head.
TEST(Drawing, MudCoversTheFeetOfASmallAnimal) {
  AddCamera();
  const Ref<Material> material = test::AddObjects(Square("Pet", 0, 0, "Custom/OpaqueUnlit", "ffffff"))
                                     ->GetComponent<MeshRenderer>()
                                     ->SharedMaterial();
  // The lower texel is opaque and the upper one clear, so mud shows where the lower part of the
  // mask falls. Clamping keeps the clear texel above the mask's end, where repeating would bring
  // the opaque one round again.
  material->SetTexture(Shader::PropertyToId("_DirtTexture"),
                       Texels(1, 2, {kWhite, Color32(255, 255, 255, 0)}, TextureWrap::Clamp));
  material->SetFloat("_DirtStartOffset", -1.75f);
  material->SetFloat("_DirtScale", 0.25f);
  material->SetFloat("_DirtAlpha", 1);
  test::Step();
  const Image picture = Display::Screenshot();
  // The square reaches from -1 to 1, so this point lies just above its lower edge and the next
  // just below its upper one.
  EXPECT_PRED2(Near, PixelAt(picture, {0, -0.85f}), Color32(115, 79, 51));
  EXPECT_EQ(PixelAt(picture, {0, 0.85f}), kWhite);
}

TEST(Drawing, EdgesAreSmoothed) {
  AddCamera();
  test::AddObjects(R"(
- {name: Diamond, angle: 30, MeshFilter: {SharedMesh: {quad: [-3, -3, 6, 6]}},
   MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: 000000}}]}}
)");
  test::Step();
  const Image picture = Display::Screenshot();
  int between = 0;
  for (int x = 0; x < picture.Width; ++x) {
    // Row 50 lies half a unit above the middle and crosses the turned square's two slanting sides.
    // With hard edges every pixel of it would be black or white, and none would fall between 40
    // and 215.
    const uint8_t level = picture.At(x, 50).r;
    between += level > 40 && level < 215 ? 1 : 0;
  }
  EXPECT_GE(between, 2);  // one on each side
}

/// Draws an SVG file as the game does: through the vector library, as meshes with the gradient atlas.
Image DrawSvg(const std::filesystem::path& file, int width) {
  // The result of reading is dereferenced unchecked, so the file has to exist.
  const svg::Document document = svg::ParseSvg(*Files::Read(file));
  // The height follows the drawing's proportions: a view box of 200 by 100 at a width of 512 gives
  // 256 rows. The camera, set to half the box's height and centred on it, then shows exactly the
  // view box.
  const int height = ToInt(std::round(width * document.view_box.Size().y / document.view_box.Size().x));
  const Vector2 middle = document.view_box.Center();
  // A texture, since the screen keeps to landscape.
  const Ref<Camera> camera = test::AddObjects(fmt::format("{{name: Camera, at: [{}, {}], z: -10, Camera: {{"
                                                          "OrthographicSize: {}, BackgroundColor: ffffff}}}}",
                                                          middle.x, middle.y, document.view_box.Size().y / 2))
                                 ->GetComponent<Camera>();
  camera->TargetTexture = MakeAsset<RenderTexture>(width, height);
  camera->SetEnabled(false);

  svg::BundleWriter writer;
  // The picture is stored under this checksum, and the conversion below must ask for the same one.
  writer.Add(svg::Crc32("picture"), document.Assembled());
  const svg::GradientAtlas atlas(document.ramps);
  // These calls pass no handle, so they work on state within the library and their order matters:
  // make the slot, load the bundle into it, load the gradient table, then convert. The counts and
  // arrays read afterwards are those of this conversion.
  KivoSVGRuntime_CreateBundleSlots(1);
  KivoSVGRuntime_LoadBundleToSlotFromBuffer(0, writer.Bytes());
  KivoSVGRuntime_LoadGradientInfo(atlas.table);
  EXPECT_TRUE(KivoSVGRuntime_ConvertToMeshFromBundle(0, svg::Crc32("picture"), 0.002f, 0.001f));

  const int vertex_count = KivoSVGRuntime_NumberOfVertices();
  const int shape_count = KivoSVGRuntime_NumberOfShapes();
  std::vector<Vector3> vertices(vertex_count);
  std::vector<Color32> colors(vertex_count);
  std::vector<Vector2> uv(vertex_count), uv2(vertex_count);
  std::vector<int> indices(3 * KivoSVGRuntime_NumberOfTriangles());
  // One entry longer than the number of shapes, and filled with the totals, so that entry i + 1 is
  // the end of shape i for the last shape too. Three shapes starting at vertices 0, 40 and 90 of
  // 120 give 0, 40, 90, 120.
  std::vector<int> first_vertices(shape_count + 1, vertex_count), first_indices(shape_count + 1, ssize(indices));
  std::vector<uint32_t> hashes(shape_count);
  std::vector<uint8_t> types(shape_count);
  std::vector<float> p(6 * shape_count);
  KivoSVGRuntime_GetVerticesAndTriangles(vertices, indices);
  KivoSVGRuntime_GetVertexColors(colors);
  // Only the first shape_count entries are handed over, which keeps the closing total in place.
  KivoSVGRuntime_GetShapeIndices(std::span(first_vertices).first(shape_count),
                                 std::span(first_indices).first(shape_count));
  KivoSVGRuntime_GetGradientData(hashes, types, p);

  auto atlas_texture = MakeAsset<Texture>(Image(svg::GradientAtlas::kWidth, atlas.height));
  atlas_texture->EditImage().Pixels = atlas.pixels;
  auto mesh = MakeAsset<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetColors(colors);
  // Each shape becomes a submesh of its own, since shapes may need different materials.
  mesh->SetSubmeshCount(shape_count);
  const Ref<GameObject> shown = GameObject::Create("Picture");
  const auto renderer = shown->AddComponent<MeshRenderer>();
  shown->AddComponent<MeshFilter>()->SharedMesh = mesh;
  List<Ref<Material>> materials;
  for (int shape = 0; shape < shape_count; ++shape) {
    // The type's case is dropped, so upper and lower letters are treated alike.
    const char type = static_cast<char>(std::tolower(types[shape]));
    const float* q = &p[6 * shape];
    // The six numbers of a shape begin with the gradient's start and end, while the library wants
    // start, length and unit direction. From (10, 20) to (13, 24) the way is (3, 4): length 5,
    // direction (0.6, 0.8).
    if (type == 'l') {
      const Vector2 along(q[2] - q[0], q[3] - q[1]);
      KivoSVGRuntime_CalculateLinearUV(first_vertices[shape], first_vertices[shape + 1], vertices, uv, uv2,
                                       hashes[shape], q[0], q[1], along.Length(), along.Normalized().x,
                                       along.Normalized().y);
    } else if (type == 'r') {
      KivoSVGRuntime_CalculateRadialUV(first_vertices[shape], first_vertices[shape + 1], vertices, uv, uv2,
                                       hashes[shape], q[0], q[1], q[2], q[3], q[4], q[5]);
    }
    // Type 's' takes its colour from the vertices and needs no atlas; its coordinates stay zero,
    // as neither branch above fills them.
    auto material = Material::Create(type == 's' ? "KivoSVG/Transparent" : "KivoSVG/GradientTransparent");
    if (type != 's') material->SetMainTexture(atlas_texture);
    // Materials are matched to submeshes by position, so one must be added for every shape, in the
    // same order.
    materials.Add(material);
    mesh->SetTriangles({indices.begin() + first_indices[shape], indices.begin() + first_indices[shape + 1]}, shape);
  }
  // Set only now, because the loop fills both arrays shape by shape.
  mesh->SetUv(uv);
  mesh->SetUv2(uv2);
  renderer->SharedMaterials = materials;
  test::Step();
  camera->Render();
  // Has to come before the camera is destroyed, as the target is reached through it.
  Image picture = camera->TargetTexture->Read();
  DestroyImmediate(camera->GetObject());
  DestroyImmediate(shown);
  return picture;
}

// Drawn through the engine, the art looks as an independent renderer draws it.
class SvgPicture : public testing::TestWithParam<const char*> {};

TEST_P(SvgPicture, MatchesTheIndependentRenderer) {
  const std::filesystem::path file = test::SourceFolder() / "tests/data/svg" / GetParam();
  const Image ours = DrawSvg(file, 512);
  // Asks for the size of our picture, whose height was derived from the view box, so that the two
  // can be compared pixel by pixel.
  const Image theirs = test::RsvgPicture(file, ours.Width, ours.Height);
  EXPECT_LT(test::ShareDiffering(ours, theirs, 0.25f), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Drawing, SvgPicture, testing::Values("room.svg", "fills.svg", "gradients.svg", "strokes.svg"),
                         [](const auto& info) {
                           // Names of parameterized tests may hold only letters, digits and
                           // underscores, so the ending is cut off: "room.svg" becomes "room". Two
                           // files that differ only in their ending would clash.
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
}  // namespace kivo
