#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/math/geometry.h"
#include "engine/web/web_request.h"
#include "host/host.h"
#include "host/services/settings_list_entry.h"

namespace kivo {

/// The host on a desktop computer. Its facts come from the system and the build, and each can be overridden by its
/// call's name; the world's token is kept in a file that only the user can read.
class DesktopHost : public Host {
 public:
  /// What the game tells the host's own views, which stand in for a phone's: its texts, read from the same files as
  /// everything else, the direction that they run in, and which of the tiles its own buttons stand for.
  struct GameSide {
    /// A text in the player's language by its key; `fallback` where there is none.
    std::function<std::string(std::string_view key, std::string_view fallback)> Text;
    std::function<bool()> RightToLeft;
    /// Whether the game shows its own button for "settings" or "parents" now; then that tile does not show.
    std::function<bool(std::string_view tile)> ShowsOwnButton;
  };
  /// Set once by the game, before the first frame.
  static GameSide& Game();

  static constexpr int kSdkLevel = 28;
  static constexpr int64_t kAnalyticsFileLimit = 1 << 20;

  DesktopHost();
  ~DesktopHost() override;

  /// By the call's name ("getCountry", "totalMemory", ...).
  std::map<std::string, std::string> Overrides;
  /// The product's remote settings with their defaults, as one JSON object; the game hands them over at start.
  std::string RemoteConfigDefaults = "{}";

  std::optional<std::string> getToken() override;
  std::string getDeviceId() override;
  void register_() override;
  bool IsRegistering() const;

  std::string getAndroidId() override;
  std::string getAppBundleId() override;
  std::string getLanguage() override;
  std::string getCountry() override;
  std::string getTimeZone() override;
  std::string getAppVersionName() override;
  int getAppVersionCode() override;
  int getOSVersion() override;
  int64_t totalMemory() override;
  int64_t availableMemory() override;
  bool isLowMemory() override;
  bool hasCamera() override { return Flag("hasCamera", false); }
  bool hasFrontCamera() override { return Flag("hasFrontCamera", false); }
  bool hasRearCamera() override { return Flag("hasRearCamera", false); }
  std::optional<std::string> getAppStoreName() override;
  std::string getAppDisplayName() override { return Fact("getAppDisplayName", "Kivo Dollhouse"); }
  std::string getManufacturer() override { return Fact("getManufacturer", "Desktop"); }
  std::string getBrand() override { return Fact("getBrand", "Linux"); }
  std::string getArchitecture() override;
  std::string getBoard() override { return Fact("getBoard", "desktop"); }
  // A desktop build ships its art whole, without an expansion file; a test can switch that.
  bool getBooleanResource(const std::string& name) override { return Flag("getBoolean:" + name, false); }
  std::string getInstalledAppsWithPackageNames(const std::string& appsJson) override;
  std::string getConnectivity() override { return Fact("getConnectivity", "WIFI"); }

  void OpenWebView(const std::string& url, const std::string& willAppear, const std::string& didDisappear,
                   bool showCloseButton, bool parentalLocked, bool fullScreen) override;
  void ShowSettings(const std::string& settingsJson, const std::string& sdkVersion,
                    const std::string& crossPromotionMode, const std::string& analyticsMode,
                    const std::string& sdkLevels, const std::string& parentsPath) override;
  void ToggleSettings(bool visible) override;
  void ToggleGrownups(bool visible) override;
  void TogglePromo(bool visible, const std::string& imageUrl) override;
  void ToggleGuiEnabled(bool enabled) override;
  int GetSdkLevel() override { return kSdkLevel; }
  void PlayIntroMovie(const std::string& filename) override;
  void PlayMovieAsView(const std::string& path, float red, float green, float blue, float alpha, float startTime,
                       int aspect, bool isStreamingAsset, bool closeButton, bool closeOnTouch, bool closeOnFinish,
                       bool showMediaControls) override;
  std::string GetRemoteConfigs() override;
  void SetRemoteConfigDefault(const std::string& key, const std::string& type, const std::string& value) override;
  bool OpenUrl(const std::string& url) override;

  void trackEvent(const std::string& name) override { trackEventWithProperties(name, "{}"); }
  void trackEventWithProperties(const std::string& name, const std::string& propertiesJson) override;
  void registerSuperProperties(const std::string& propertiesJson) override { superProperties_ = propertiesJson; }
  void setDistinctID(const std::string& id) override { distinctId_ = id; }
  std::string getDistinctID() override { return distinctId_; }
  void trackAdjustEvent(const std::string& token) override;

