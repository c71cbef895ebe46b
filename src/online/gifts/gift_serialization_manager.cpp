/*
 * Holds the player's gift records in memory, reads them from their file at first use and writes
 * them back on Save. A pending gift enters through ReceiveNextGift as unopened, becomes opened
 * through UnwrapGift and is from then on listed for the shelf of its month. The marking methods
 * change memory alone, so their changes last only if a Save follows; ResetAll saves by itself. The
 * gift catalogue is loaded and kept here too, apart from the records.
 */
#include "online/gifts/gift_serialization_manager.h"

#include "online/gifts/gift_service_manager.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/field_pairs.h"
#include "engine/data/resources.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_date_codec.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/state_io.h"
#include "scenes/records/record_fields.h"

namespace kivo {

namespace {

constexpr const char* kLibraryResource = "GiftLibrary";

/// What a gift stored again takes from the new storing; it keeps which of its contents are out, and its shelf slot.
constexpr auto kStoredAgain = std::tuple{&GiftSaveState::State, &GiftSaveState::Date, &GiftSaveState::IsReset};

}  // namespace

// Fields go into the file in this order, so a change here changes the format that existing files
// are read by. ResetPositionIndex is left out and is 0 after loading.
BINARY_RECORD_FIELDS(GiftSaveState, records::With<records::Utf16CountedTextCodec>(&_::GiftID), &_::State,
                     records::With<GiftDateCodec>(&_::Date), &_::IsReset, &_::ActiveSubContentIndices);

// The file's version, then the gifts keyed by their ids, in the order they came.
using GiftsCodec = records::MapCodec<std::string, GiftSaveState, records::Utf16CountedTextCodec>;
BINARY_RECORD_FIELDS(GiftsSaveData, records::FileVersion<GiftSerializationManager::kFileVersion>(),
                     records::With<GiftsCodec>(&_::Gifts));

GiftLibrary& GiftSerializationManager::GetGiftLibrary() {
  LoadGiftLibrary();
  // When the resource cannot be loaded, an empty catalogue takes its place, so callers always get
  // a reference. It is then kept, and the resource is not tried again: each id counts as unknown.
  if (!giftLibrary) giftLibrary = MakeAsset<GiftLibrary>();
  return *giftLibrary;
}

void GiftSerializationManager::LoadGiftLibrary() {
  if (giftLibrary) return;
  giftLibrary = Resources::Load<GiftLibrary>(kLibraryResource);
}

Ref<Gift> GiftSerializationManager::GetGiftFromID(const std::string& giftID) {
  return GetGiftLibrary().GetGift(giftID);
}

bool GiftSerializationManager::AppContainsGiftID(const std::string& giftId) {
  return GetGiftLibrary().Contains(giftId);
}

// The reference holds until Unload or another LoadSaveData, both of which destroy the data behind
// it.
GiftsSaveData& GiftSerializationManager::SaveData() {
  if (!saveData) LoadSaveData();
  return *saveData;
}

void GiftSerializationManager::Unload() { saveData.reset(); }

std::string GiftSerializationManager::Serialize(const GiftsSaveData& data) {
  BinaryWriter writer;
  data.Write(writer);
  return writer.WholeBuffer();
}

GiftsSaveData GiftSerializationManager::Deserialize(std::string_view bytes) {
  GiftsSaveData data;
  // No bytes means no gifts yet, not damage, so a first run does not go through the error path.
  if (bytes.empty()) return data;
  BinaryReader reader(bytes);
  // What follows the last gift (the writer's padding, or the tail of a longer file) is not read.
  data.Read(reader);
  return data;
}

void GiftSerializationManager::LoadSaveData() {
  saveData = std::make_unique<GiftsSaveData>();
  try {
    std::string bytes;
    {
      // The bytes are copied and the stream is let go at the end of this block, so it is no longer
      // held when a damaged file is set aside below.
      const ICachedFileStream stream = StateIO::GetGiftStream();
      if (stream) bytes = stream->Bytes;
    }
    *saveData = Deserialize(bytes);
  } catch (const std::exception& failure) {
    // Only the engine's own exceptions carry a trace; for others the log line goes without one.
    const auto* traced = dynamic_cast<const Exception*>(&failure);
    Log::Error("Failed reading binary stream from gift save file :{}\n{}\nwill reset the save file", failure.what(),
               traced ? traced->Trace() : "");
    ErrorHandlingUtils::SendDiagnosticsEvent("Read File Failed", "Error while reading gift data ", failure);
    // The player's gifts may still be in there: the file is kept aside, not deleted.
    StateIO::SetAside(FilePaths::GetGiftsSaveFilePath());
    // The game goes on with no gifts, and the next Save writes a new file in place of the one set
    // aside.
    saveData = std::make_unique<GiftsSaveData>();
  }
}

void GiftSerializationManager::Save() {
  // Going through SaveData() here would read the file merely to write the same gifts back.
  if (!saveData) return;
  StateIO::SaveGifts(Serialize(*saveData));
}

Ref<Gift> GiftSerializationManager::ReceiveNextGift() {
  // The earliest pending gift; one that the catalogue lacks is stored and reported all the same, then the next.
  while (!GiftServiceManager::unlockableGifts.empty()) {
    // A copy, because RemoveAt below destroys the entry while its id is still needed.
    const GiftServiceManager::GiftInfo next = GiftServiceManager::unlockableGifts[0];
    // Stored before the report goes out, so that the answer's handler finds the gift among the
    // player's and does not offer it again. Not being reset, it also stays out of
    // GetAllResetAndUnopened.
    SaveGift(next.giftId, GiftSaveState::GiftState::Unopened,
             std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(next.startDate)}, false);
    // Taken off before UnlockGift, whose answer fills this list anew; removing the first entry
    // after that could drop a different gift.
    GiftServiceManager::unlockableGifts.RemoveAt(0);
    // Without a service the gift is not reported now, but the next answer that does not list it
    // puts it among the unsynced ones.
    if (const Ref<GiftServiceManager> service = GiftServiceManager::Instance()) service->UnlockGift(next.giftId, true);
    if (Ref<Gift> gift = GetGiftFromID(next.giftId)) {
      OnReceiveGift();
      return gift;
    }
  }
  Log::Error("Trying to get pending gift when there are none.");
  return nullptr;
}

