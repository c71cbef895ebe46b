/*
 * Moves whole saved worlds between this device and a save server as JSON over HTTP, and fills the
 * testers' save list and info panel. An upload writes the world out first, then packs each active
 * scene file as Base64 under its file name. A download takes the same entries back, checks them,
 * wipes the local state and writes the files. The network work runs in coroutines that share the
 * server address, the title field, the selected id and the loading flag on the helper. Uploads and
 * successful removals end by asking for a fresh list.
 */
#include <nlohmann/json.hpp>

#include "analytics/growtool/facade.h"
#include "core/platform/tools.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/base/encoding.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "host/services/save_list_entry.h"
#include "interactions/motion/wait_for_scene.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_service_manager.h"
#include "online/gifts/gift_shelf_manager.h"
#include "qa/tool/qa_helper.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/save_commit.h"
#include "scenes/files/state_io.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_input_field.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/canvas_layout.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

namespace {

using Json = nlohmann::json;

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
// Settings key under which LoadSaveFromServer stores the id counter once the downloaded files have
// been read.
constexpr const char* kCounterKey = "KivoInstantiatedIDCounter";

/// A file name and nothing more: no folder, no step up.
bool IsPlainFileName(const std::string& name) {
  // The last test refuses a double dot anywhere, not just as a whole name: "Kitchen.dat" passes,
  // while "a/Kitchen.dat" and "Kitchen..dat" do not.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != ".." && name.find("..") == std::string::npos;
}

// Gives the JSON form, so a string comes out in quotes and a number without them.
std::string JsonText(const Json& value) { return value.dump(); }

// Dresses a fresh copy of the button template and hangs it under the parent. The copy itself must
// not be null, but its text may be missing. The returned button can be null too, so callers test
// it before they add a click handler.
Ref<CanvasButton> MakeListButton(const Ref<kivo::QAButton>& made, const std::string& label, Color color,
                                 const Ref<GameObject>& parent) {
  made->GetObject()->SetName(QAHelper::WidgetName(label));
  if (made->Text) made->Text->SetText(label);
  // As tall as its lines.
  if (const Ref<RectTransform> rect = made->GetComponent<RectTransform>()) {
    // A label with two line breaks counts as 3 lines and asks for 0.25 + 0.5 * 3 = 1.75 in height.
    // The larger of this and the template's own height wins, so short labels never shrink the
    // button.
    const float lines = static_cast<float>(std::ranges::count(label, '\n') + 1);
    rect->sizeDelta.y = std::max(rect->sizeDelta.y, 0.25f + 0.5f * lines);
  }
  QAHelper::ColourButton(made->Button, made->Text, color);
  made->GetObject()->SetParent(parent, Keep::LocalPose);
  SetLayerRecursively(made->GetObject(), parent->Layer());
  return made->Button;
}

}  // namespace

// Keeps an id within one segment of the address: a slash in it becomes %2F instead of starting a
// new segment.
std::string QAHelper::SavePathSegment(const std::string& id) { return PercentEncodePathSegment(id); }

std::string QAHelper::BuildVersion() {
  // The result is empty both when the entry is absent and when it holds something other than a
  // string. ViewSaveStateItemInPanel compares this text with the build named in a save.
  const auto* version = KivoGrowTool::Facade::DeviceInfo().Find("BundleVersionCode");
  const auto* text = version ? std::get_if<std::string>(version) : nullptr;
  return text ? *text : "";
}

