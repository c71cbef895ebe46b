/*
 * Drives the question behind the start screen's reset button through showing, cancelling and
 * confirming. The view is built from a short scene text and joined to a controller; the controller
 * opens the prompt, the view's button handlers answer it, and stepping time lets the slides
 * finish. Touches to the world stay blocked from the prompt until the popup has gone. Confirming
 * also deletes the saved places and clears the setting that offers the button.
 */
#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "frontend/buttons/start_screen_button.h"
#include "frontend/screen/start_screen_state.h"
#include "save_world.h"
#include "scenes/entries/reset_controller.h"
#include "scenes/entries/reset_popup_view.h"
#include "scenes/files/file_paths.h"
#include "scenes/registry/playset_plugin.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/canvas_image.h"
#include "uikit/canvas/rect_transform.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

constexpr std::string_view kPopup = R"(
name: Reset
ResetPopupView:
  {resetButton: ./Button, overlay: ./Overlay, popup: ./Panel, titleText: ./Panel/Title,
   messageText: ./Panel/Message, buttonLabel: ./Panel/Label}
children:
  - {name: Button, at: [0, 40], StartScreenButton: {}}
  - {name: Overlay, CanvasImage: {color: 000000aa}}
  - name: Panel
    RectTransform: {}
    children: [{name: Title, TextMesh: {}}, {name: Message, TextMesh: {}}, {name: Label, TextMesh: {}}]
)";

/// The start screen's reset button with its question, after the player has been in a place.
class ResetPopup : public testing::Test {
 protected:
  void SetUp() override {
    test::RegisterTwoPlaces();
    // With this setting at 1 the button stays; the last test leaves it unset and expects the
    // button to go.
    Settings::SetInt(PlaysetPlugin::kShowResetButtonKey, 1);
    view = test::AddObjects(kPopup)->GetComponent<ResetPopupView>();
    // The position has to be read before Initialize, which moves the panel to its hidden place.
    shown_y = PanelY();
    controller = std::make_shared<ResetController>(std::make_shared<StartScreenState>());
    view->Initialize(controller);
  }

  float PanelY() const { return view->popup->GetObject()->LocalPosition().y; }
  float OverlayAlpha() const { return view->overlay->color.a; }
  static bool InputBlocked() { return TouchParserManager::Instance()->BlockAllInputs; }

  Ref<ResetPopupView> view;
  /// Where the scene has the panel.
  float shown_y = 0;
  std::shared_ptr<ResetController> controller;
};

TEST_F(ResetPopup, StartsHiddenAndSlidesInWhenAsked) {
  EXPECT_EQ(PanelY(), ResetPopupView::kHiddenPopupY);
  EXPECT_EQ(OverlayAlpha(), 0);
  controller->ShowPrompt();
  EXPECT_TRUE(InputBlocked()) << "the world behind it takes no touches";
  test::StepSeconds(0.5f);
  EXPECT_NEAR(PanelY(), shown_y, 0.01f);
  // The scene text gives the overlay the colour 000000aa, so its full alpha is 170 / 255, about
  // 0.67.
  EXPECT_NEAR(OverlayAlpha(), 0xaa / 255.0f, 0.01f);

  view->OnCancel();
  EXPECT_TRUE(InputBlocked()) << "until the popup has gone";
  test::StepSeconds(0.3f);
  // Cancelling ends with the whole view inactive, and the panel back at its hidden position for
  // the next prompt.
  EXPECT_FALSE(view->GetObject()->ActiveSelf());
  EXPECT_FALSE(InputBlocked());
  EXPECT_EQ(PanelY(), ResetPopupView::kHiddenPopupY);
}

TEST_F(ResetPopup, ConfirmingResetsTheWorldAndMovesTheButtonAway) {
  // The reset needs a saved file to delete, or the check below would pass without it.
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("Place"), test::SceneFile("Place", {})));
  controller->ShowPrompt();
  test::StepSeconds(0.5f);
  view->OnConfirm();
  // No time is stepped between the confirmation and this check: the files go at once, while the
  // popup and button still have to move.
  EXPECT_FALSE(Files::Exists(FilePaths::ActiveStatePathForScene("Place")));
  EXPECT_EQ(Settings::GetInt(PlaysetPlugin::kShowResetButtonKey), 0);
  test::StepSeconds(0.5f);
  EXPECT_NEAR(view->resetButton->GetObject()->LocalPosition().y, ResetPopupView::kResetButtonYAfterReset, 0.01f);
  EXPECT_FALSE(view->GetObject()->ActiveSelf());
  EXPECT_FALSE(InputBlocked());
}

TEST(ResetPopupFresh, AWorldThatWasNeverPlayedOffersNoReset) {
  test::RegisterTwoPlaces();
  const Ref<ResetPopupView> view = test::AddObjects(kPopup)->GetComponent<ResetPopupView>();
  // The object is taken before Initialize because the button may be gone afterwards, and could
  // then not be reached through the view.
  const Ref<GameObject> button = view->resetButton->GetObject();
  view->Initialize(std::make_shared<ResetController>(std::make_shared<StartScreenState>()));
  // The button is given one frame to go, so it need not vanish inside Initialize itself.
  test::Step();
  EXPECT_FALSE(button);
}

}  // namespace
}  // namespace kivo
