/*
 * Sends releases to a hidden support button with chosen pauses between them, and checks when its
 * popup opens and that the popup shows the device id.
 */
#include <gtest/gtest.h>

#include "online/server/world_native.h"
#include "qa/support/support_and_test_scenes.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/canvas_label.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::AddObjects, test::ComponentAt, test::ObjectAt, test::StepSeconds;

TEST(SupportButton, FiveReleasesLessThanASecondApartOpenThePopupAndAPauseStartsAgain) {
  AddObjects(R"(
    - {name: Popup, active: false, children: [{name: Id, TextMesh: {}, CanvasLabel: {}}]}
    - {name: Corner, CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, TouchInputParser: {},
       SecretSupportButton: {PopupObject: /Popup, DeviceIDText: /Popup/Id}}
  )");
  const auto button = ComponentAt<SecretSupportButton>("Corner");
  // Time advances before the release, so the argument is the gap since the previous release.
  const auto release = [&](float after) {
    StepSeconds(after);
    button->OnRelease(VTouch{}, false);
  };
  // Four quick releases are followed by a gap of exactly 1.0, which already counts as a pause.
  // That release becomes number one, the next three make four, and the one after the check is the
  // fifth.
  for (int i = 0; i < 4; ++i) release(0.9f);
  release(1.0f);  // a pause of a whole second starts the count again
  for (int i = 0; i < 3; ++i) release(0.9f);
  EXPECT_FALSE(ObjectAt("Popup")->ActiveSelf());
  release(0.9f);
  EXPECT_TRUE(ObjectAt("Popup")->ActiveSelf());
  EXPECT_EQ(ComponentAt<CanvasLabel>("Popup/Id")->Text(), WorldNative::GetDeviceId());
  ObjectAt("Popup")->SetActive(false);
  release(0.9f);
  EXPECT_TRUE(ObjectAt("Popup")->ActiveSelf()) << "a sixth quick release shows it again";
}

}  // namespace
}  // namespace kivo
