/*
 * Follows the promotion's button from the settings that a service answers, through the download of
 * its picture, to its place on the start screen and a tap on it. The fixture installs local
 * services in place of the network and adds a play button. Each test then calls Fetch, which may
 * put its own settings on the route before it creates the fetcher, and looks at the button that
 * results.
 */
#include <gtest/gtest.h>

#include "analytics/promo/zell_mix.h"
#include "engine/scene/application.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/settings.h"
#include "engine/web/local_routes.h"
#include "frontend/buttons/play_button.h"
#include "host/services/local_services.h"
#include "host/services/service_settings.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// A start screen with its play button and the promotion's fetcher, whose settings the test gives.
class PromoButton : public testing::Test {
 protected:
  PromoButton() {
    Application::SetPlaying(true);
    LocalServices::ClearFaults();
    LocalServices::Install();
    test::AddCamera();
    test::AddObjects(R"(
- {name: Sounds, ResourcePackageGeneral: {}}
- name: PlayButton
  CollisionArea: {BoxTestRect: [0, 0, 2, 2]}
  at: [6, 0]
  TouchInputParser: {}
  Squash: {}
  PlayButton: {MySaveState: {ignoreSerialize: true}}
)");
  }
  ~PromoButton() override {
    // The route outlives the fixture, so it is taken away here; otherwise the next test would get
    // this one's settings.
    LocalRoutes::Remove(ZellMixSettingsFetcher::SettingsAddress());
    LocalServices::Uninstall();
  }

  /// The fetcher, with the settings that the service answers; none keeps the local service's own.
  Ref<ZellMixSettingsFetcher> Fetch(const std::optional<std::string>& settings) {
    if (settings) {
      // The route must be served before the fetcher exists, since the fetcher asks during the
      // steps below. The handler keeps its own copy of the text, because it is called after this
      // statement has ended.
      LocalRoutes::Serve(ZellMixSettingsFetcher::SettingsAddress(),
                         [text = *settings](const HttpRequest&) { return HttpResponse{.Status = 200, .Body = text}; });
    }
    // The template child is inactive, so it doesn't appear as a button of its own.
    const Ref<ZellMixSettingsFetcher> fetcher = test::AddObjects(R"(
name: Fetcher
ZellMixSettingsFetcher: {buttonTemplate: ./Template}
children:
  - name: Template
    active: false
    MeshFilter: {SharedMesh: {quad: [-0.5, -0.5, 1, 1]}}
    MeshRenderer: {SharedMaterials: [{Shader: Sprites/Default}]}
    CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
    TouchInputParser: {}
    ZellMixButton: {MySaveState: {ignoreSerialize: true}, DepthSorting: {SortingType: Base, SortArea: .},
                    buttonAnimationClip: {Tracks: {scale: {0: 1, 0.2: 1.1}}}}
)")
                                                    ->GetComponent<ZellMixSettingsFetcher>();
    // Gives the settings and then the picture time to arrive. If the fetcher removes itself
    // meanwhile, the returned reference tests false.
    test::Step(20);
    return fetcher;
  }
};

TEST_F(PromoButton, TheLocalServicesPictureMakesAButtonThatSlidesInAtTheLeftEdge) {
  const Ref<ZellMixSettingsFetcher> fetcher = Fetch(std::nullopt);
  ASSERT_TRUE(fetcher->button);
  EXPECT_TRUE(fetcher->button->GetObject()->ActiveInHierarchy());
  EXPECT_TRUE(fetcher->button->isInitiated);
  EXPECT_FLOAT_EQ(fetcher->button->GetObject()->LocalScale().y, 6.4f);
  EXPECT_FLOAT_EQ(fetcher->button->pushScaleMod, ZellMixButton::PUSH_SCALE_MOD);
}

TEST_F(PromoButton, ALargeButtonInCapitalsFillsTheScreensHeightAndSwellsLess) {
  // Size names count in either case: capitals are accepted here, and the log for an unknown "Huge"
  // names it in small letters. The scale of 10 compares with 6.4 for the local service's own
  // settings.
  const Ref<ZellMixSettingsFetcher> fetcher = Fetch(
      R"({"icon_image": "https://promo.kivo-dollhouse.invalid/pictures/promo_button.png", "icon_size": "LARGE"})");
  ASSERT_TRUE(fetcher->button && fetcher->button->isInitiated);
  EXPECT_FLOAT_EQ(fetcher->button->pushScaleMod, ZellMixButton::PUSH_SCALE_MOD_LARGE);
  EXPECT_FLOAT_EQ(fetcher->button->GetObject()->LocalScale().y, 10);
}

TEST_F(PromoButton, SwitchedOffByThePlayerItAsksNothing) {
  Settings::SetInt(ZellMixSettingsFetcher::kEnabledKey, 0);
  const Ref<ZellMixSettingsFetcher> fetcher = Fetch(std::nullopt);
  EXPECT_FALSE(fetcher) << "it removed itself";
  EXPECT_EQ(LocalServices::RequestCount("promo", ZellMixSettingsFetcher::kSettingsPath), 0);
  // The key is deleted so that the promotion isn't left switched off for later tests.
  Settings::DeleteKey(ZellMixSettingsFetcher::kEnabledKey);
}

TEST_F(PromoButton, OnlyAWebPictureThatDecodesShowsTheButton) {
  // No address, two addresses that aren't web addresses, and a web address that yields no picture.
  // The third text needs the delimiter j, because its )" would end a plain raw string too early.
  const struct {
    std::string settings;
    const char* log;
  } cases[] = {
      {R"({"icon_size": "medium"})", "Image url null is not valid"},
      {R"({"icon_image": "file:///etc/passwd", "icon_size": "medium"})", "is not valid"},
      {R"j({"icon_image": "javascript:alert(1)", "icon_size": "medium"})j", "is not valid"},
      {R"({"icon_image": "https://promo.kivo-dollhouse.invalid/news/", "icon_size": "medium"})",
       "Failed to download image"},
  };
  for (const auto& [settings, log] : cases) {
    // Expected before the fetch, as the message is logged during it. In each case the button is
    // created but stays inactive, so a failure leaves no empty picture on the screen.
    test::ExpectLog(log);
    const Ref<ZellMixSettingsFetcher> fetcher = Fetch(settings);
    ASSERT_TRUE(fetcher->button) << settings;
    EXPECT_FALSE(fetcher->button->GetObject()->ActiveSelf()) << settings;
    // This fetcher goes before the next case adds another one under the same name.
    Destroy(fetcher->GetObject());
    test::Step();
  }
}

TEST_F(PromoButton, AnUnknownSizeShowsTheButtonUnsetAndATapOnItStillLeaves) {
  test::ExpectLog("Faulty Zell Mix image size setting: huge");
  const Ref<ZellMixSettingsFetcher> fetcher =
      Fetch(R"({"icon_image": "https://promo.kivo-dollhouse.invalid/pictures/promo_button.png", "icon_size": "Huge"})");
  ASSERT_TRUE(fetcher->button);
  EXPECT_TRUE(fetcher->button->GetObject()->ActiveInHierarchy());
  EXPECT_FALSE(fetcher->button->isInitiated);
  // The play button stands at x 6 with a box two units wide, so this finger can only mean the
  // promotion's button. That the play button counts as pressed therefore comes from the
  // promotion's tap, even though its button was never initiated.
  test::FingerDown(0, {0, 0});
  test::FingerUp(0);
  test::Step(2);
  EXPECT_TRUE(PlayButton::GetInstance()->HasBeenPressed()) << "the play button starts no second transition";
}

}  // namespace
}  // namespace kivo
