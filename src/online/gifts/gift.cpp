/*
 * Finds gifts, their wrappings and the shelf artwork in assets filled from data. The lookups by id
 * share one dictionary that starts empty; whichever is called first fills it from `gifts`, passing
 * over null entries. A wrapping is settled in steps: the gift's own unique one, then the index it
 * names in its rarity's list, then a seeded pick from that list.
 */
#include "online/gifts/gift.h"

#include <random>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(GiftDate, Year, Month, Day);
REGISTER_STRUCT(Gift::SubGiftInfo, OnResetLocalPosition, Prefab);
REGISTER_ASSET(Gift, Asset, Prefab, ContainerGiftContents, Rarity, Wrapping, OptionalUniqueWrapping);
REGISTER_ASSET(GiftLibrary, Asset, commonWrappings, commonWrappingsPet, legendaryWrappings, legendaryWrappingsPet,
               christmasWrappings, christmasWrappingsPet, gifts);
REGISTER_STRUCT(ShelfLibrary::ShelfContainer, Date, Shelf);
REGISTER_ASSET(ShelfLibrary, Asset, neutralShelf, Shelves);

// The name "Box_180704_Red" splits into "Box", "180704" and "Red", and the second part gives 18,
// 07 and 04, hence 4 July 2018. What follows the sixth digit is ignored.
std::chrono::year_month_day Gift::ParseStringAsGiftDate(const std::string& str) {
  const auto fail = [&]() -> std::chrono::year_month_day {
    Raise("Failed parsing date from {}, make sure it follows the naming convention", str);
  };
  const List<std::string> parts = Split(str, '_');
  if (parts.Count() < 2 || parts[1].size() < 6) return fail();
  int numbers[3];
  for (int i = 0; i < 3; ++i) {
    const std::string digits = parts[1].substr(i * 2, 2);
    // std::stoi alone would let " 7" or "+7" pass, so both characters must be digits first.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1]))) {
      return fail();
    }
    numbers[i] = std::stoi(digits);
  }
  const std::chrono::year_month_day date{std::chrono::year(2000 + numbers[0]),
                                         std::chrono::month(static_cast<unsigned>(numbers[1])),
                                         std::chrono::day(static_cast<unsigned>(numbers[2]))};
  // The constructor takes month 13 or 30 February without complaint; ok() is what turns them away.
  if (!date.ok()) return fail();
  return date;
}

// The dictionary is not cleared here, so a second call on a filled one adds the same names again
// and raises.
void GiftLibrary::FillDictionary() {
  for (const Ref<Gift>& gift : gifts) {
    if (gift) _runtimeGiftDict.Add(gift->Name(), gift);
  }
}

Ref<Gift> GiftLibrary::GetGift(const std::string& giftID) {
  if (_runtimeGiftDict.empty()) FillDictionary();
  if (const Ref<Gift>* found = _runtimeGiftDict.Find(giftID)) return *found;
  Log::Warning("Trying to claim gift with id {} that doesn't exist", giftID);
  return nullptr;
}

bool GiftLibrary::Contains(const std::string& giftId) {
  if (_runtimeGiftDict.empty()) FillDictionary();
  return _runtimeGiftDict.Contains(giftId);
}

KivoPrefabReference GiftLibrary::GetWrappingForID(const std::string& giftID, bool isPet) {
  if (_runtimeGiftDict.empty()) FillDictionary();
  const Ref<Gift>* found = _runtimeGiftDict.Find(giftID);
  if (!found || !*found) Raise("No gift {} in the catalogue to wrap", giftID);
  const Gift& gift = **found;
  if (gift.OptionalUniqueWrapping.HasReference()) return gift.OptionalUniqueWrapping;
  const List<KivoPrefabReference>* set = nullptr;
  switch (gift.Rarity) {
    case Gift::GiftRarity::Common: set = isPet ? &commonWrappingsPet : &commonWrappings; break;
    case Gift::GiftRarity::Legendary: set = isPet ? &legendaryWrappingsPet : &legendaryWrappings; break;
    case Gift::GiftRarity::Christmas: set = isPet ? &christmasWrappingsPet : &christmasWrappings; break;
    default: Raise("The rarity {} of gift {} is out of range", static_cast<int>(gift.Rarity), giftID);
  }
  if (set->empty()) Raise("Gift {} has no wrappings to choose from", giftID);
  // An index of -1, or one past the end of the list, falls through to the seeded pick.
  if (gift.Wrapping >= 0 && gift.Wrapping < set->Count()) return (*set)[gift.Wrapping];
  // Seeded by the gift's own index, so that a gift comes in the same wrapping after every restart.
  std::mt19937 generator(static_cast<uint32_t>(gift.Wrapping));
  // The standard fixes this generator's output for a given seed, so the pick does not vary by
  // platform. It does depend on the list's length: adding a wrapping can change what a gift comes
  // in.
  const int index = static_cast<int>(generator() % static_cast<uint32_t>(set->Count()));
  return (*set)[index];
}

// The day plays no part, and the first shelf of the right year and month wins.
const SVGMeshResource::Reference& ShelfLibrary::GetGraphicsForMonth(const GiftDate& date) const {
  for (const ShelfContainer& shelf : Shelves) {
    if (GiftDate::IsSameMonth(shelf.Date, date)) return shelf.Shelf;
  }
  return neutralShelf;
}

}  // namespace kivo
