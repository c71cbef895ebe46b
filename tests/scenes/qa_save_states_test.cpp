/*
 * Drives the testers' tool through downloading, uploading, listing and removing saves, with HTTP
 * requests answered inside the process. A test queues answers, calls the tool, steps the scene so
 * that the request can finish, then checks the world's file, the labels or the paths asked for.
 * One fixture holds the queue, the log of paths and the tool. The upload test serves the same
 * address from the local services instead, so that a save makes the whole round trip.
 */
#include <nlohmann/json.hpp>

#include <regex>

#include <gtest/gtest.h>

#include "core/items/item.h"
#include "engine/base/encoding.h"
#include "engine/scene/application.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "engine/web/local_routes.h"
#include "host/services/local_services.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_shelf_manager.h"
#include "qa/tool/qa_helper.h"
#include "qa/tool/qa_tool_entry.h"
#include "save_world.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/state_io.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/canvas_button.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {
namespace {

// The prefix of each address that the tool asks for; the handlers cut it off by its length, so
// they see paths such as /saves/abc.
constexpr const char* kServer = "http://saves.test";

/// The testers' tool before a save server that answers what each test queues, and a world with a file for Place.
class SaveStates : public testing::Test {
 protected:
  // Order matters here: the places and scenes are set up before Place gets its state file, and the
  // route is served before the tool is given its address.
  void SetUp() override {
    test::RegisterTwoPlaces();
    test::AddResource("Data/PrefabPathLookup", "{PrefabPathLookup: {}}");
    for (const char* title : {"Place", "Other", "SideWalk", "CacheScene"}) test::ShipScene(title, {});
    // Record 1 of Place holds 2.5 here and -4 in the downloaded file of a later test, so the two
    // files differ and a replacement can be told from no change.
    local = test::SceneFile("Place", {test::FixedRecord("Place", 1, 2.5f)}, 1);
    StateIO::SaveActiveState("Place", local);
    // Answers go out first in, first out, each with status 200. Once the queue is empty, each
    // request gets a 404, and its path is logged either way.
    LocalRoutes::Serve(kServer, [this](const HttpRequest& request) {
      asked.Add(request.Url.substr(std::string_view(kServer).size()));
      if (answers.empty()) return HttpResponse{404, "{}"};
      HttpResponse answer{200, answers.front()};
      answers.erase(answers.begin());
      return answer;
    });
    tool = test::AddObjects("{name: Tool, QAHelper: {}}")->GetComponent<QAHelper>();
    tool->ZELL_SAVE_SERVER_ADDRESS = kServer;
  }
  // The route's handler holds a pointer to this fixture, so it has to be gone before the fixture
  // is destroyed.
  void TearDown() override { LocalRoutes::Remove(kServer); }

  // A file that cannot be read counts as empty text, so a comparison with it fails instead of
  // throwing.
  static std::string PlaceFile() { return Files::Read(FilePaths::ActiveStatePathForScene("Place")).value_or(""); }

