/*
 * Checks how a dictionary travels through storage as two parallel lists, keys and values. Storing
 * fills the lists from the pairs, and AfterRestore turns them back into pairs and empties them. A
 * small component carries the dictionary through the scene loader, the field dump and cloning,
 * while the failures are also provoked on a bare dictionary.
 */
#include "core/util/serializable_dictionary.h"

#include <gmock/gmock.h>

#include "support/scene_fixture.h"

namespace kivo {

class Stall : public Component {
 public:
  SerializableDictionary<std::string, int> Stock;
};

REGISTER_COMPONENT(Stall, Component, Stock);

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using Pairs = List<std::pair<std::string, int>>;

Pairs PairsOf(const SerializableDictionary<std::string, int>& stock) {
  Pairs pairs;
  for (const auto& [key, value] : stock) pairs.Add({key, value});
  return pairs;
}

TEST(SerializableDictionary, StoredAndRestoredKeepsEveryPairInOrderAndEmptiesTheLists) {
  const Ref<Stall> loaded =
      test::AddObjects("name: Stall\nStall: {Stock: {keys: [pear, apple, fig], values: [3, 1, 2]}}")
          ->GetComponent<Stall>();
  // Neither the keys nor the values are in sorted order, so a dictionary that sorted its pairs
  // would fail here.
  const Pairs expected = {{"pear", 3}, {"apple", 1}, {"fig", 2}};
  EXPECT_EQ(PairsOf(loaded->Stock), expected);
  EXPECT_TRUE(loaded->Stock.keys.empty() && loaded->Stock.values.empty());

  // A pair added after loading exists just in the dictionary, so finding plum in the dump shows
  // that the lists are filled afresh when storing.
  loaded->Stock.Add("plum", 4);
  const std::string stored = DumpFields(*loaded).At("Stock").ToJson();
  EXPECT_EQ(stored, R"({"keys": ["pear", "apple", "fig", "plum"], "values": [3, 1, 2, 4]})");
  const Ref<Stall> restored = test::AddObjects("name: Again\nStall: {Stock: " + stored + "}")->GetComponent<Stall>();
  EXPECT_EQ(PairsOf(restored->Stock), Pairs({{"pear", 3}, {"apple", 1}, {"fig", 2}, {"plum", 4}}));
  EXPECT_TRUE(restored->Stock.keys.empty() && restored->Stock.values.empty());

  // A clone is stored from its original and restored into the copy.
  const Ref<Stall> copy = Instantiate(restored);
  EXPECT_EQ(PairsOf(copy->Stock), PairsOf(restored->Stock));
  EXPECT_TRUE(copy->Stock.keys.empty() && copy->Stock.values.empty());
}

TEST(SerializableDictionary, UnequalListsLeaveItEmptyAndARepeatedKeyFails) {
  SerializableDictionary<std::string, int> stock;
  stock.Add("pear", 3);
  // The pair added above must be gone after the failure: the dictionary is emptied even though the
  // two lists cannot be matched up.
  stock.keys = {"apple", "fig"};
  stock.values = {1};
  EXPECT_THAT([&] { stock.AfterRestore(); },
              ThrowsMessage<Exception>(testing::StrEq("there are 2 keys and 1 values after deserialization. Make sure "
                                                      "that both key and value types are serializable.")));
  EXPECT_TRUE(stock.empty());

  // Through the loader the same error carries a position; the Stall entry is on the second line of
  // the text, hence fixture:2.
  EXPECT_THAT([] { test::AddObjects("name: Stall\nStall: {Stock: {keys: [pear], values: []}}"); },
              ThrowsMessage<Exception>(HasSubstr("fixture:2: there are 1 keys and 0 values after deserialization.")));

  stock.keys = {"fig", "fig"};
  stock.values = {1, 2};
  EXPECT_THAT([&] { stock.AfterRestore(); },
              ThrowsMessage<Exception>(HasSubstr("An item with the same key has already been added")));
}

}  // namespace
}  // namespace kivo
