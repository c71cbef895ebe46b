/*
 * Covers the mirror camera, the scale correction for things inside a mirrored picture, and the
 * recording switch. Small scenes are built from text and stepped so that their components act, and
 * the result is read from transforms, matrices, active flags or an expected log line. The camera
 * test also renders by hand, because the mirror's position is read after a render.
 */
#include "render/mirror/mirror_camera.h"
#include "render/mirror/recording_manager.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/storage/settings.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step;

TEST(Mirror, ItsCameraScrollsTheOtherWayAndShowsAFlippedNarrowedView) {
  const Ref<GameObject> main = test::AddCamera();
  main->SetPosition({3, 0, -1000});
  test::AddObjects("{name: Mirror, at: [10, 2, -50], Camera: {enabled: false}, MirrorCamera: {}}");
  const Ref<Camera> mirror = ComponentAt<Camera>("Mirror");
  mirror->TargetTexture = MakeAsset<RenderTexture>(16, 16);
  Step();
  EXPECT_EQ(mirror->BackgroundColor, MirrorCamera::kDefaultColor);
  const Matrix4 mirrored = mirror->ProjectionMatrix();
  // Resetting replaces the mirrored matrix, so it is saved first and put back before rendering.
  // Against the plain projection, x is negated and scaled by 0.9 while y is equal.
  mirror->ResetProjectionMatrix();
  EXPECT_NEAR(mirrored.m[0], -0.9f * mirror->ProjectionMatrix().m[0], 1e-6f);
  EXPECT_NEAR(mirrored.m[5], mirror->ProjectionMatrix().m[5], 1e-6f);
  mirror->SetProjectionMatrix(mirrored);
  mirror->Render();
  // With the main camera at x 3 the mirror lands at 10 - 3 = 7, and at x 5 it lands at 10 - 5 = 5.
  // Height follows the camera instead: 2 + 0, then 2 + 1 = 3.
  EXPECT_NEAR(ObjectAt("Mirror")->Position().x, 7, 1e-5f);
  EXPECT_NEAR(ObjectAt("Mirror")->Position().y, 2, 1e-5f);
  EXPECT_NEAR(ObjectAt("Mirror")->Position().z, -50, 1e-5f);
  main->SetPosition({5, 1, -1000});
  mirror->Render();
  EXPECT_NEAR(ObjectAt("Mirror")->Position().x, 5, 1e-5f);
  EXPECT_NEAR(ObjectAt("Mirror")->Position().y, 3, 1e-5f);
}

TEST(Mirror, AThingInAMirroredPictureIsTurnedBackAtUnitScale) {
  test::AddObjects(R"(
- name: Reflection
  scale: [-1, 1, 1]
  children: [{name: Duck, scale: [2, 2, 1], NegateMirroring: {mirrorTransform: ..}}]
)");
  Step();
  // The duck's own scale of 2 is dropped. Under a parent at x -1 it takes x -1, so the two
  // multiply back to 1.
  EXPECT_EQ(ObjectAt("Reflection/Duck")->LocalScale(), Vector3(-1, 1, 1));
  ObjectAt("Reflection")->SetLocalScale({1, 1, 1});
  Step();
  EXPECT_EQ(ObjectAt("Reflection/Duck")->LocalScale(), Vector3(1, 1, 1));
}

TEST(Mirror, WithoutAMirrorTransformItSaysSo) {
  test::ExpectLog("MirrorTransform cannot be null!");
  test::AddObjects("{name: Duck, NegateMirroring: {}}");
  Step();
}

TEST(Recording, IsNeverOfferedAndItsInterfaceStaysHidden) {
  Settings::SetInt(RecordingManager::kRecordingEnabledKey, 0);
  EXPECT_FALSE(RecordingManager::IsRecordingEnabledInSettings());
  Settings::SetInt(RecordingManager::kRecordingEnabledKey, 1);
  EXPECT_TRUE(RecordingManager::IsRecordingEnabledInSettings());
  EXPECT_FALSE(RecordingManager::IsRecordFeatureAvailable());

  test::AddObjects(R"(
- name: Recorder
  RecordingManager: {countdown1: ./One, clap: ./Clap, failed: ./Failed}
  children: [{name: One, scale: [1, 1, 1]}, {name: Clap}, {name: Failed}]
)");
  Step();
  // The countdown digit is hidden by a zero scale, the other two by deactivation.
  EXPECT_EQ(ObjectAt("Recorder/One")->LocalScale(), Vector3::Zero());
  EXPECT_FALSE(ObjectAt("Recorder/Clap")->ActiveSelf());
  EXPECT_FALSE(ObjectAt("Recorder/Failed")->ActiveSelf());
}

}  // namespace
}  // namespace kivo
