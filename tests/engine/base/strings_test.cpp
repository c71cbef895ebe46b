/*
 * Checks that SuggestNearest answers a mistyped name with a finished hint naming the closest
 * entry, despite swapped, dropped or wrongly cased letters, and gives empty text when there are no
 * names.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"

namespace kivo {
namespace {

TEST(Strings, SuggestsTheNameThatATypoMeant) {
  const List<std::string> names = {"Tour", "Buoy", "Whale", "ShipBell"};
  const struct {
    const char* typed;
    const char* meant;
  } cases[] = {{"Bouy", "Buoy"}, {"buoy", "Buoy"}, {"Whael", "Whale"}, {"ShipBel", "ShipBell"}, {"Tor", "Tour"}};
  for (const auto& [typed, meant] : cases)
    EXPECT_EQ(SuggestNearest(typed, names), fmt::format(" (did you mean '{}'?)", meant)) << typed;
  EXPECT_EQ(SuggestNearest("Buoy", {}), "");
}

}  // namespace
}  // namespace kivo