  // The bytes of Place's file as SetUp wrote them, which a refused download must leave in place.
  std::string local;
  // Bodies still to be sent, the next one at the front. Queue them in the order in which the tool
  // will make its requests.
  List<std::string> answers;
  // Paths in the order received, without the server's prefix and still percent-encoded.
  List<std::string> asked;
  Ref<QAHelper> tool;
};

TEST_F(SaveStates, ADownloadWithNoUsableFileLeavesTheWorldAsItWas) {
  test::ExpectLog("holds no file that can be used");
  for (const std::string answer : {"not json at all", R"({"Place.dat": "*** not base64 ***"})",
                                   R"({"title": "no files"})", R"({"../Place.dat": "AAAA", "a/Place.dat": "AAAA"})"}) {
    answers.Add(answer);
    tool->LoadSaveId("abc");
    test::Step(5);
    EXPECT_EQ(PlaceFile(), local) << answer;
  }
  // Shows that each round really reached the server; otherwise the unchanged file would prove
  // nothing.
  EXPECT_EQ(asked.Count(), 4);
}

TEST_F(SaveStates, ADownloadedWorldReplacesTheLocalOneAndItsIdsAreNeverHandedOutAgain) {
  // Made on another device: a thing that it spawned, numbered 57, beside a fixed one.
  const std::string theirs = test::SceneFile(
      "Place", {test::FixedRecord("Place", 1, -4), test::FixedRecord(ZellSerialization::INSTANTIATED, 57, 3)}, 1);
  // One good file sits beside one that does not decode and a key that names no file. Neither stops
  // Place from being replaced.
  answers.Add(nlohmann::json{{"Place.dat", Base64Encode(theirs)}, {"Other.dat", "bad!"}, {"title", "x"}}.dump());
  tool->LoadSaveId("abc");
  test::StepSeconds(4);
  EXPECT_EQ(PlaceFile(), theirs);
  // The counter must reach the highest id in the download, 57, and be stored as well, or a thing
  // spawned later could get the id of one already in the world. The stored value is read before a
  // new id is taken, as taking one may move it.
  EXPECT_GE(ZellSerialization::InstantiatedUniqueIDcounter, 57);
  EXPECT_EQ(Settings::GetInt("KivoInstantiatedIDCounter"), 57);
  EXPECT_GT(ZellSerialization::GetNewInstantiatedID(), 57);
}

// Unencoded, the id "clear/" would give /saves/clear/, the very path that other tests here send to
// the local services as a command. With the slash as %2F, the id stays a single segment.
TEST_F(SaveStates, ASaveIdIsOneSegmentOfThePathInADownloadAndARemoval) {
  // The server knows neither.
  test::ExpectLog("404");
  tool->LoadSaveId("clear/");
  test::Step(5);
  // The removal takes its id from this field, which viewing an entry in the info panel normally
  // fills; here it is set by hand.
  tool->CurrentSelectedSaveStateId = "remove/X";
  tool->RemoveFromServer();
  test::Step(5);
  ASSERT_EQ(asked.Count(), 2);
  EXPECT_EQ(asked[0], "/saves/clear%2F");
  EXPECT_EQ(asked[1], "/saves/remove/remove%2FX");
}

TEST_F(SaveStates, AnUnreadableListIsAnErrorAndBlocksNoLaterRefresh) {
  test::ExpectLog("The save server's list is not readable");
  answers.Add("<html>busy</html>");
  tool->LoadListOfSavesFromServer();
  // Called while the first request is still under way, this sends nothing, so one path is logged
  // after both calls.
  tool->LoadListOfSavesFromServer();
  test::Step(5);
  EXPECT_FALSE(tool->isLoadingSaves);
  EXPECT_EQ(asked.Count(), 1) << "a second refresh waits for the first";
  // Queued only now, because the first answer had to be the unreadable one. The entry without an
  // id is logged and the refresh still ends, with the loading flag down again.
  answers.Add(R"([{"title": "no id"}, {"id": "a1", "title": "Tidy kitchen", "binaryVersionNumber": 21}])");
  test::ExpectLog("has no id");
  tool->LoadListOfSavesFromServer();
  test::Step(5);
  EXPECT_EQ(asked.Count(), 2);
  EXPECT_FALSE(tool->isLoadingSaves);
}

TEST_F(SaveStates, AWorldUploadedByThisBuildCanBeLoadedFromTheInfoPanel) {
  // The local services' save server, and the growth tool that tells the device's facts.
  Application::SetPlaying(true);
  std::string upload;
  // Serving the same address again puts this handler in place of the fixture's, so the queued
  // answers and the log of paths play no part in this test.
  LocalRoutes::Serve(kServer, [&upload](const HttpRequest& request) {
    // Only a request with a body is kept, so a later GET cannot wipe the captured upload.
    if (request.Body) upload = *request.Body;
    // The method is inferred from the body: with one it is passed on as POST, without one as GET.
    return LocalServices::Answer("saves", request.Body ? "POST" : "GET",
                                 request.Url.substr(std::string_view(kServer).size()), {}, request.Body.value_or(""));
  });
  const Ref<GameObject> panel = test::AddObjects(R"(
    name: Info
    RectTransform: {}
    children:
      - {name: Status, CanvasLabel: {}}
      - {name: Load, RectTransform: {}, CanvasGraphic: {}, CanvasButton: {}}
  )");
  tool->SaveStateInfoPanel = panel->GetComponent<RectTransform>();
  tool->SaveStateInfoPanel_Status = panel->Find("Status")->GetComponent<CanvasLabel>();
  tool->SaveStateInfoPanel_LoadButton = panel->Find("Load")->GetComponent<CanvasButton>();
  // Red is given to the tool and not to the button, so finding it on the button's graphic below
  // shows that the tool coloured it.
  tool->CompatibleLoadButtonColor = Color::Red();
  tool->SaveToServer();
  test::StepSeconds(1);
  const nlohmann::json list = nlohmann::json::parse(LocalServices::Answer("saves", "GET", "/saves", {}, "").Body);
  ASSERT_EQ(list.size(), 1u);
  // The number is sent as versionNumber and listed as buildversion; the panel compares the listed
  // one with this build's.
  EXPECT_EQ(list[0]["buildversion"], "77") << "the product's stamped number";
  // The upload's keys in their order, then each scene's file.
  EXPECT_TRUE(std::regex_match(upload, std::regex(R"(\{"apptitle":"[^"]*","partOfTestSuite":false,)"
                                                  R"("binaryVersionNumber":[0-9]+,"versionNumber":"77",)"
                                                  R"("title":"Unnamed Save"(,"\w+\.dat":"[\w+/=]*")+\})")))
      << upload;

  const Ref<QAToolSaveStateListItem> item =
      test::AddObjects("{name: Item, QAToolSaveStateListItem: {}}")->GetComponent<QAToolSaveStateListItem>();
  // An item carries its entry as JSON text, which the panel parses when the item is viewed; no
  // request is needed.
  item->json = list[0].dump();
  tool->ViewSaveStateItemInPanel(item);
  EXPECT_EQ(tool->SaveStateInfoPanel_Status->Text(), "");
  EXPECT_TRUE(tool->SaveStateInfoPanel_LoadButton->interactable);
  EXPECT_EQ(panel->Find("Load")->GetComponent<CanvasGraphic>()->color, Color::Red());

  // One from another build says so, and cannot be loaded.
  item->json = nlohmann::json{{"id", "b2"}, {"buildversion", "76"}}.dump();
  // The warning quotes the entry's build first and this build second. The button was enabled by
  // the item viewed before, so the tool has to switch it off again.
  tool->ViewSaveStateItemInPanel(item);
  EXPECT_EQ(tool->SaveStateInfoPanel_Status->Text(), R"(Warning! NOT compatible. ("76" != "77"))");
  EXPECT_FALSE(tool->SaveStateInfoPanel_LoadButton->interactable);
  // Sent straight to the local services, past the route, so that the upload does not linger for
  // tests that count the saves listed.
  LocalServices::Answer("saves", "GET", "/saves/clear/", {}, "");
}

// Feeds the same JSON to both readers, the refresh from the server and CreateButtons, as they
// differ in which entries they accept: the refresh needs an id in text, CreateButtons just an
// object.
TEST_F(SaveStates, TheListAndTheInfoPanelReadEachKeyOfAnEntry) {
  const Ref<GameObject> page = test::AddObjects(R"(
    name: Page
    RectTransform: {}
    children:
      - name: Button
        RectTransform: {}
        CanvasGraphic: {}
        CanvasButton: {}
        QAButton: {Button: ., Text: ./Label}
        children: [{name: Label, CanvasLabel: {}}]
      - name: Item
        RectTransform: {}
        QAToolSaveStateListItem: {}
        children: [{name: Label, CanvasLabel: {}}, {name: Open, RectTransform: {}, CanvasGraphic: {}, CanvasButton: {}}]
      - {name: List, RectTransform: {}}
      - name: Info
        RectTransform: {}
        children:
          - {name: Title, CanvasLabel: {}}
          - {name: Time, CanvasLabel: {}}
          - {name: App, CanvasLabel: {}}
          - {name: Apps, CanvasLabel: {}}
          - {name: Status, CanvasLabel: {}}
  )");
  // Both templates are live objects on the page. The tool makes its entries from them under List,
  // which starts out with no children.
  tool->QAButtonTemplate = page->Find("Button")->GetComponent<QAButton>();
  tool->SaveStateListItemTemplate = page->Find("Item")->GetComponent<QAToolSaveStateListItem>();
  tool->SaveListScrollViewTransform = page->Find("List");
  const Ref<GameObject> info = page->Find("Info");
  tool->SaveStateInfoPanel = info->GetComponent<RectTransform>();
  const auto label = [&](const char* name) { return info->Find(name)->GetComponent<CanvasLabel>(); };
  tool->SaveStateInfoPanel_Title = label("Title");
  tool->SaveStateInfoPanel_Timestamp = label("Time");
  tool->SaveStateInfoPanel_AppTitle = label("App");
  tool->SaveStateInfoPanel_AppsInSync = label("Apps");
  tool->SaveStateInfoPanel_Status = label("Status");

  // What the list shows of each entry that names a save; one with no id in text names none.
  const std::string list =
      R"([{"id": "a1", "title": "Tidy kitchen", "binaryVersionNumber": 21, "ts": 1767182400000,)"
      R"( "apptitle": "Dollhouse", "apps": [{"title": "Dollhouse"}, {"title": "Street"}], "buildversion": "77"},)"
      R"( {"id": "b2", "binaryVersionNumber": 20}, {"id": 7, "title": "numbered"}, "not an entry"])";
  answers.Add(list);
  test::ExpectLog("has no id");
  tool->LoadListOfSavesFromServer();
  test::Step(5);
  // Only children whose text has an ID line are gathered, so any other button under the list does
  // not count.
  List<std::string> labels;
  for (const Ref<GameObject>& child : tool->SaveListScrollViewTransform->Children()) {
    const Ref<QAButton> button = child->GetComponent<QAButton>();
    if (button && button->Text && button->Text->Text().find("\nID: ") != std::string::npos)
      labels.Add(button->Text->Text());
  }
  // Two of the four entries remain: the id 7 is a number and the last entry is no object. The id
  // is shown with its JSON quotes, and a missing title leaves the first line empty.
  EXPECT_EQ(labels,
            (List<std::string>{"Tidy kitchen\nID: \"a1\"\nSave version: 21", "\nID: \"b2\"\nSave version: 20"}));

  // The items of the info panel, one for each object, each showing its title.
  for (const Ref<GameObject>& child : List(tool->SaveListScrollViewTransform->Children())) Destroy(child);
  // A step lets the destroyed children go before new ones are made; otherwise they could be
  // counted among the items below. The loop above walks a copy of the children, so destroying them
  // cannot disturb it.
  test::Step(1);
  tool->CreateButtons(list);
  const List<Ref<GameObject>> items = tool->SaveListScrollViewTransform->Children();
  // Three and not two, because the entry with the numeric id gets an item here; only the bare
  // string is passed over.
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items[0]->GetComponentInChildren<CanvasLabel>()->Text(), "Tidy kitchen");
  EXPECT_EQ(items[2]->GetComponentInChildren<CanvasLabel>()->Text(), "numbered");

