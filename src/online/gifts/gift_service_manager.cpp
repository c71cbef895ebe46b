/*
 * Keeps the player's gifts in step with the game server. While online, Update sends a request
 * whenever one is due, and claiming a gift sends one at once; ids that the server has not
 * confirmed travel along and are kept in the settings until it has. An answer replaces the lists
 * of unlocked and pending gifts, stores gifts that the local save lacks, and works out afresh
 * which ids are unconfirmed. An answer that fails or cannot be read leaves the retry to Update.
 */
#include "online/gifts/gift_service_manager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/field_pairs.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "host/services/game_server_bodies.h"
#include "online/connectivity/continuous_online_check.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_serialization_manager.h"

namespace kivo {

REGISTER_COMPONENT(GiftServiceManager, Behaviour);
REGISTER_MADE_BY_CODE(GiftServiceManager);

namespace {

/// A gift's fields under the keys of the server's answer, in its order.
constexpr auto kGiftInfoFields =
    NAMED_FIELDS(GiftServiceManager::GiftInfo, giftId, startDate, endDate, requiredVersion);

// The day is that of UTC: a start at 2018-07-04T23:30:00-02:00 is 01:30 UTC and so counts as 5
// July.
std::chrono::year_month_day DayOf(std::chrono::system_clock::time_point time) {
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(time)};
}

}  // namespace

void GiftServiceManager::Awake() { ReadUnsyncedGifts(); }

void GiftServiceManager::Update() {
  if (!ContinuousOnlineCheck::Instance()->IsOnline()) return;
  if (nextGiftRequestTime < Time::Now()) {
    UnlockGift(std::nullopt, false);
    // Moved on at once, so that a request still waiting for its answer is not repeated every
    // frame. An answer that is handled sets its own, later value in GiftRequestCallback.
    nextGiftRequestTime = Time::Now() + kRetryDelay;
  }
}

void GiftServiceManager::UnlockGift(const std::optional<std::string>& giftID, bool clearCache) {
  // The callbacks below can run after this object is gone, so they hold a reference they can test
  // instead of using `this`.
  const Ref<GiftServiceManager> self = GetComponent<GiftServiceManager>();
  KivoServerAPI::CreateAccountIfNeeded([self, giftID, clearCache](const std::optional<KivoServerAPI::Error>&) {
    // Without an account the request goes out without a token, and its answer says so.
    KivoServerAPI::Request request;
    request.endpointPath = kGiftsPath;
    // With A still unconfirmed, claiming B posts A and B, and a plain refresh posts A alone. With
    // nothing to report, the request has no body.
    if (giftID || HasUnsyncedGifts()) {
      if (giftID) {
        if (!unsyncedGifts) unsyncedGifts.emplace();
        unsyncedGifts->Add(*giftID);
        // Written before the request is sent, so a claim outlives a quit or a lost connection.
        WriteUnsyncedGifts();
      }
      request.postData = std::make_shared<nlohmann::ordered_json>(FieldsToJson<nlohmann::ordered_json>(
          GiftsReport{std::vector<std::string>(unsyncedGifts->begin(), unsyncedGifts->end())}, GiftsReport::kKeys));
    }
    // An answer cached before this report could not know of it, so it must not be served in reply.
    if (clearCache || request.postData) {
      KivoServerAPI::AddDefaultHeaders(request);
      KivoServerAPI::ClearCacheResponse(request);
    }
    KivoServerAPI::SendRequest(
        request,
        [self, request](const KivoServerAPI::Response& response) {
          try {
            if (self) {
              self->GiftRequestCallback(response);
            } else {
              // The answer is still handled without the component, so what it says about a claim
              // is not lost.
              GiftService().GiftRequestCallback(response);
            }
          } catch (const std::exception& failure) {
            // Not served again from the cache: the next request asks the server.
            Log::Warning("The gift answer could not be read: {}", failure.what());
            KivoServerAPI::Request cached = request;
            KivoServerAPI::AddDefaultHeaders(cached);
            KivoServerAPI::ClearCacheResponse(cached);
          }
        },
        kCacheMaxAge);
  });
}