// Runs on every refresh, because ListRoutine destroys the content's children, these buttons
// included, before it calls here.
void QAHelper::SaveAndLoadSaveStateButtonsAddedToList(const Ref<GameObject>& content) {
  QAText("Save & Load savefiles", content, Color::White());
  if (QAButtonTemplate) {
    const Ref<kivo::QAButton> address = Instantiate(QAButtonTemplate->GetObject())->GetComponent<kivo::QAButton>();
    const Ref<CanvasButton> button = MakeListButton(address, "Save URL: " + ZELL_SAVE_SERVER_ADDRESS, kCyan, content);
    // Replaces the name that MakeListButton derived from the label, so the object's name does not
    // depend on the address shown.
    address->GetObject()->SetName("SaveURL");
    if (button) {
      button->OnClick.Add(this, [this, address] {
        // Every request builds its URL from this shared address, so the switch takes effect with
        // the next request. Any address other than the local one switches to the local one.
        ZELL_SAVE_SERVER_ADDRESS = ZELL_SAVE_SERVER_ADDRESS == LocalAddressURL ? ZellAddressURL : LocalAddressURL;
        if (address && address->Text) address->Text->SetText("Save URL: " + ZELL_SAVE_SERVER_ADDRESS);
      });
    }
  }
  QAButton("Save states", [this] { SaveToServer(); }, content, kCyan);
  QAButton("Refresh list", [this] { LoadListOfSavesFromServer(); }, content, kCyan);
  QAButton("Clear save files", [this] { RemoveAllFromServer(); }, content, kRed);
  // The title field hangs under the list view and not under the content, so it is made once and a
  // refresh leaves it and its typed text alone.
  if (!SaveTitleInputField && QAInputFieldTemplate && SaveListViewTransform) {
    SaveTitleInputField = MakeWidget(QAInputFieldTemplate, SaveListViewTransform)->GetComponent<QAInputField>();
    SaveTitleInputField->GetObject()->SetName("SaveTitle");
    if (SaveTitleInputField->Text) SaveTitleInputField->Text->SetText("Input Save Title");
  }
}

void QAHelper::SaveToServer() { StartRoutine(UploadRoutine()); }

// Saves the world, gathers the scene files into one JSON object and posts it. The order matters:
// the files are read only after SaveWorld, so that they hold the present state.
Routine QAHelper::UploadRoutine() {
  if (!Files::Exists(FilePaths::BasePathForActiveStates())) {
    Log::Info("Active State folder hasn't been created yet since you haven't entered a scene yet");
    co_return;
  }
  ZellSerialization::Instance()->SaveWorld(true);
  // No resume follows this save: the gift room's shelves take back what the save put in their pool.
  GiftShelfManager::ReopenShelvesAfterPauseSave();
  const PlaysetApp* app = PlaysetPlugin::CurrentApp();
  const std::string title =
      SaveTitleInputField && SaveTitleInputField->InputField ? SaveTitleInputField->InputField->text : "";
  // An empty or missing title field gives "Unnamed Save", and without a current app the app title
  // stays empty.
  const SaveListEntry world{.title = title.empty() ? "Unnamed Save" : title,
                            .binaryVersionNumber = ZellSerialization::BINARY_VERSION_NUMBER,
                            .apptitle = app ? app->ShortTitle() : "",
                            .buildversion = Tools::CommitID()};
  // The ordered JSON type keeps insertion order, so the describing fields stay ahead of the files
  // added below.
  nlohmann::ordered_json upload = world.ToUpload<nlohmann::ordered_json>();
  for (const Path& path : FilePaths::GetAllActiveStatePaths()) {
    // Scene files only: the checksums beside them are this device's own and are made afresh where they land.
    if (!Files::Exists(path) || path.extension() != ".dat") continue;
    // The pool may still have this file open, so its stream is closed before the file is read as a
    // whole.
    ZellSerialization::FilePool().Close(path);
    // The key is the bare file name with its ".dat" ending, which is what LoadSaveFromServer looks
    // for. A file that cannot be read adds no entry.
    if (const std::optional<std::string> bytes = Files::Read(path))
      upload[path.filename().string()] = Base64Encode(*bytes);
  }
  const WebRequest request =
      WebRequest::Post(ZELL_SAVE_SERVER_ADDRESS + "/saves", upload.dump(), {{"content-type", "application/json"}});
  // The routine is suspended here until the request is done; its error state and text are read
  // only afterwards.
  co_await request;
  Log::Info("{}", ZELL_SAVE_SERVER_ADDRESS + "/saves");
  if (request.Failed())
    Log::Error("{}", request.Error());
  else
    Log::Info("Successfully saved to server");
  // Reached after a failed upload as well, so the list is asked for either way.
  LoadListOfSavesFromServer();
}