  // Views an item, then returns the selected id, title, app, apps in sync and status, in that
  // order. The time is compared apart from these.
  const auto view = [&](const Ref<GameObject>& item) {
    tool->ViewSaveStateItemInPanel(item->GetComponent<QAToolSaveStateListItem>());
    return List<std::string>{tool->CurrentSelectedSaveStateId, label("Title")->Text(), label("App")->Text(),
                             label("Apps")->Text(), label("Status")->Text()};
  };
  EXPECT_EQ(view(items[0]),
            (List<std::string>{"a1", "Tidy kitchen", "Dollhouse", "Apps In-Sync:\nDollhouse, Street", ""}));
  // The time is not checked as text, only for being different: the first entry has a ts, while the
  // second and third have none and must read alike.
  const std::string stamped = label("Time")->Text();
  EXPECT_EQ(view(items[1]),
            (List<std::string>{"b2", "", "", "Apps In-Sync:\n", R"(Warning! NOT compatible. ("" != "77"))"}));
  const std::string unstamped = label("Time")->Text();
  EXPECT_NE(stamped, unstamped);
  // The b2 selected just before must not survive, or a removal after this view would go to the
  // wrong save.
  EXPECT_EQ(view(items[2])[0], "") << "an id that is no text selects nothing";
  EXPECT_EQ(label("Time")->Text(), unstamped);