// Returns the record inside the saved data, not a copy, so changes made through it are kept.
GiftSaveState& GiftSerializationManager::SaveGift(const std::string& giftID, GiftSaveState::GiftState giftState,
                                                  std::chrono::year_month_day startDate, bool isReset) {
  const GiftSaveState stored{
      .GiftID = giftID, .State = giftState, .Date = GiftDate::FromDateTime(startDate), .IsReset = isReset};
  GiftsSaveData& data = SaveData();
  GiftSaveState* gift = data.Gifts.Find(giftID);
  if (!gift) return data.Gifts.Add(giftID, stored);
  CopyInto(*gift, stored, kStoredAgain);
  return *gift;
}

bool GiftSerializationManager::IsWrapped(const std::string& giftID) {
  const GiftSaveState* gift = SaveData().Gifts.Find(giftID);
  if (!gift) {
    Log::Error("Gift id {} is missing from GiftSaveData!", giftID);
    return false;
  }
  return gift->State == GiftSaveState::GiftState::Unopened;
}

// An unknown id costs a line in the log: callers take null as nothing to change, and
// IsSubGiftActive answers that the thing is not out.
GiftSaveState* GiftSerializationManager::FindOrComplain(const std::string& giftID) {
  GiftSaveState* gift = SaveData().Gifts.Find(giftID);
  if (!gift) Log::Error("Invalid gift id: {}", giftID);
  return gift;
}

void GiftSerializationManager::UnwrapGift(const std::string& giftID) {
  if (GiftSaveState* gift = FindOrComplain(giftID)) gift->State = GiftSaveState::GiftState::Opened;
}

void GiftSerializationManager::MarkGiftAsReset(const std::string& giftID) {
  if (GiftSaveState* gift = FindOrComplain(giftID)) gift->IsReset = true;
}

void GiftSerializationManager::MarkGiftAsActive(const std::string& giftID) {
  if (GiftSaveState* gift = FindOrComplain(giftID)) gift->IsReset = false;
}

bool GiftSerializationManager::IsSubGiftActive(const std::string& giftID, int32_t index) {
  const GiftSaveState* gift = FindOrComplain(giftID);
  return gift && gift->ActiveSubContentIndices.Contains(index);
}

void GiftSerializationManager::MarkSubGiftAsActive(const std::string& giftID, int32_t index) {
  // Each index is held once, so the single Remove in MarkSubGiftAsReset is enough to clear it.
  if (GiftSaveState* gift = FindOrComplain(giftID)) gift->ActiveSubContentIndices.AddOnce(index);
}

void GiftSerializationManager::MarkSubGiftAsReset(const std::string& giftID, int32_t contentIndex) {
  if (GiftSaveState* gift = FindOrComplain(giftID)) gift->ActiveSubContentIndices.Remove(contentIndex);
}

// State and date stay, so an opened gift remains opened. The lists of contents are emptied too;
// otherwise the gifts would come back without the things that were out.
void GiftSerializationManager::ResetAll() {
  for (auto& [id, gift] : SaveData().Gifts) {
    gift.IsReset = true;
    gift.ActiveSubContentIndices.clear();
  }
  Save();
}

// `toFill` loses its earlier contents even when the answer is false. It gets copies: changing them
// does not change the saved gifts.
bool GiftSerializationManager::TryGetShelfGifts(const GiftDate& date, List<GiftSaveState>& toFill) {
  toFill.clear();
  for (const auto& [id, gift] : SaveData().Gifts) {
    if (gift.State == GiftSaveState::GiftState::Opened && GiftDate::IsSameMonth(gift.Date, date)) toFill.Add(gift);
  }
  return !toFill.empty();
}

// These are copies as well, so a gift that has been placed must be reported through
// MarkGiftAsActive.
List<GiftSaveState> GiftSerializationManager::GetAllResetAndUnopened() {
  List<GiftSaveState> gifts;
  for (const auto& [id, gift] : SaveData().Gifts) {
    if (gift.IsReset && gift.State == GiftSaveState::GiftState::Unopened) gifts.Add(gift);
  }
  return gifts;
}

}  // namespace kivo
