/*
 * Checks two small text helpers: one prints a dictionary of records as lines, the other reads a
 * typed value out of a JSON object and throws when its key is absent.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/util/dictionary_extensions.h"
#include "core/util/json_token_extensions.h"
#include "scenes/records/state_dict.h"

namespace kivo {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(DictionaryExtensions, DebugPrintGivesEachKeyAndItsRecordsNumberInOrder) {
  StateDict records;
  // Home comes before Attic, so sorted output would fail, and 4000000000 is above the largest
  // signed 32-bit number, so a signed conversion would show.
  for (const auto& [scene, number] : List<std::pair<std::string, uint32_t>>{{"Home", 4000000000}, {"Attic", 2}}) {
    const RecordPtr record = std::make_shared<SerializableInternalCC>();
    record->serializableSaveState.IDComponent = IDcomponent(scene, number);
    records.Add(IDcomponent(scene, number + 1), record);
  }
  EXPECT_EQ(DictionaryExtensions::DebugPrint(records), "Home4000000001: 4000000000\nAttic3: 2\n");
  EXPECT_EQ(DictionaryExtensions::DebugPrint(StateDict()), "");
}

TEST(JsonTokenExtensions, RequiredValueConvertsWhatIsThereAndNamesTheKeyAndTheTokenOtherwise) {
  // The ordered type keeps keys as written; plain nlohmann::json would sort them and change the
  // token quoted in the error below.
  const auto token = nlohmann::ordered_json::parse(R"({"on": true, "rate": 2.5, "count": 3, "name": "Ivy"})");
  EXPECT_TRUE(JsonTokenExtensions::RequiredValue<bool>(token, "on"));
  EXPECT_EQ(JsonTokenExtensions::RequiredValue<double>(token, "rate"), 2.5);
  EXPECT_EQ(JsonTokenExtensions::RequiredValue<int>(token, "count"), 3);
  EXPECT_EQ(JsonTokenExtensions::RequiredValue<std::string>(token, "name"), "Ivy");
  EXPECT_THAT(
      [&] { JsonTokenExtensions::RequiredValue<int>(token, "age"); },
      ThrowsMessage<Exception>(StrEq(R"(Missing key age in token {"on":true,"rate":2.5,"count":3,"name":"Ivy"})")));
}

}  // namespace
}  // namespace kivo