  // A key of another type reads as absent, and stops neither the list nor the panel.
  for (const Ref<GameObject>& child : List(tool->SaveListScrollViewTransform->Children())) Destroy(child);
  test::Step(1);
  // The wrong types go both ways: numbers where text belongs and text where numbers do. The
  // version "21" reads as 0 and the build 77 as empty, so the entry does not count as compatible
  // although the digits match.
  const std::string mistyped =
      R"([{"id": "c3", "title": 5, "binaryVersionNumber": "21", "ts": "now",)"
      R"( "apps": [{"title": 3}, "x", {"title": "Street"}], "buildversion": 77}, {"id": "d4"}])";
  answers.Add(mistyped);
  tool->LoadListOfSavesFromServer();
  test::Step(5);
  labels.clear();
  for (const Ref<GameObject>& child : tool->SaveListScrollViewTransform->Children())
    if (const Ref<QAButton> button = child->GetComponent<QAButton>();
        button && button->Text->Text().find("\nID: ") != std::string::npos)
      labels.Add(button->Text->Text());
  EXPECT_EQ(labels, (List<std::string>{"\nID: \"c3\"\nSave version: 0", "\nID: \"d4\"\nSave version: 0"}));
  for (const Ref<GameObject>& child : List(tool->SaveListScrollViewTransform->Children())) Destroy(child);
  test::Step(1);
  tool->CreateButtons(mistyped);
  const Ref<GameObject> first = tool->SaveListScrollViewTransform->Children()[0];
  // Each entry of apps keeps its place even when it has no usable title: empty, empty and Street
  // join as ", , Street".
  EXPECT_EQ(view(first),
            (List<std::string>{"c3", "", "", "Apps In-Sync:\n, , Street", R"(Warning! NOT compatible. ("" != "77"))"}));
  EXPECT_EQ(label("Time")->Text(), unstamped);
  LocalServices::Answer("saves", "GET", "/saves/clear/", {}, "");
}