void QAHelper::LoadListOfSavesFromServer() {
  // A request made while a refresh is running is dropped, not queued. Two routines at once would
  // each clear the list and then both append their buttons, showing saves twice.
  if (isLoadingSaves) return;
  StartRoutine(ListRoutine());
}

Routine QAHelper::ListRoutine() {
  isLoadingSaves = true;
  // However the routine ends, a refresh can be asked for again.
  struct Clear {
    Ref<QAHelper> helper;
    // Runs at every co_return, at the normal end, and also if the coroutine is destroyed while it
    // waits for the server.
    ~Clear() {
      if (helper) helper->isLoadingSaves = false;
    }
  } const clear{this};
  if (SaveListScrollViewTransform) {
    // Loops over a copy of the children, so that destroying one cannot disturb the list being
    // walked.
    for (const Ref<GameObject>& child : List(SaveListScrollViewTransform->Children())) Destroy(child);
    // The controls come back before the request is sent, so they are there during the wait and
    // remain if it fails.
    SaveAndLoadSaveStateButtonsAddedToList(SaveListScrollViewTransform);
  }
  const std::string address = ZELL_SAVE_SERVER_ADDRESS + "/saves";
  const WebRequest request = WebRequest::Get(address);
  Log::Info("Loading from {}", address);
  co_await request;
  if (request.Failed()) {
    Log::Error("{}", request.Error());
    co_return;
  }
  Log::Info("Successfully loaded list of save files from server");
  lastList_ = request.Text();
  // With exceptions switched off, unreadable text gives a discarded value. That value is no array,
  // so the test below catches bad JSON and JSON of the wrong shape alike.
  const Json list = Json::parse(request.Text(), nullptr, false);
  if (!list.is_array()) {
    Log::Error("The save server's list is not readable: {}", request.Text().substr(0, 80));
    co_return;
  }
  for (const Json& json : list) {
    SaveListEntry entry;
    if (!entry.FromJson(json)) {
      Log::Warning("A save of the list has no id and is left out");
      continue;
    }
    if (!QAButtonTemplate || !SaveListScrollViewTransform) break;
    const std::string label =
        entry.title + "\nID: " + JsonText(entry.id) + "\nSave version: " + JsonText(entry.binaryVersionNumber);
    const Ref<kivo::QAButton> made = Instantiate(QAButtonTemplate->GetObject())->GetComponent<kivo::QAButton>();
    // The id is captured by value because the entry is gone at the end of this pass, long before a
    // tap.
    if (const Ref<CanvasButton> button = MakeListButton(made, label, kGreen, SaveListScrollViewTransform))
      button->OnClick.Add(this, [this, id = entry.id] { StartRoutine(LoadSaveFromServer(id)); });
  }
  CanvasVerticalLayout::ForceRefreshAll();
}

void QAHelper::LoadSaveId(const std::string& id) { StartRoutine(LoadSaveFromServer(id)); }