// Traced for "2018-07-04T10:30:15.5+02:00": the first scan stops after 21 characters and leaves
// "+02:00" as the zone, 120 minutes. The whole seconds become 08:30:15 UTC, and the half second is
// added last.
std::chrono::system_clock::time_point GiftServiceManager::ParseIsoDate(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
  double second = 0;
  // %n stores how far the scan got but is not counted in the result, hence six for seven
  // conversions.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second, &consumed) !=
      6) {
    Raise("{} is no ISO 8601 date and time", text);
  }
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // A second of 60 is let through for leap seconds and runs over into the next minute.
  if (!date.ok() || hour > 23 || minute > 59 || second < 0 || second >= 61) Raise("{} is no valid date", text);
  const std::string zone = text.substr(consumed);
  int offsetMinutes = 0;
  // A text that ends without a zone is read as UTC, like one that ends in "Z".
  if (zone != "Z" && !zone.empty()) {
    int offsetHours = 0, offsetRest = 0, zoneConsumed = 0;
    if ((zone[0] != '+' && zone[0] != '-') ||
        std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &offsetHours, &offsetRest, &zoneConsumed) != 2 ||
        static_cast<size_t>(zoneConsumed) + 1 != zone.size()) {
      Raise("{} has no readable time zone", text);
    }
    offsetMinutes = (zone[0] == '-' ? -1 : 1) * (offsetHours * 60 + offsetRest);
  }
  using namespace std::chrono;
  const sys_seconds whole = sys_days(date) + hours(hour) + minutes(minute) +
                            seconds(static_cast<long long>(std::floor(second))) - minutes(offsetMinutes);
  // The clock counts nanoseconds and so ends in 2262: a date past either end is taken as that end, never as garbage.
  const sys_seconds latest = floor<seconds>(system_clock::time_point::max());
  const sys_seconds earliest = ceil<seconds>(system_clock::time_point::min());
  // Reaching the last whole second already counts as the end, so the fraction added below cannot
  // overflow the clock.
  if (whole >= latest) return system_clock::time_point::max();
  if (whole <= earliest) return system_clock::time_point::min();
  return time_point_cast<system_clock::duration>(whole) +
         duration_cast<system_clock::duration>(duration<double>(second - std::floor(second)));
}

// One bad record raises and fails the whole array, so a caller never gets part of a list.
List<GiftServiceManager::GiftInfo> GiftServiceManager::ConvertGifts(const nlohmann::ordered_json& body,
                                                                    const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_array()) Raise("the answer has no array {}", key);
  List<GiftInfo> gifts;
  for (const auto& record : body[key]) {
    GiftInfo gift;
    // Texts (a date given as one) must be texts; the version an integer of 32 bits.
    const auto read = [&]<class Value>(const char* field, const nlohmann::ordered_json* found, Value& value) {
      if constexpr (std::is_same_v<Value, int32_t>) {
        // The message can name the gift because giftId stands first in kGiftInfoFields and has
        // been read by now.
        if (!found || !found->is_number_integer()) Raise("the record of {} has no integer {}", gift.giftId, field);
        // Read with 64 bits so that the range can be checked: 2147483648 raises here instead of
        // turning negative.
        const auto number = found->get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) Raise("the record of {} has no 32-bit version", gift.giftId);
        value = static_cast<int32_t>(number);
      } else {
        if (!found || !found->is_string()) Raise("a record of {} has no text {}", key, field);
        if constexpr (std::is_same_v<Value, std::string>) {
          value = found->get<std::string>();
        } else {
          value = ParseIsoDate(found->get<std::string>());
        }
      }
      return true;
    };
    FieldsFromJson(record, gift, kGiftInfoFields, read);
    // An id listed twice counts once, so that it can be neither claimed twice nor end the handling.
    bool repeated = false;
    for (const GiftInfo& earlier : gifts) repeated = repeated || earlier.giftId == gift.giftId;
    if (!repeated) gifts.Add(std::move(gift));
  }
  return gifts;
}

