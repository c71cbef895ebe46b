#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/settings/android_settings.h"
#include "engine/data/register.h"
#include "engine/graphics/display.h"
#include "engine/graphics/image.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/storage/file_faults.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "engine/text/bidi.h"
#include "engine/web/local_routes.h"
#include "host/desktop_host.h"
#include "host/services/local_services.h"
#include "host/services/service_settings.h"
#include "support/expected_log.h"
#include "support/folders.h"
#include "support/scene_fixture.h"

namespace kivo {

/// Stands where the growth tool's root would, and notes what the host tells it.
class HostListener : public Behaviour {
 public:
  // The method names are the messages: tests pass "OnSettingsTap", "OnPageOpen" and "OnPageClosed"
  // as strings, so a rename here must be made there and in the registration below too.
  void InvokeOnVideoWillAppear() { Heard.Add("video shows"); }
  void InvokeOnVideoDidDisappear(const std::string& argument) { Heard.Add("video went"); }
  void OnPageOpen(const std::string& argument) { Heard.Add("page open"); }
  void OnPageClosed(const std::string& argument) { Heard.Add("page closed"); }
  void OnSettingsTap() { Heard.Add("settings tap"); }
  // Static, so a test can read it without looking up the object. It therefore outlives the object,
  // and the fixture has to empty it before each test.
  static inline List<std::string> Heard;
};

// The registered name is what lets the fixture write "HostListener: {}" in its object text.
REGISTER_COMPONENT(HostListener, Behaviour);
REGISTER_METHODS(HostListener, InvokeOnVideoWillAppear, InvokeOnVideoDidDisappear, OnPageOpen, OnPageClosed,
                 OnSettingsTap);

namespace {

// GoogleTest makes a new fixture for each test, so each starts with its own host and an empty list
// of messages.
class Desktop : public testing::Test {
 protected:
  // The host member is already constructed when this body runs, before the local services are
  // installed and the content folder is changed. The faults are cleared first, so that none set by
  // an earlier test meets this one.
  Desktop() {
    HostListener::Heard.clear();
    LocalServices::ClearFaults();
    LocalServices::Install();
    test::AddObjects("{name: KivoGrowTool, HostListener: {}}");
    host.Overrides["noOpen"] = "true";
    // The shipped files of each test are its own.
    Paths::SetContentFolder(test::TemporaryFolder() / "content");
  }
  // A destructor's body runs before its members are destroyed, so the services are gone by the
  // time the host goes.
  ~Desktop() override { LocalServices::Uninstall(); }