TEST_F(SaveStates, TheUploadPutsBackWhatItsSaveTookOffTheGiftShelves) {
  // The gift manager's state is static and outlasts a test, so it is dropped here and again at the
  // end.
  GiftSerializationManager::Unload();
  const Ref<GameObject> room = test::AddObjects(
      "{name: Room, GiftShelfManager: {shelfPrefab: ./Model, poolParent: ./Pool}, children: ["
      "{name: Model, BoxCollider: {Size: [8, 0.2]}, GiftShelfBehaviour: {MySaveState: {ignoreSerialize: true},"
      " objectParent: .}}, {name: Pool, ComponentContainer: {}}]}");
  test::Step(3);
  const Ref<GiftShelfBehaviour> shelf = room->GetComponent<GiftShelfManager>()->shelves[1];
  const Ref<GameObject> cup = test::AddObjects("{name: Cup, from: items/base/item, art: food/apple}");
  // Gives the cup an id of its own, 9 in Place, under which the shelf's save can list it.
  cup->GetComponent<Item>()->MySaveState.MyID = IDcomponent("Place", 9);
  cup->SetParent(shelf->GetObject());
  // The world's save before the upload, a pause save, puts the cup away in the pool (no place is open here to raise
  // it), and no resume follows the upload: the upload itself puts the cup back.
  ZellSerialization::GoingToSaveWorld(true);
  // Both checks make sure that the cup really left the shelf; had it stayed, the final check would
  // pass without the upload doing anything.
  ASSERT_EQ(shelf->currentSaveData->Items.Count(), 1);
  ASSERT_NE(cup->Parent(), shelf->GetObject());
  // The first answer goes to the upload and the second, an empty list, to the request after it.
  // Without the second, that request would get a 404.
  answers.Add(R"({"id": "a1"})");
  answers.Add("[]");
  tool->SaveToServer();
  test::StepSeconds(1);
  EXPECT_EQ(cup->Parent(), shelf->GetObject());
  EXPECT_TRUE(cup->ActiveInHierarchy());
  GiftSerializationManager::Unload();
}

}  // namespace
}  // namespace kivo