  void enableDebugging() override { debugging_ = true; }
  void disableDebugging() override { debugging_ = false; }
  bool isDebuggingEnabled() override { return debugging_; }

  // What the player sees and does with the host's views.
  struct Tiles {
    bool Settings = false;
    bool Grownups = false;
    bool Promo = false;
    bool Enabled = true;
    std::string PromoImage;
  };
  const Tiles& TileState() const { return tiles_; }
  /// A tap on a tile: "settings", "parents" or "promo".
  void TapTile(const std::string& tile);
  /// The tiles that show now, in the order of their places from the corner: each is on and no button of the game
  /// stands for it.
  List<std::string> ShownTiles() const;

  /// A heading or a paragraph of a page; list items are paragraphs with a bullet.
  struct PageBlock {
    std::string Text;
    /// 1 to 6 for a heading, 0 for a paragraph.
    int Heading = 0;
    bool Bullet = false;
  };
  struct WebPage {
    std::string Url;
    std::string DidDisappear;
    bool Loading = true;
    std::string Text;
    List<PageBlock> Blocks;
    List<std::string> Links;
    /// The page's links with their words, shown as buttons below it.
    struct Link {
      std::string Url;
      std::string Text;
    };
    List<Link> LinkButtons;
    /// The key of the text that says what went wrong.
    std::string Error;
    /// How far the page was pushed up, in pixels.
    float Scroll = 0;
  };
  const WebPage* OpenPage() const { return page_.get(); }
  void ClosePage();
  /// A tap on a link of the page: a web address opens in its place, any other is handed to the game as the page's
  /// own message, and the page closes.
  void FollowLink(int index);

  /// A setting as the list names it, with what is stored for it: a switch's state where its default is a switch's,
  /// else a text.
  struct SettingsEntry : SettingsListEntry {
    bool Toggle = false;
    std::string Text;
  };
  bool IsSettingsOpen() const { return settingsOpen_; }
  const List<SettingsEntry>& SettingsEntries() const { return settingsEntries_; }
  /// Stores a toggle's new value under its name, as 1 or 0. Switching on an alert toggle first asks to confirm.
  void SetToggle(const std::string& name, bool on);
  /// The alert toggle that waits for a grown-up's yes or no.
  const std::optional<std::string>& PendingAlert() const { return pendingAlert_; }
  void ConfirmAlert(bool yes);
  void CloseSettings();
  /// Where the close button of a page or of the settings is, in the player's direction; and where their yes and no
  /// to an alert are.
  static Rect CloseButton();
  static Rect AlertAnswer(bool yes);

  bool IsMoviePlaying() const;
  /// A click skips the movie.
  void SkipMovie();

  /// Moves the background work on: the account request, the page, the movie. Once a frame.
  static void PollHook();

  /// The file that analytics events are appended to, one JSON object a line.
  static std::string AnalyticsFile();

 private:
  struct Movie;

  std::string Fact(const std::string& call, std::string fallback) const;
  bool Flag(const std::string& call, bool fallback) const;
  void StartMovie(const std::string& file, bool closeOnTouch, bool closeOnFinish);
  void EndMovie();
  void ShowModal(bool shown);
  void UpdateTiles();
  void DrawTiles(class OverlayPainter& painter) const;
  /// Takes touches for whatever the host shows: a movie, a page or the settings, or a tile.
  void UpdateTouches();
  bool ClaimTouch(const struct Touch& touch);
  bool MovieClosesOnTouch() const;
  void DrawModal(class OverlayPainter& painter) const;
  /// Places the open page's words and link buttons, and draws them when given a painter; gives the links' areas.
  List<Rect> LayOutPage(class OverlayPainter* painter) const;
  bool TouchModal(const struct Touch& touch);
  void Store(const std::string& name, bool on);
  void Poll();
  void PollRegistration();
  void PollPage();
  void ScrollPage();
  void PollMovie();

  Tiles tiles_;
  std::unique_ptr<WebPage> page_;
  std::optional<WebRequest> pageFetch_;
  std::unique_ptr<class Overlay> modalDrawing_;
  std::unique_ptr<class Overlay> tileDrawing_;
  bool settingsOpen_ = false;
  List<SettingsEntry> settingsEntries_;
  std::optional<std::string> pendingAlert_;
  std::unique_ptr<Movie> movie_;
  std::optional<WebRequest> registration_;
  std::string superProperties_ = "{}";
  std::string distinctId_;
  bool debugging_ = false;
};

}  // namespace kivo