  DesktopHost host;
};

// The second host shares no members with the first, so an equal id must come from what was kept
// outside the object. The mask 0777 drops the file type bits from the mode; 0600 leaves reading
// and writing to the owner alone.
TEST_F(Desktop, TheDeviceIdIsMadeOnceAndKeptPrivately) {
  const std::string id = host.getDeviceId();
  EXPECT_EQ(id.size(), 32u);
  DesktopHost later;
  EXPECT_EQ(later.getDeviceId(), id);
  struct stat info{};
  ASSERT_EQ(stat((Paths::Data() / "device_id").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(Desktop, RegisteringMakesAnAccountInTheBackgroundAndKeepsItsTokenPrivately) {
  std::string logged;
  // Listens before the first call that could log, and catches entries from any thread, since the
  // account is made in the background. The lambda holds a reference to the local string, so the
  // listener must be stopped before the test returns.
  const int listener = Log::ListenOnAnyThread([&](const LogEntry& entry) { logged += entry.Message; });
  EXPECT_FALSE(host.getToken());
  host.register_();
  host.register_();  // one at a time
  // Steps at most five frames, so a registration that never ends fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 5 && host.IsRegistering(); ++i) test::Step();
  Log::StopListening(listener);
  EXPECT_FALSE(host.IsRegistering());
  const std::string token = LocalServices::TokenForDevice(host.getDeviceId());
  EXPECT_EQ(host.getToken(), token);
  // Two calls to register_() must make a single request: the second finds the first still running.
  EXPECT_EQ(LocalServices::RequestCount("game", "/accounts"), 1);
  EXPECT_EQ(logged.find(token), std::string::npos);
  struct stat info{};
  ASSERT_EQ(stat((Paths::Data() / "server_token").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(Desktop, TheAccountRequestGivesTheDeviceIdBesideAnEmptyNamePasswordAndEmail) {
  std::string posted;
  LocalRoutes::Serve(ServiceSettings::Current().GameServer + "/accounts", [&](const HttpRequest& request) {
    // A request without a body is noted as "GET", so that it can't be mistaken for one with an
    // empty body.
    posted = request.Body.value_or("GET");
    return HttpResponse{.Status = 200, .Body = R"({"token": "t"})"};
  });
  host.register_();
  for (int i = 0; i < 5 && host.IsRegistering(); ++i) test::Step();
  // Compared as text, so the order of the keys and the absence of spaces count as well as the
  // values.
  EXPECT_EQ(posted, R"({"name":"","password":"","email":"","deviceId":")" + host.getDeviceId() + "\"}");
}

// Delivering by hand in the frame of the sending must hand over nothing; the message waits for the
// next step. Other tests rely on this when they step before reading the list.
TEST_F(Desktop, MessagesReachTheGameInALaterFrame) {
  Host::SendToGame("OnSettingsTap");
  Host::DeliverMessages();
  EXPECT_TRUE(HostListener::Heard.empty());
  test::Step();
  EXPECT_EQ(HostListener::Heard, List<std::string>{"settings tap"});
}

TEST_F(Desktop, ATapOnAShownTileReachesTheGame) {
  // The tile lies near the top left corner. Screen positions count upward from the bottom, so 40
  // pixels below the top is the height minus 40.
  const Vector2 settingsTile(40, static_cast<float>(Screen::Height()) - 40);
  // The finger stays down for one frame so that press and release are seen apart. Two steps follow
  // the release, which leaves a frame for the message to arrive.
  const auto tap = [&] {
    InputFeed::FingerDown(1, settingsTile);
    test::Step();
    InputFeed::FingerUp(1);
    test::Step(2);
  };
  tap();
  EXPECT_TRUE(HostListener::Heard.empty());
  host.ToggleSettings(true);
  tap();
  EXPECT_EQ(HostListener::Heard, List<std::string>{"settings tap"});
  host.ToggleGuiEnabled(false);
  tap();
  // The count is still 1 from the tap before: with the GUI switched off, the same spot sends
  // nothing, though the settings tile itself was never switched off.
  EXPECT_EQ(HostListener::Heard.Count(), 1);
  host.ToggleSettings(false);
}

TEST_F(Desktop, ATileWhoseButtonTheGameShowsItselfIsNeitherShownNorTapped) {
  const Vector2 settingsTile(40, static_cast<float>(Screen::Height()) - 40);
  host.ToggleSettings(true);
  host.ToggleGrownups(true);
  EXPECT_EQ(host.ShownTiles(), (List<std::string>{"settings", "parents"}));
  auto& game = DesktopHost::Game();
  const auto before = game.ShowsOwnButton;
  // Claims one tile only, so the test shows that the other stays listed and that the claimed one
  // no longer takes a tap at its old place.
  game.ShowsOwnButton = [](std::string_view tile) { return tile == "settings"; };
  EXPECT_EQ(host.ShownTiles(), List<std::string>{"parents"});
  InputFeed::FingerDown(1, settingsTile);
  test::Step();
  InputFeed::FingerUp(1);
  test::Step(2);
  EXPECT_TRUE(HostListener::Heard.empty());
  game.ShowsOwnButton = before;
  host.ToggleSettings(false);
  host.ToggleGrownups(false);
}

// Tiles that the game covers with buttons of its own draw nothing, so the pictures under them are drawn only where
// they change; a tile that shows is drawn over them, and once covered again it is gone from the next picture.
TEST_F(Desktop, TilesThatShowNothingLeaveThePicturesDrawnWhereTheyChange) {
  Paths::SetContentFolder({});
  auto& game = DesktopHost::Game();
  const auto before = game.ShowsOwnButton;
  bool covered = true;
  // Captures the flag by reference, so changing covered below shows or hides both tiles at once
  // without replacing the function again.
  game.ShowsOwnButton = [&covered](std::string_view) { return covered; };
  test::AddObjects("{name: Camera, z: -10, Camera: {OrthographicSize: 4.5, BackgroundColor: 3366aa}}");
  test::AddObjects(
      "{name: Ball, MeshFilter: {SharedMesh: {quad: [-0.2, -0.2, 0.4, 0.4]}}, "
      "MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit, Values: {_Color: ff0000}}]}}");
  host.ToggleSettings(true);
  host.ToggleGrownups(true);
  // Widened before multiplying, to match the 64-bit pixel counter. For a screen of 1280 by 720
  // this is 921600, and the limit of a tenth is 92160.
  const int64_t whole = int64_t{Screen::Width()} * Screen::Height();
  float x = 0;
  // PixelsDrawn is a running total, so the difference around one step is what that frame drew. The
  // ball moves another 0.3 on each call, since a picture in which nothing changed would prove
  // little about drawing only the changes.
  const auto drawnAfterAMove = [&] {
    const int64_t pixels = Display::PixelsDrawn();
    test::ObjectAt("Ball")->SetPosition({x += 0.3f, 0, 0});
    Application::Step(true);
    return Display::PixelsDrawn() - pixels;
  };
  // Cream where the first tile would be.
  const auto tileShows = [] {
    const Image picture = Display::Shown();
    const float u = std::min(static_cast<float>(Screen::Width()) / 1280, static_cast<float>(Screen::Height()) / 720);
    // Samples one point inside the first card, which starts 18 units from the left and the top: 40
    // units further right and 29 down, half its height of 58. At 1280 by 720 the unit is 1 and the
    // point is (58, 673), with rows counted from the bottom.
    const Color32 pixel = picture.At(ToInt(18 * u + 40 * u), picture.Height - ToInt(18 * u + 29 * u));
    return pixel.r > 240 && pixel.g > 230 && pixel.b > 210;
  };
  // These frames come before the first measurement, so what they draw in setting up the picture
  // isn't counted in it.
  Application::Step(true);
  Application::Step(true);
  EXPECT_LT(drawnAfterAMove(), whole / 10);
  EXPECT_FALSE(tileShows());

  covered = false;
  // One tile that shows is enough to have every pixel drawn again, hence the exact count and not a
  // limit.
  EXPECT_EQ(drawnAfterAMove(), whole);
  EXPECT_TRUE(tileShows());
  covered = true;
  // The count of this frame is left unchecked, because it also has to wipe away the tile. Only the
  // frame after it must be back under a tenth.
  drawnAfterAMove();
  EXPECT_FALSE(tileShows());
  EXPECT_LT(drawnAfterAMove(), whole / 10);

  game.ShowsOwnButton = before;
  host.ToggleSettings(false);
  host.ToggleGrownups(false);
}

TEST_F(Desktop, WhereTheGameShowsNoButtonOfItsOwnTheTilesAreDrawnCardsWithWordsInTheReadersLanguage) {
  // The shipped fonts, as the game has them.
  Paths::SetContentFolder({});
  auto& game = DesktopHost::Game();
  // Copies the whole set of functions, not a reference to it, because three of them are replaced
  // below and restored together.
  const auto before = game;
  game.ShowsOwnButton = [](std::string_view) { return false; };
  host.ToggleSettings(true);
  host.ToggleGrownups(true);
  ASSERT_EQ(host.ShownTiles(), (List<std::string>{"settings", "parents"}));
  const float u = std::min(static_cast<float>(Screen::Width()) / 1280, static_cast<float>(Screen::Height()) / 720);
  for (const bool rtl : {false, true}) {
    game.RightToLeft = [rtl] { return rtl; };
    game.Text = [rtl](std::string_view key, std::string_view fallback) {
      // As the game's texts reach the host: in the order in which they are drawn.
      if (!rtl) return std::string(fallback);
      return ToVisualOrder(key == "SETTINGS_TITLE" ? "الإعدادات" : key == "FOR_PARENTS" ? "للوالدين" : fallback);
    };
    const Image picture = Display::Screenshot();
    // Two cream cards in the top corner where reading starts, each with dark words in it.
    for (int slot = 0; slot < 2; ++slot) {
      // Cards are 190 units wide with gaps of 18. With a unit of 1 on a width of 1280, the left
      // edges are 18 and 226; from right to left they are mirrored to 1072 and 864.
      const float left = (18 + static_cast<float>(slot) * (190 + 18)) * u;
      const float x0 = rtl ? static_cast<float>(picture.Width) - left - 190 * u : left;
      // Rows count from the bottom, so top is the larger number. At a height of 720 and a unit of
      // 1, top is 701 and bottom is 645, and the loop covers 56 rows, just inside the card.
      const int top = picture.Height - ToInt(18 * u) - 1, bottom = top - ToInt(58 * u) + 2;
      int cream = 0, ink = 0;
      for (int y = bottom; y < top; ++y) {
        // Leaves out 29 units at either end of the card, so only the middle, where the words are,
        // is counted.
        for (int x = ToInt(x0 + 29 * u); x < ToInt(x0 + (190 - 29) * u); ++x) {
          const Color32 pixel = picture.At(x, y);
          if (pixel.r > 240 && pixel.g > 230 && pixel.b > 210) ++cream;
          // Pixels between the two ranges, such as the blended edges of letters, count as neither
          // cream nor ink.
          if (pixel.r < 110 && pixel.g < 110 && pixel.b < 130) ++ink;
        }
      }
      EXPECT_GT(cream, ink) << "tile " << slot << (rtl ? ", right to left" : "");
      EXPECT_GT(ink, 40) << "tile " << slot << " has words" << (rtl ? ", right to left" : "");
    }
  }
  game = before;
  host.ToggleSettings(false);
  host.ToggleGrownups(false);
}

TEST_F(Desktop, RightToLeftTheSettingsCloseAtTheLeftAndAnAlertIsAnsweredWhereItsButtonsAre) {
  auto& game = DesktopHost::Game();
  const auto before = game.RightToLeft;
  const auto tap = [](Vector2 at) {
    InputFeed::FingerDown(1, at);
    test::Step();
    InputFeed::FingerUp(1);
    test::Step();
  };
  for (const bool rtl : {false, true}) {
    game.RightToLeft = [rtl] { return rtl; };
    const Rect close = DesktopHost::CloseButton();
    // Comparing the result with rtl checks both directions in one line: the button must be left of
    // the middle exactly when reading goes right to left.
    EXPECT_EQ(close.Center().x < static_cast<float>(Screen::Width()) / 2, rtl);
    host.ShowSettings(R"([{"Name":"reset_button_enabled","Type":3,"DefaultValue":false}])", "", "", "", "", "");
    host.SetToggle("reset_button_enabled", true);
    ASSERT_TRUE(host.PendingAlert());
    // Yes comes first in reading order.
    EXPECT_EQ(DesktopHost::AlertAnswer(true).x > DesktopHost::AlertAnswer(false).x, rtl);
    // Answers no by a tap at the drawn button rather than by ConfirmAlert, so the place on screen
    // is tested too. Nothing may be stored by it.
    tap(DesktopHost::AlertAnswer(false).Center());
    EXPECT_FALSE(host.PendingAlert());
    EXPECT_FALSE(Settings::HasKey("reset_button_enabled"));
    tap(close.Center());
    EXPECT_FALSE(host.IsSettingsOpen()) << (rtl ? "right to left" : "left to right");
  }
  game.RightToLeft = before;
}

TEST_F(Desktop, AMissingMovieStillSaysItWent) {
  // The content folder belongs to this test and nothing was put in it, so the file can't be found.
  // Both messages must come all the same, in the usual order.
  host.PlayIntroMovie("Intro_High.mp4");
  EXPECT_FALSE(host.IsMoviePlaying());
  test::Step(2);
  EXPECT_EQ(HostListener::Heard, (List<std::string>{"video shows", "video went"}));
}

TEST_F(Desktop, AMoviePlaysToItsEndOrUntilAClick) {
  Files::MakeFolders(Paths::Content() / "movies");
  const std::string movie = (Paths::Content() / "movies" / "Intro_Low.mp4").string();
  // Makes half a second of plain red with ffmpeg, which must therefore be installed where the
  // tests run; a failure to make it ends the test here.
  ASSERT_EQ(std::system(
                ("ffmpeg -loglevel error -y -f lavfi -i color=c=red:s=64x48:d=0.5 -pix_fmt yuv420p " + movie).c_str()),
            0);
  host.PlayIntroMovie("Intro_Low.mp4");
  EXPECT_TRUE(host.IsMoviePlaying());
  test::StepSeconds(0.25f);
  EXPECT_TRUE(host.IsMoviePlaying());
  // Together with the quarter second above this is 0.75 seconds, past the movie's end at 0.5.
  test::StepSeconds(0.5f);
  EXPECT_FALSE(host.IsMoviePlaying());
  EXPECT_EQ(HostListener::Heard, (List<std::string>{"video shows", "video went"}));

  host.PlayIntroMovie("Intro_Low.mp4");
  test::Step();
  InputFeed::FingerDown(1, {100, 100});
  test::Step(2);
  InputFeed::FingerUp(1);
  test::Step(2);
  EXPECT_FALSE(host.IsMoviePlaying());
  // Two messages from the first showing and two from the second: a movie cut short by a click
  // reports as often as one that ran out.
  EXPECT_EQ(HostListener::Heard.Count(), 4);
}

TEST_F(Desktop, OnlyWebAddressesAndShippedFilesAreOpened) {
  Files::Write(Paths::Content() / "promo.png", "png");
  struct Case {
    std::string url;
    bool opens;
  };
  // A bare name counts as a shipped file, and promo.png exists in the content folder. The path
  // with ".." leaves that folder, and the other refused ones use a scheme besides http and https
  // or are no address at all.
  for (const Case& c :
       {Case{"https://kivo.example/page", true}, Case{"http://kivo.example/", true}, Case{"promo.png", true},
        Case{"file:///etc/passwd", false}, Case{"../promo.png", false}, Case{"javascript:alert(1)", false},
        Case{"mailto:someone@example.org", false}, Case{"$(reboot)", false}}) {
    if (!c.opens) test::ExpectLog("Only web addresses and the game's own files are opened");
    EXPECT_EQ(host.OpenUrl(c.url), c.opens) << c.url;
  }
}

TEST_F(Desktop, AWebPageIsFetchedAndItsCloseTellsTheGame) {
  host.OpenWebView(ServiceSettings::Current().ForParents, "OnPageOpen", "OnPageClosed", true, true, true);
  test::Step(3);
  ASSERT_TRUE(host.OpenPage());
  EXPECT_FALSE(host.OpenPage()->Loading);
  EXPECT_NE(host.OpenPage()->Text.find("What the game keeps"), std::string::npos);
  // Its headings, paragraphs and list items, to be set each as it is.
  const auto& blocks = host.OpenPage()->Blocks;
  // Asserted rather than expected, because the lines below read as far as index 3.
  ASSERT_GE(blocks.Count(), 4);
  EXPECT_EQ(blocks[0].Heading, 1);
  EXPECT_EQ(blocks[0].Text, "For parents");
  EXPECT_EQ(blocks[1].Heading, 0);
  EXPECT_EQ(blocks[2].Text, "What the game keeps");
  EXPECT_EQ(blocks[2].Heading, 2);
  EXPECT_TRUE(blocks[3].Bullet);
  host.ClosePage();
  test::Step();
  EXPECT_EQ(HostListener::Heard, (List<std::string>{"page open", "page closed"}));
}

TEST_F(Desktop, ThePageForParentsIsInThePlayersLanguage) {
  auto& game = DesktopHost::Game();
  const auto before = game.Text;
  game.Text = [](std::string_view key, std::string_view fallback) {
    // The angle brackets must come out of the page as plain characters. Were they taken for
    // markup, the word between them would be missing from the block's text.
    return key == "PARENTS_PAGE_KEEPS" ? std::string("Was das Spiel <speichert>") : std::string(fallback);
  };
  host.OpenWebView(ServiceSettings::Current().ForParents, "OnPageOpen", "OnPageClosed", true, true, true);
  test::Step(3);
  ASSERT_TRUE(host.OpenPage());
  EXPECT_EQ(host.OpenPage()->Blocks[2].Text, "Was das Spiel <speichert>");
  EXPECT_EQ(host.OpenPage()->Blocks[2].Heading, 2);
  host.ClosePage();
  game.Text = before;
}

TEST_F(Desktop, TheSettingsScreenPausesTheGameAndStoresItsSwitches) {
  Settings::SetInt("music_enabled", 1);
  host.ShowSettings(R"([{"Name":"music_enabled","Type":1,"DefaultValue":true},
                        {"Name":"nick","Type":2,"DefaultValue":"Kivo"}])",
                    "2.2.5", "Local", "Debug", "21/28", "");
  EXPECT_TRUE(Application::IsPaused());
  ASSERT_EQ(host.SettingsEntries().Count(), 2);
  EXPECT_TRUE(host.SettingsEntries()[0].Toggle);
  EXPECT_EQ(host.SettingsEntries()[1].Text, "Kivo");
  host.SetToggle("music_enabled", false);
  host.CloseSettings();
  EXPECT_FALSE(Application::IsPaused());
  // The fallback of 1 is the opposite of the value expected, so a switch that was never stored
  // would fail here.
  EXPECT_EQ(Settings::GetInt("music_enabled", 1), 0);
  // Read again from the disk, as after a restart: the music stays off.
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("music_enabled", 1), 0);
}

TEST_F(Desktop, TheSettingsScreenReadsTheListAsTheGameWritesIt) {
  using KivoGrowTool::AndroidSettings;
  // The registry is static, so it is cleared before use and again once the list is taken, to keep
  // entries from passing between tests.
  AndroidSettings::Clear();
  AndroidSettings::RegisterSetting(std::make_shared<AndroidSettings::ToggleSetting>("music_enabled", true));
  AndroidSettings::RegisterSetting(
      std::make_shared<AndroidSettings::ToggleAlertSetting>("reset_button_enabled", false));
  AndroidSettings::RegisterSetting(std::make_shared<AndroidSettings::StringSetting>("nick", "Kivo"));
  AndroidSettings::RegisterSetting(std::make_shared<AndroidSettings::Setting>("mystery"));
  const std::string list = AndroidSettings::GetSettingsString();
  AndroidSettings::Clear();
  ASSERT_EQ(list, R"([{"Name":"music_enabled","Type":1,"DefaultValue":true},)"
                  R"({"Name":"reset_button_enabled","Type":3,"DefaultValue":false},)"
                  R"({"Name":"nick","Type":2,"DefaultValue":"Kivo"},)"
                  R"({"Name":"mystery","Type":0}])");

  // Values stored earlier would hide the defaults that the expected list below relies on.
  for (const char* name : {"music_enabled", "reset_button_enabled", "nick", "mystery", "count", "flag"}) {
    Settings::DeleteKey(name);
  }
  // Both stored values differ from the defaults in the list, false and 7, which shows that a
  // stored value wins.
  Settings::SetInt("reset_button_enabled", 1);
  Settings::SetString("count", "three");
  // Unnamed entries and those whose name is no text are left out; a default that is neither a switch's nor a text's
  // reads as an empty text.
  host.ShowSettings(list.substr(0, list.size() - 1) +
                        R"(,{"Type":1,"DefaultValue":true},{"Name":7,"Type":1},"loose",)"
                        R"({"Name":"count","Type":2,"DefaultValue":7},{"Name":"flag","DefaultValue":true}])",
                    "", "", "", "", "");
  struct Read {
    std::string name;
    int type;
    bool toggle;
    std::string text;
  };
  // The flag entry gives no type and reads as type 0, yet still takes its switch from the default.
  // The mystery entry has no default and stays off and empty.
  const List<Read> expected = {{"music_enabled", 1, true, ""}, {"reset_button_enabled", 3, true, ""},
                               {"nick", 2, false, "Kivo"},     {"mystery", 0, false, ""},
                               {"count", 2, false, "three"},   {"flag", 0, true, ""}};
  ASSERT_EQ(host.SettingsEntries().Count(), expected.Count());
  for (int i = 0; i < expected.Count(); ++i) {
    const DesktopHost::SettingsEntry& entry = host.SettingsEntries()[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(entry.Name, expected[i].name);
    EXPECT_EQ(entry.Type, expected[i].type);
    EXPECT_EQ(entry.Toggle, expected[i].toggle);
    EXPECT_EQ(entry.Text, expected[i].text);
  }
  host.CloseSettings();
}

TEST_F(Desktop, AnAlertSwitchTakesEffectOnlyAfterAGrownUpConfirms) {
  host.ShowSettings(R"([{"Name":"reset_button_enabled","Type":3,"DefaultValue":false}])", "", "", "", "", "");
  host.SetToggle("reset_button_enabled", true);
  EXPECT_EQ(host.PendingAlert(), "reset_button_enabled");
  // HasKey tells a value never written from one written as 0, which reading the number might not.
  EXPECT_FALSE(Settings::HasKey("reset_button_enabled"));
  host.ConfirmAlert(false);
  EXPECT_FALSE(Settings::HasKey("reset_button_enabled"));
  host.SetToggle("reset_button_enabled", true);
  host.ConfirmAlert(true);
  EXPECT_EQ(Settings::GetInt("reset_button_enabled"), 1);
  EXPECT_TRUE(host.SettingsEntries()[0].Toggle);
  host.CloseSettings();
}

TEST_F(Desktop, AnalyticsStayInABoundedLocalFile) {
  host.registerSuperProperties(R"({"App":"Kivo"})");
  host.trackEventWithProperties("[In App]-Location Exit", R"({"Duration":3})");
  const auto text = Files::Read(DesktopHost::AnalyticsFile());
  ASSERT_TRUE(text);
  ASSERT_TRUE(text->ends_with("\n"));
  // The match must cover the whole text, so the line's newline is cut off first. The time and the
  // id differ from run to run and are matched by pattern only.
  EXPECT_THAT(
      text->substr(0, text->size() - 1),
      testing::MatchesRegex(R"(\{"time":[0-9.e+]+,"event":"\[In App\]-Location Exit",)"
                            R"("properties":\{"Duration":3\},"super":\{"App":"Kivo"\},"distinct_id":"[^"]*"\})"));
  // One byte over the limit makes the next event move the file aside to ".1" and start a new one,
  // which then holds a single short line.
  Files::Write(DesktopHost::AnalyticsFile(), std::string(DesktopHost::kAnalyticsFileLimit + 1, 'x'));
  host.trackEvent("Reset");
  EXPECT_LT(Files::Size(DesktopHost::AnalyticsFile()).value_or(0), 200u);
  EXPECT_TRUE(Files::Exists(DesktopHost::AnalyticsFile() + ".1"));
}

TEST_F(Desktop, AnalyticsAreTheUsersAloneAndAnAppendThatCannotFinishLeavesNoHalfLine) {
  // An older world made the file readable by all.
  ASSERT_TRUE(Files::Write(DesktopHost::AnalyticsFile(), ""));
  // Set explicitly, so that the test starts from a file readable by all whatever mode it was
  // created with. The next event must narrow it to the owner.
  chmod(DesktopHost::AnalyticsFile().c_str(), 0644);
  host.trackEvent("App Started");
  struct stat info{};
  ASSERT_EQ(stat(DesktopHost::AnalyticsFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  const std::optional<std::string> before = Files::Read(DesktopHost::AnalyticsFile());
  ASSERT_TRUE(before && before->ends_with("\n"));
  test::ExpectLog("An analytics event could not be written");
  {
    // The fault lives only in this block, so writing works again for the event after it. Twenty
    // bytes are fewer than one line needs, so the append breaks off partway and the file must
    // return to what it held before.
    FileFaults full;
    full.FillDiskAfter(20);
    host.trackEvent("Location Exit");
  }
  EXPECT_EQ(Files::Read(DesktopHost::AnalyticsFile()), before);
  host.trackEvent("Reset");
  // Two lines remain, for "App Started" and "Reset"; the event that met the full disk is not among
  // them.
  EXPECT_EQ(std::ranges::count(Files::Read(DesktopHost::AnalyticsFile()).value_or(""), '\n'), 2);
}

TEST_F(Desktop, RemoteSettingsAreTheProductsDefaultsUnderTheLocalFile) {
  // The space and the capital are part of the test: the value must be read as a boolean all the
  // same. The local file then turns snow to true, while the other two keep their defaults, typed
  // as a number and a string.
  host.SetRemoteConfigDefault("snow", "Boolean", " False");
  host.SetRemoteConfigDefault("parade_speed", "Number", "1.5");
  host.SetRemoteConfigDefault("news", "String", "none");
  Files::Write(Paths::Config() / "remote_config.json", R"({"snow":true})");
  EXPECT_EQ(host.GetRemoteConfigs(), R"({"snow":true,"parade_speed":1.5,"news":"none"})");
}

TEST_F(Desktop, DeviceFactsComeFromTheSystemAndCanBeOverridden) {
  EXPECT_EQ(host.getOSVersion(), 28);
  EXPECT_GT(host.totalMemory(), 0);
  // Larger than 2147483647, so the value only survives if it is carried in more than 32 bits.
  host.Overrides["totalMemory"] = "3000000000";
  host.Overrides["getCountry"] = "CN";
  EXPECT_EQ(host.totalMemory(), 3000000000);
  EXPECT_EQ(host.getCountry(), "CN");
  EXPECT_EQ(host.getInstalledAppsWithPackageNames(R"([{"bundle_id":"com.kivovorn.dollhouse"},{"bundle_id":"x"}])"),
            R"([{"bundle_id":"com.kivovorn.dollhouse","installed":true},{"bundle_id":"x","installed":false}])");
}

// Needs no fixture, since the settings are parsed from text alone. The line number in the warning
// counts the comment line, the unknown key doesn't stop the lines after it from being read, and a
// key that isn't mentioned keeps its default.
TEST(ServiceSettingsFile, LinesOverrideTheDefaultsAndMistakesAreWarnedAbout) {
  test::ExpectLog("services.conf line 3: unknown key gift_server");
  const ServiceSettings settings = ServiceSettings::Parse(
      "# the game's own server\n"
      "game_server = http://127.0.0.1:8080/api  # local\n"
      "gift_server = x\n"
      "local_services = no\n"
      "probe_2=https://example.org/\n");
  EXPECT_EQ(settings.GameServer, "http://127.0.0.1:8080/api");
  EXPECT_FALSE(settings.LocalServices);
  // Probe keys count from 1 and the list from 0, so probe_2 is at index 1. Its line also shows
  // that the spaces around the equals sign may be left out.
  EXPECT_EQ(settings.Probes[1], "https://example.org/");
  EXPECT_EQ(settings.AnalyticsTokenDebug, ServiceSettings().AnalyticsTokenDebug);
}

}  // namespace
}  // namespace kivo