// The id is taken by value so that the coroutine owns it across its waits; a reference could
// outlive the caller's string.
Routine QAHelper::LoadSaveFromServer(std::string id) {
  const std::string address = ZELL_SAVE_SERVER_ADDRESS + "/saves/" + SavePathSegment(id);
  const WebRequest request = WebRequest::Get(address);
  Log::Info("{}", address);
  co_await request;
  if (request.Failed()) {
    Log::Error("{}", request.Error());
    co_return;
  }
  Log::Info("Successfully loaded selected save file from server");
  // Everything is read and checked before anything local goes: a bad answer leaves the world as it was.
  const Json save = Json::parse(request.Text(), nullptr, false);
  List<std::pair<std::string, std::string>> files;
  if (save.is_object()) {
    for (const auto& [name, value] : save.items()) {
      // Describing fields such as the title share the object with the files and are passed over
      // silently. A name like "Kitchen.dat.bak" contains ".dat" but does not end with it, so it
      // gets the warning below.
      if (name.find(".dat") == std::string::npos) continue;
      if (!name.ends_with(".dat")) {
        Log::Warning("The saved file '{}' is no scene file and is skipped", name);
        continue;
      }
      if (!IsPlainFileName(name)) {
        Log::Warning("The saved file '{}' is no plain file name and is skipped", name);
        continue;
      }
      // A value that is not a string is treated like a failed decode and skipped with the same
      // warning.
      const std::optional<std::string> bytes =
          value.is_string() ? Base64Decode(value.get<std::string>()) : std::nullopt;
      if (!bytes) {
        Log::Warning("The saved file '{}' is not Base64 and is skipped", name);
        continue;
      }
      files.Add({name, *bytes});
    }
  }
  // One usable file is enough to go on: entries skipped above do not stop the rest from being
  // loaded.
  if (files.empty()) {
    Log::Error("The save '{}' holds no file that can be used; the world stays as it is", id);
    co_return;
  }
  // Must come after the checks and before the writing; later, it would wipe the files just put in
  // place.
  ResetAllSaveFiles();
  const Path folder = FilePaths::BasePathForActiveStates();
  {
    // Lives for this block only, so it is destroyed before the files are read back below.
    const SaveCommit commit;
    for (const auto& [name, bytes] : files) {
      const Path path = folder / name;
      CreateDirectoryIfMissing(path.string());
      if (Files::Exists(path)) StateIO::DeleteStateAtPath(path);
      StateIO::SaveDataToPath(path, bytes);
      Log::Info("Found file dat named: {} and created file to: {}", name, path.string());
    }
  }
  // The files hold ids of things made on another device; new things must not take them.
  for (const auto& [name, bytes] : files) {
    // The file name without its ending is the scene title: "Kitchen.dat" looks up "Kitchen". A
    // file whose title is unknown has been written but is not read back here.
    PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(name.substr(0, name.rfind(".dat")));
    if (!scene) continue;
    try {
      // Called for its effect, as the returned dictionary is not used. The catch keeps one damaged
      // file from stopping the reading of the others.
      scene->GetOrPopulateActiveStateDict();
    } catch (const std::exception& damaged) {
      Log::Warning("The saved file '{}' does not read: {}", name, damaged.what());
    }
  }
  // Has to follow the loop above, so that the stored counter takes in every file that was read.
  Settings::SetInt(kCounterKey, ZellSerialization::InstantiatedUniqueIDcounter);
  Settings::Save();
  co_await WaitForScene(3);
}

// Clears local data only and sends nothing to the server. Avatar and gift data are loaded again
// right after they are destroyed, so their managers do not go on with the old contents.
void QAHelper::ResetAllSaveFiles() {
  PlaysetPlugin::DestroyAvatarData();
  AvatarSerializationManager::GetSharedInstance().Load();
  PlaysetPlugin::DestroyGiftData();
  GiftSerializationManager::LoadSaveData();
  PlaysetPlugin::DestroyWorldData();
  ZellSerialization::ResetData();
  GiftServiceManager::ClearUnlockableGifts();
}

void QAHelper::CreateDirectoryIfMissing(const std::string& filePath) {
  // Takes the path of a file, not of a folder. A bare file name has an empty parent, and then
  // nothing is created.
  const Path folder = Path(filePath).parent_path();
  if (!folder.empty() && !Files::Exists(folder)) Files::MakeFolders(folder);
}

void QAHelper::RemoveFromServer() { StartRoutine(RemoveRoutine()); }

Routine QAHelper::RemoveRoutine() {
  Log::Info("Remove: {}", CurrentSelectedSaveStateId);
  // Uses the id that ViewSaveStateItemInPanel stored when the panel was opened.
  const WebRequest request =
      WebRequest::Get(ZELL_SAVE_SERVER_ADDRESS + "/saves/remove/" + SavePathSegment(CurrentSelectedSaveStateId));
  co_await request;
  if (request.Failed()) {
    Log::Error("{}", request.Error());
    co_return;
  }
  Log::Info("Successfully removed selected save file from server");
  LoadListOfSavesFromServer();
  // Hiding also clears the selected id, so it comes after the request. On failure the panel and
  // its selection stay.
  HideSaveStateInfoPanel();
}

