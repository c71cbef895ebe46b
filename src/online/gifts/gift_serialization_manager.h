#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/asset.h"
#include "online/gifts/gift_save_state.h"

namespace kivo {

class Gift;
class GiftLibrary;

/// Keeps the player's gifts: which she has, which are still wrapped and which must be placed again. They live in a
/// file of their own, written with every save of the world.
class GiftSerializationManager {
 public:
  static constexpr int32_t kFileVersion = 21;

  /// Loaded on first use and kept.
  static GiftLibrary& GetGiftLibrary();
  static void LoadGiftLibrary();
  static Ref<Gift> GetGiftFromID(const std::string& giftID);
  static bool AppContainsGiftID(const std::string& giftId);

  static GiftsSaveData& SaveData();
  static void LoadSaveData();
  /// Writes nothing when the gifts were never read in this run.
  static void Save();
  static Ref<Gift> ReceiveNextGift();
  static GiftSaveState& SaveGift(const std::string& giftID, GiftSaveState::GiftState giftState,
                                 std::chrono::year_month_day startDate, bool isReset);
  static bool IsWrapped(const std::string& giftID);
  static void UnwrapGift(const std::string& giftID);
  static void MarkGiftAsReset(const std::string& giftID);
  static void MarkGiftAsActive(const std::string& giftID);
  static bool IsSubGiftActive(const std::string& giftID, int32_t index);
  static void MarkSubGiftAsActive(const std::string& giftID, int32_t index);
  static void MarkSubGiftAsReset(const std::string& giftID, int32_t contentIndex);
  static void ResetAll();
  static bool TryGetShelfGifts(const GiftDate& date, List<GiftSaveState>& toFill);
  static List<GiftSaveState> GetAllResetAndUnopened();

  /// Raised when a gift was received at the post office.
  static inline Event<> OnReceiveGift;

  /// The file's bytes for these gifts, and the gifts of such bytes (raises on a damaged file).
  static std::string Serialize(const GiftsSaveData& data);
  static GiftsSaveData Deserialize(std::string_view bytes);
  /// Forgets the loaded gifts, as a new run would.
  static void Unload();

 private:
  static GiftSaveState* FindOrComplain(const std::string& giftID);

  static inline Ref<GiftLibrary> giftLibrary;
  static inline std::unique_ptr<GiftsSaveData> saveData;
};

}  // namespace kivo