void GiftServiceManager::GiftService::GiftRequestCallback(const KivoServerAPI::Response& response) {
  // Nothing changes on an error, not even the next request time, so Update asks again after the
  // retry delay.
  if (response.HasError()) return;
  if (!response.body) Raise("the answer has no body");
  // Both arrays are read whole before anything changes.
  GiftsAnswer<List<GiftInfo>> answer;
  FieldsFromJson(*response.body, answer, decltype(answer)::kKeys, [&](const char* key, const auto*, auto& gifts) {
    gifts = ConvertGifts(*response.body, key);
    return true;
  });

  // The unlocked gifts go first, since the filter for the pending ones looks at both this list and
  // the saved gifts.
  unlockedGifts.clear();
  for (const GiftInfo& gift : answer.unlockedGifts) {
    if (!GiftSerializationManager::AppContainsGiftID(gift.giftId)) continue;
    // The server can know a gift that the save lacks, for instance after a damaged gift file was
    // set aside. It is stored as opened and reset, which puts it on the shelf of its month.
    if (!GiftSerializationManager::SaveData().Gifts.Contains(gift.giftId)) {
      GiftSerializationManager::SaveGift(gift.giftId, GiftSaveState::GiftState::Opened, DayOf(gift.startDate), true);
    }
    unlockedGifts.Add(gift.giftId, gift);
  }
  unlockableGifts.clear();
  for (const GiftInfo& gift : answer.unlockableGifts) {
    // A gift the player already has is never offered again, whatever an older or quicker answer still says.
    if (!GiftSerializationManager::AppContainsGiftID(gift.giftId) || unlockedGifts.Contains(gift.giftId) ||
        GiftSerializationManager::SaveData().Gifts.Contains(gift.giftId)) {
      continue;
    }
    unlockableGifts.Add(gift);
  }
  // ReceiveNextGift takes the first entry, so the order decides which gift comes next.
  SortUnlockables();
  // The server's full list is passed, not the filtered `unlockedGifts`: a saved gift that the
  // catalogue lacks would otherwise count as unconfirmed after every answer.
  CompileUnsyncedGifts(answer.unlockedGifts);
  nextGiftRequestTime = Time::Now() + kAnsweredDelay;
}

// With A, B and C saved and A and C listed by the server, B is left to report. The old list is
// replaced, which drops confirmed ids and takes in saved gifts that were never reported.
void GiftServiceManager::CompileUnsyncedGifts(const List<GiftInfo>& serverUnlocked) {
  List<std::string> unsynced;
  for (const std::string& id : GiftSerializationManager::SaveData().Gifts.Keys()) {
    bool listed = false;
    for (const GiftInfo& gift : serverUnlocked) listed = listed || gift.giftId == id;
    if (!listed) unsynced.Add(id);
  }
  unsyncedGifts = std::move(unsynced);
  WriteUnsyncedGifts();
}

// Raises before the list is touched when the gift's name carries no date. The entry goes at the
// end, so SortUnlockables must follow for the order to hold.
void GiftServiceManager::AddToUnlockables(const Ref<Gift>& gift) {
  GiftInfo info;
  info.giftId = gift->Name();
  info.startDate = std::chrono::sys_days(gift->ParseDateTimeFromName());
  unlockableGifts.Add(std::move(info));
}

void GiftServiceManager::SortUnlockables() { unlockableGifts.Sort(GiftInfoSorter()); }

void GiftServiceManager::ReadUnsyncedGifts() {
  const std::string text = Settings::GetString(kUnsyncedGiftsKey, "");
  if (!text.empty()) unsyncedGifts = Split(text, ',');
}

// Ids are joined as "A,B" and split at the commas again by ReadUnsyncedGifts, so an id must not
// contain one. An empty list writes an empty text, which clears what was stored before.
void GiftServiceManager::WriteUnsyncedGifts() {
  std::string text;
  if (unsyncedGifts) {
    for (const std::string& id : *unsyncedGifts) text += (text.empty() ? "" : ",") + id;
  }
  Settings::SetString(kUnsyncedGiftsKey, text);
  Settings::Save();
}

}  // namespace kivo