Routine QAHelper::RemoveAllFromServerRoutine() {
  Log::Info("Removing all save files from server");
  const WebRequest request = WebRequest::Get(ZELL_SAVE_SERVER_ADDRESS + "/saves/clear/");
  co_await request;
  if (request.Failed()) {
    Log::Error("{}", request.Error());
    co_return;
  }
  Log::Info("Successfully removed all save files from");
  LoadListOfSavesFromServer();
}

// Builds list rows from raw list text instead of asking the server. It adds to what the content
// already holds, and text that is not a JSON array adds nothing.
void QAHelper::CreateButtons(const std::string& listJson) {
  const Json list = Json::parse(listJson, nullptr, false);
  if (!list.is_array() || !SaveStateListItemTemplate || !SaveListScrollViewTransform) return;
  for (const Json& json : list) {
    if (!json.is_object()) continue;
    SaveListEntry entry;
    entry.FromJson(json);
    const Ref<QAToolSaveStateListItem> item =
        MakeWidget(SaveStateListItemTemplate, SaveListScrollViewTransform)->GetComponent<QAToolSaveStateListItem>();
    // Each row carries its own entry as text, which ViewSaveStateItemInPanel parses again on a
    // tap, so no row depends on the list outliving this call.
    item->json = json.dump();
    if (const Ref<CanvasLabel> text = item->GetObject()->GetComponentInChildren<CanvasLabel>(Inactive::Include))
      text->SetText(entry.title);
    Log::Info("Creating button for ID: {}", JsonText(entry.id));
    if (const Ref<CanvasButton> button = item->GetObject()->GetComponentInChildren<CanvasButton>(Inactive::Include))
      button->OnClick.Add(this, [this, item] { ViewSaveStateItemInPanel(item); });
  }
}

void QAHelper::ViewSaveStateItemInPanel(const Ref<QAToolSaveStateListItem>& item) {
  if (!item) return;
  const Json json = Json::parse(item->json, nullptr, false);
  if (!json.is_object()) return;
  SaveListEntry entry;
  entry.FromJson(json);
  if (SaveStateInfoPanel) SaveStateInfoPanel->GetObject()->SetActive(true);
  CurrentSelectedSaveStateId = entry.id;
  const auto set = [](const Ref<CanvasLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
  };
  set(SaveStateInfoPanel_Title, entry.title);
  // The save's time is in milliseconds while the helper takes seconds: 1500 becomes 1.5.
  const std::tm local = Tools::UnixTimeStampToLocalDateTime(static_cast<double>(entry.ts) / 1000);
  char stamp[48];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S, %e %b", &local);
  std::string when = stamp;
  // %e pads a one-digit day with a blank, giving "14:05:09,  3 Mar". Erasing one blank after the
  // comma leaves "14:05:09, 3 Mar"; a two-digit day has no double blank and is untouched.
  if (const size_t blank = when.find(",  "); blank != std::string::npos) when.erase(blank + 1, 1);
  set(SaveStateInfoPanel_Timestamp, when);
  set(SaveStateInfoPanel_AppTitle, entry.apptitle);
  List<std::string> apps;
  for (const SaveListEntry::App& app : entry.apps) apps.Add(app.title);
  set(SaveStateInfoPanel_AppsInSync, "Apps In-Sync:\n" + Join(apps, ", "));
  const std::string& build = entry.buildversion;
  // Builds match only when their texts are identical; there is no notion of older or newer. A
  // mismatch shows the warning, greys the load button and makes it unresponsive.
  const bool compatible = build == BuildVersion();
  set(SaveStateInfoPanel_Status,
      compatible ? "" : "Warning! NOT compatible. (\"" + build + "\" != \"" + BuildVersion() + "\")");
  if (SaveStateInfoPanel_LoadButton) {
    if (const Ref<CanvasGraphic> image = SaveStateInfoPanel_LoadButton->GetComponent<CanvasGraphic>())
      image->SetColor(compatible ? CompatibleLoadButtonColor : Color::Gray());
    SaveStateInfoPanel_LoadButton->SetInteractable(compatible);
  }
}

void QAHelper::HideSaveStateInfoPanel() {
  if (SaveStateInfoPanel) SaveStateInfoPanel->GetObject()->SetActive(false);
  CurrentSelectedSaveStateId.clear();
}

}  // namespace kivo
