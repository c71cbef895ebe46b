/*
 * Checks that the warm-up copies leave no trace in the GL context. A scene is drawn and captured,
 * then the copies run while the test's own objects are bound and the scissor test is on, and the
 * state is compared with what was recorded just before. A second screenshot, taken once the test's
 * own state is undone, must match the first pixel for pixel.
 */
#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include <array>

#include "engine/graphics/display.h"
#include "engine/graphics/gl/name.h"
#include "engine/graphics/gl/warm_up.h"
#include "engine/graphics/image.h"
#include "engine/input/screen.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

std::array<int, 4> Bindings() {
  std::array<int, 4> bound{};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound[0]);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound[1]);
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound[2]);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound[3]);
  return bound;
}

// The copies run between two pictures of the game: whatever they leave bound or switched would be drawn into next.
TEST(WarmUp, LeavesEveryBindingAndThePictureAsItFoundThem) {
  Screen::SetSize(160, 90);
  test::AddObjects(
      "- {name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: ffffff}}\n"
      "- {name: Square, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit, Values: {_Color: ff000080}}]}}\n");
  test::Step();
  const Image before = Display::Screenshot();

  // Real names rather than 0, so that code which resets a binding to 0 instead of restoring it is
  // noticed.
  gl::Name texture{gl::Kind::Texture};
  gl::Name renderbuffer{gl::Kind::Renderbuffer};
  gl::Name drawn{gl::Kind::Framebuffer};
  gl::Name read{gl::Kind::Framebuffer};
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn.Get());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read.Get());
  glEnable(GL_SCISSOR_TEST);
  const std::array<int, 4> bound = Bindings();
  // A screen of each height: not a power of two, and one.
  for (const int height : {90, 128}) gl::WarmUpCopies(height, Display::AntiAliasing);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(Bindings(), bound);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

  glDisable(GL_SCISSOR_TEST);
  // GL_FRAMEBUFFER sets both the draw and the read binding, so one call undoes the two above.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  const Image after = Display::Screenshot();
  EXPECT_EQ(after.Pixels, before.Pixels);
}

}  // namespace
}  // namespace kivo
