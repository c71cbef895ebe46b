#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/app/singleton.h"
#include "engine/base/list.h"
#include "engine/base/ordered_map.h"
#include "online/server/kivo_server_api.h"

namespace kivo {

class Gift;

/// Asks the game's server, while the game is online, which gifts the player may unlock now and which it already
/// counts as unlocked; keeps the first sorted by date for the post office, restores the second into the gift file,
/// and reports every gift of the file that the server does not list yet, until it does.
class GiftServiceManager : public Singleton<GiftServiceManager> {
 public:
  static constexpr const char* kGiftsPath = "/gifts";
  static constexpr const char* kUnsyncedGiftsKey = "unsynced_gifts";
  static constexpr int kCacheMaxAge = 600;
  static constexpr float kRetryDelay = 300;
  static constexpr float kAnsweredDelay = 3600;

  /// One gift of an answer; its JSON keys are the field names, its dates ISO 8601 texts.
  struct GiftInfo {
    std::string giftId;
    std::chrono::system_clock::time_point startDate;
    std::chrono::system_clock::time_point endDate;
    int32_t requiredVersion = 0;
  };
  /// Orders gifts by their start date, the earliest first; gifts that start together have no order among them.
  struct GiftInfoSorter {
    bool operator()(const GiftInfo& a, const GiftInfo& b) const { return a.startDate < b.startDate; }
  };

  class IGiftService {
   public:
    virtual ~IGiftService() = default;
    /// Raises, before it changes anything, when the answer cannot be read.
    virtual void GiftRequestCallback(const KivoServerAPI::Response& response) = 0;
  };
  class GiftService : public IGiftService {
   public:
    void GiftRequestCallback(const KivoServerAPI::Response& response) override;
  };

  /// Sends a gift request; `giftID` was just claimed on this device; `clearCache` makes it reach the server.
  void UnlockGift(const std::optional<std::string>& giftID, bool clearCache);
  void GetGifts() { UnlockGift(std::nullopt, false); }
  void GiftRequestCallback(const KivoServerAPI::Response& response) { giftService->GiftRequestCallback(response); }

  static void ForceNewGiftRequest() { nextGiftRequestTime = 0; }
  /// Never makes the service.
  static bool HasUnlockableGifts() { return !unlockableGifts.empty(); }
  static bool HasUnsyncedGifts() { return unsyncedGifts && !unsyncedGifts->empty(); }
  static void ClearUnlockableGifts() { unlockableGifts.clear(); }
  static void AddToUnlockables(const Ref<Gift>& gift);
  static void SortUnlockables();
  static void ReadUnsyncedGifts();
  static void WriteUnsyncedGifts();

  /// Reads one array of an answer; raises on a record that does not convert. A repeated id counts once.
  static List<GiftInfo> ConvertGifts(const nlohmann::ordered_json& body, const char* key);
  /// An ISO 8601 date and time, "Z" or with an offset; raises on anything else.
  static std::chrono::system_clock::time_point ParseIsoDate(const std::string& text);

  static inline List<GiftInfo> unlockableGifts;
  static inline OrderedMap<std::string, GiftInfo> unlockedGifts;
  static inline std::optional<List<std::string>> unsyncedGifts;
  static inline float nextGiftRequestTime = 0;

  std::unique_ptr<IGiftService> giftService = std::make_unique<GiftService>();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void CompileUnsyncedGifts(const List<GiftInfo>& serverUnlocked);
};

}  // namespace kivo
