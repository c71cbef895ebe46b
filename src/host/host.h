#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kivo {

/// What a phone's own side does for the game: device facts, the account token, analytics, pages, the settings
/// screen, tiles over the start screen and movies. The calls keep the names that the phone's side gives them.
/// Answers to the game arrive as messages to its object "KivoGrowTool", on the main thread, in a later frame.
class Host {
 public:
  virtual ~Host() = default;

  /// The desktop host unless a test installed another.
  static Host& Get();
  static void Install(std::unique_ptr<Host> host);
  /// Queues `method(argument)` for the object named "KivoGrowTool"; it is delivered at the start of the next frame.
  static void SendToGame(const std::string& method, const std::string& argument = "");
  static void DeliverMessages();

  // The world's bridge.
  virtual std::optional<std::string> getToken() = 0;
  virtual std::string getDeviceId() = 0;
  /// Makes an account on the game's server in the background and keeps its token.
  virtual void register_() = 0;

  // Device facts.
  virtual std::string getAndroidId() = 0;
  virtual std::string getAppBundleId() = 0;
  virtual std::string getLanguage() = 0;
  virtual std::string getCountry() = 0;
  virtual std::string getTimeZone() = 0;
  virtual std::string getAppVersionName() = 0;
  virtual int getAppVersionCode() = 0;
  virtual int getOSVersion() = 0;
  virtual int64_t totalMemory() = 0;
  virtual int64_t availableMemory() = 0;
  virtual bool isLowMemory() = 0;
  virtual bool hasCamera() = 0;
  virtual bool hasFrontCamera() = 0;
  virtual bool hasRearCamera() = 0;
  virtual std::optional<std::string> getAppStoreName() = 0;
  virtual std::string getAppDisplayName() = 0;
  virtual std::string getManufacturer() = 0;
  virtual std::string getBrand() = 0;
  virtual std::string getArchitecture() = 0;
  virtual std::string getBoard() = 0;
  /// The apps as a JSON array of {"bundle_id", ...}, answered with "installed" filled in.
  virtual std::string getInstalledAppsWithPackageNames(const std::string& appsJson) = 0;
  /// "WIFI", "DATA" or "NONE".
  virtual std::string getConnectivity() = 0;

  // Pages, settings, tiles and movies.
  virtual void OpenWebView(const std::string& url, const std::string& willAppear, const std::string& didDisappear,
                           bool showCloseButton, bool parentalLocked, bool fullScreen) = 0;
  virtual void ShowSettings(const std::string& settingsJson, const std::string& sdkVersion,
                            const std::string& crossPromotionMode, const std::string& analyticsMode,
                            const std::string& sdkLevels, const std::string& parentsPath) = 0;
  virtual void ToggleSettings(bool visible) = 0;
  virtual void ToggleGrownups(bool visible) = 0;
  virtual void TogglePromo(bool visible, const std::string& imageUrl) = 0;
  virtual void ToggleGuiEnabled(bool enabled) = 0;
  virtual int GetSdkLevel() = 0;
  virtual void PlayIntroMovie(const std::string& filename) = 0;
  virtual void PlayMovieAsView(const std::string& path, float red, float green, float blue, float alpha,
                               float startTime, int aspect, bool isStreamingAsset, bool closeButton = false,
                               bool closeOnTouch = true, bool closeOnFinish = true, bool showMediaControls = false) = 0;
  /// One JSON object: the product's defaults, typed, overlaid by the local file.
  virtual std::string GetRemoteConfigs() = 0;
  /// A default of the product's remote settings, as the product lists it: `type` is "String", "Boolean" or "Number".
  virtual void SetRemoteConfigDefault(const std::string& key, const std::string& type, const std::string& value) = 0;
  /// Opens an http or https address, or a file inside the shipped assets, outside the game.
  virtual bool OpenUrl(const std::string& url) = 0;

  // Analytics.
  virtual void trackEvent(const std::string& name) = 0;
  virtual void trackEventWithProperties(const std::string& name, const std::string& propertiesJson) = 0;
  virtual void registerSuperProperties(const std::string& propertiesJson) = 0;
  virtual void setDistinctID(const std::string& id) = 0;
  virtual std::string getDistinctID() = 0;
  virtual void trackAdjustEvent(const std::string& token) = 0;

  // Logging of the host's own side.
  virtual void enableDebugging() = 0;
  virtual void disableDebugging() = 0;
  virtual bool isDebuggingEnabled() = 0;
};

}  // namespace kivo
