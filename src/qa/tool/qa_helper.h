/*
 * Declares one scene component that keeps cursors into two catalogues of templates, one of items
 * and one of people, and acts on what the cursors point at: it spawns, stacks, combines and wears
 * copies. The catalogues are filled by the first method that finds them empty. Item list, cursor
 * and filter are shared state, so dressing or stacking also moves the place from which browsing
 * goes on. Work that has to wait is declared as a Routine, and the repeating jobs are held in
 * private handles so that they can be stopped.
 */
#pragma once

#include <functional>
#include <string>

#include "characters/spots/hair_manager.h"
#include "core/combining/combination_table.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/web/web_request.h"
#include "qa/tool/qa_tool_entry.h"

namespace kivo {

class CanvasButton;
class CanvasDropdown;
class CanvasInputField;
class CanvasLabel;
class CanvasScrollBar;
class Character;
class Item;
class RectTransform;

/// The testers' tool: an overlay above every scene, made once and kept across scene loads, whose pages offer actions
/// on the running world, the catalogue of things and people, dressing, settings, the A/B version and the saved worlds
/// of the testers' save server.
class QAHelper : public Behaviour {
 public:
  /// The item filter of the catalogue.
  enum class ItemType {
    // The order is part of the contract: a value is also the index of its label in kFilterNames.
    // None lets through everything except items that start wrapped, which IsItemOfType turns down
    // under each filter.
    None,
    Cookable,
    Hats,
    Edible,
    Clothing,
    Pet,
    Tappable,
    // Tests the hair dye component of the item, not whether the item itself can change colour.
    Colourable,
    Liquidable,
    Wrappable,
    Mask,
    // The sound filters compare the item's AudioType. This one stands for AudioTypeEnum::Hard; the
    // names differ.
    HeavySound,
    LightSound,
    SoftSound,
    NoSound,
    WetSound,
    Saddle,
    GlassLikeSound,
  };
  // The number of values above, None included, by which ToggleFilter wraps: after GlassLikeSound,
  // 17, comes (17 + 1) % 18 = 0, None. A new filter needs this count raised, a label at the same
  // place in kFilterNames and a case in IsItemOfType, which otherwise answers false.
  static constexpr int kFilterCount = 18;

  // Set in the template.
  Ref<CanvasLabel> RotateLocaleButtonText;
  Ref<CanvasScrollBar> TimeScroll;
  Ref<CanvasScrollBar> ScaleScroll;
  // Markers whose local positions bound the random spawn points: x lies between left and right, y
  // between bottom and top. If one is unset, GetRandomPositionOnScreen gives the zero vector.
  Ref<GameObject> LeftPosition, RightPosition, BottomPosition, TopPosition;
  // Templates, not objects of the running scene. An empty list means "not loaded yet", so a load
  // that found nothing is tried again at the next use.
  List<Ref<Item>> itemList;
  List<Ref<Character>> characterList;
  // May be null or empty; SpawnCombinable then clears the previous show and spawns nothing new.
  List<CombineMap>* combinationList = nullptr;
  // The filter for browsing and for SpawnNextObjectsInRow. The dressing methods pass a filter of
  // their own and leave this one alone.
  ItemType currentItemType = ItemType::None;
  int currentCharacter = 0;
  // Zero-based index into itemList, wrapped at both ends. Browsing, stacking and the methods that
  // dress everybody all move it.
  int currentItem = 0;
  int currentCombination = 0;
  // Index into availableLocales; it must stay within 0 to 20 for the 21 entries, because Locale()
  // uses it without a check.
  int currentLocaleIndex = 0;
  List<std::string> availableLocales = {"EN",   "arAE", "daDK", "deDE", "esES", "fiFI", "frFR",
                                        "idID", "itIT", "jaJP", "koKO", "nlNL", "noNO", "ptBR",
                                        "ptPT", "ruRU", "seSV", "thTH", "trTR", "zhCN", "zhTW"};
  Ref<RectTransform> SaveStateInfoPanel;
  Ref<CanvasLabel> SaveStateInfoPanel_Title, SaveStateInfoPanel_Timestamp, SaveStateInfoPanel_AppTitle,
      SaveStateInfoPanel_AppsInSync, SaveStateInfoPanel_Status;
  std::string CurrentSelectedSaveStateId;
  Ref<CanvasButton> SaveStateInfoPanel_LoadButton;
  Color CompatibleLoadButtonColor;
  std::string ZELL_SAVE_SERVER_ADDRESS;
  std::string LocalAddressURL;
  std::string ZellAddressURL;
  Ref<QAToolSaveStateListItem> SaveStateListItemTemplate;
  Ref<CanvasInputField> FarFieldInputField;
  // The kivo:: is needed here: the class has a method of the same name, which hides the type
  // inside the class.
  Ref<kivo::QAText> QATextTemplate;
  Ref<kivo::QAButton> QAButtonTemplate;
  Ref<QACounter> QACounterTemplate;
  Ref<CanvasDropdown> QADropdownTemplate;
  Ref<QAInputField> QAInputFieldTemplate;
  Ref<GameObject> SaveListScrollViewTransform;
  Ref<GameObject> SaveListViewTransform;
  Ref<GameObject> TuftPuzzleItemsLoaderTemplate;

  static inline Ref<QAHelper> Instance;

  float TimeScale = 0;
  float scaleModifier = 0;
  float originalScale = 1;
  Vector3 targetScale;
  // Zero until ToggleFilter sets it to kFilterCount; it is a divisor there, so it has to be set
  // before the modulo.
  int filterSize = 0;
  // True while customization_ is repeating. The two change together in
  // RepeatRandomCharacterCustomization.
  bool OnGoingAutoCustomization = false;
  // One position for each hair style. Only that of currentHairstyle moves, and it returns to 0
  // when its style is used up.
  int currentCrazy = 0, currentShort = 0, currentLong = 0;
  HairManager::Style currentHairstyle = HairManager::Style::Short;
  // The latest copies put on somebody. Dressing a whole scene overwrites them for each character,
  // so the routines get their item as an argument and do not read these.
  Ref<Item> mask, hat;
  // Distance along x between people spawned in a row: the third one, index 2, stands 2 * 2.5 = 5
  // units from the first.
  float DistanceBetweenCharacters = 2.5f;
  // The last item GetNextStackable accepted, given again when a whole round of the list finds
  // nothing narrower.
  Ref<Item> lastLegitimateItem;
  // Width of the narrowest box accepted in the current stack. StackObjects resets it to infinity
  // and CompareWidth lowers it.
  float maxWidth = 0;
  Vector3 lastPos;
  Ref<Item> currentStackingItem, nextStackingItem;
  // What the last SpawnCombinable left in the scene, kept so that the next call can throw it away.
  // comboItem1 is the gate: when it is gone, the other three are not looked at.
  Ref<GameObject> comboItem1, comboItem2, comboItem4, combinationTarget;
  Ref<GameObject> ObjectDebugWindow;
  bool isLoadingSaves = false;
  Ref<QAInputField> SaveTitleInputField;
  Ref<CanvasLabel> ZellServerAccountText;
  Ref<GameObject> ZellServerAccountInfoPanel;
  Ref<GameObject> kivoServerModeButton;

  // The widget factories and the pages that the tool fills itself.

  Ref<kivo::QAText> QAText(const std::string& text, const Ref<GameObject>& parent, std::optional<Color> color = {});
  Ref<kivo::QAButton> QAButton(const std::string& label, std::function<void()> action, const Ref<GameObject>& parent,
                               std::optional<Color> color = {});
  // With a lambda for update, the type of step picks the overload, since the lambda fits both
  // function types: 1 gives the int counter and 0.5f the float one. A plain 0.5 is a double,
  // converts equally well to both and does not compile.
  Ref<QACounter> MakeCounter(std::function<void(int)> update, std::function<std::string()> label, int step,
                             const Ref<GameObject>& parent);
  Ref<QACounter> MakeCounter(std::function<void(float)> update, std::function<std::string()> label, float step,
                             const Ref<GameObject>& parent);
  void PopulateInGameDebugButtons(const Ref<GameObject>& content);
  void AddObjectDebugWindowToList(const Ref<GameObject>& content);
  void ToggleObjectDebugWindow();
  void AddABTestingMenu(const Ref<GameObject>& content);
  void PopulateSettingsDebugScrollView(const Ref<GameObject>& content);
  void UpdateSettingsDebugScrollView();
  void SaveAndLoadSaveStateButtonsAddedToList(const Ref<GameObject>& content);

  // Operations that do nothing; the template may call them.
  void UpdateTexts() {}
  void AddGoToCharacterCreatorButton() {}
  void CloseQATool() {}
  void FakePauseSaveQuit() {}
  void ToggleSun() {}
  void AutoThrashItems() {}
  void SendScreenshot() {}
  void DestroyClothingsOnAllCharacters() {}
  void AddDiseaseStateButtons(const Ref<GameObject>&) {}
  void AddBaldButton(const Ref<GameObject>&) {}
  void AddFaceStateButtons(const Ref<GameObject>&) {}
  void PopulateMapDebugToolsScrollView(const Ref<GameObject>&) {}
  void AddUseLocalDatesForGiftsButton(const Ref<GameObject>&) {}
  void AddResetMenu(const Ref<GameObject>&) {}
  void PopulateGoToSceneLocationScrollView(const Ref<GameObject>&) {}

  // The world, its scenes and its surroundings.

  static List<Ref<Character>> GetAllCharactersInScene(bool includeSidewalkers);
  static List<Ref<Item>> GetAllItemsInScene(bool draggableOnly);
  void TriggerTappables();
  void TriggerAllTappable();
  void ToggleAllLiquidSources();
  void ToggleAllSceneLamps();
  void ToggleAllCashRegisters();
  void ToggleAllCropGrowers();
  void ToggleAllDiscSpots();
  void ToggleAllDishWashers();
  void ToggleAllWashingMachines();
  void ToggleAllEffectObjects();
  void ToggleAllSceneObjects();
  void ToggleAllSewingMachines();
  void ToggleAllVendingMachineItems();
  void ChangeTime();
  void SetScale();
  void ScaleAllCharacters();
  void ScaleAllItems();
  void UpdateFarPlane();
  void ResetScene();
  void SimulateLowMemoryWarning();
  void LoadTuftPuzzleItems();
  void DebugGoToScene(const std::string& sceneTitle);
  void UpdateMap();
  void UpdateKivoServerModeButton();
  void ToggleKivoServerMode();
  void SetServerModeToStaging();
  void SetServerModeToProduction();
  void ShowZellServerAccountInfoPanel();
  void HideZellServerAccountInfoPanel();
  void RotateLocale();
  const std::string& Locale() const { return availableLocales[currentLocaleIndex]; }
  void SetRotateLocaleButtonLocale(const std::string& locale);

  // The catalogue, spawning, stacking and combining.

  List<Ref<Item>> GetAllItems();
  List<Ref<Character>> GetAllCharacters();
  static bool IsItemOfType(const Item& item, ItemType filter);
  void GoToNextItem();
  void GoToPreviousItem();
  void ShowNextItem() { ToggleItemListUntilValid(currentItemType, true); }
  void ShowPreviousItem() { ToggleItemListUntilValid(currentItemType, false); }
  void ToggleItemListUntilValid(ItemType filter, bool next);
  void ToggleFilter();
  void ShowNextCharacter();
  Ref<Item> GetRandomItem(ItemType filter);
  Vector3 GetSpawnPosition();
  Vector3 GetRandomPositionOnScreen();
  Vector3 GetCameraCenterPosition();
  void SpawnObject();
  void SpawnObjectsInRow(int amount);
  void SpawnNextObjectsInRow(int amount);
  void SpawnCharacter();
  void SpawnCharacterInRow();
  void FillSceneWithRandomItems();
  void StopFillSceneWithRandomItem();
  void SpawnRandomItemAtRandomPosition();
  void GatherAllCharactersInSceneToPosition();
  void GatherAllItemInSceneToPosition();
  void PutAllItemsOnOneCharacter();
  void StackObjects(int stackTimes);
  Ref<Item> GetNextStackable();
  bool CompareWidth(float width);
  // Taken by value, as in the other routines: the body goes on after the caller has returned, when
  // a reference to the caller's local would dangle.
  Routine StackThis(Ref<Item> item);
  void SpawnCombinable();
  Routine CombineThis(Ref<Item> item);
  // Static because it needs nothing from the tool; CombineThis only waits for it.
  static Routine StaticCombineThis(Ref<Item> item);
  Routine TakeSnapshot(int width, int height);
  /// The name of the current filter, and of the item under the cursor, for the catalogue's labels.
  std::string CatalogueText();

  // Dressing and hair.

  void PutClothesOnCharacters();
  void PutHatOnCharacters();
  void PutMasksOnCharacters();
  void PutClothingOnCharacter(const Ref<Item>& item, const Ref<Character>& character);
  void PutHatOnCharacter(const Ref<Item>& item, const Ref<Character>& character);
  void PutMaskOnCharacter(const Ref<Item>& item, const Ref<Character>& character);
  Routine HatThis(Ref<Item> item);
  Routine MaskThis(Ref<Item> item);
  Routine DressThis(Ref<Item> item);
  static void DestroyAllChildrenIn(const Ref<GameObject>& transform);
  static Vector3 GetHatSpot(const Character& character);
  static Vector3 GetMaskSpot(const Character& character);
  static Vector3 GetClotheSpot(const Character& character);
  void ChangeHairOnAllCharacters();
  void ChangeRandomHairStyle(const Ref<Character>& character);
  void ChangeRandomHaircolour(const Ref<Character>& character);
  void RandomiseCharactersOnScene();
  void RandomiseCharactersOnSceneExceptMask();
  void RepeatRandomCharacterCustomization();

  // The testers' save server.

  void SaveToServer();
  void LoadListOfSavesFromServer();
  void LoadSaveId(const std::string& id);
  Routine LoadSaveFromServer(std::string id);
  void RemoveFromServer();
  void RemoveAllFromServer() {}
  Routine RemoveAllFromServerRoutine();
  static void ResetAllSaveFiles();
  static void CreateDirectoryIfMissing(const std::string& filePath);
  void CreateButtons(const std::string& listJson);
  void ViewSaveStateItemInPanel(const Ref<QAToolSaveStateListItem>& item);
  void HideSaveStateInfoPanel();
  static std::string BuildVersion();
  /// A name for a widget made in code, from its label's first line: "Save states" is "SaveStates".
  static std::string WidgetName(const std::string& label);
  /// Colours a button's picture, and its label ink or white to stand out on it.
  static void ColourButton(const Ref<CanvasButton>& button, const Ref<CanvasLabel>& label, Color color);
  /// The save id as one segment of a request's path.
  static std::string SavePathSegment(const std::string& id);

  // What the template's buttons call without arguments.
  void SpawnThreeInRow() { SpawnObjectsInRow(3); }
  void SpawnNextThreeInRow() { SpawnNextObjectsInRow(3); }
  void StackFive() { StackObjects(5); }
  void TakeScreenSnapshot();
  void AddInGameDebugPage(const Ref<GameObject>& content);
  /// The last list of saves as items that open their details.
  void ShowSaveDetails() { CreateButtons(lastList_); }
  void LoadSelectedSave() { LoadSaveId(CurrentSelectedSaveStateId); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Gives null for a null original, so callers can pass on a failed lookup and test just the
  // result.
  Ref<Item> PlainCopy(const Ref<Item>& original, Vector3 position);
  // The original must not be null: its template path is read without a check. PlainCopy tests
  // before it calls this.
  Ref<GameObject> SpawnFromTemplate(const Ref<GameObject>& original, Vector3 position);
  Routine UploadRoutine();
  Routine ListRoutine();
  Routine RemoveRoutine();
  Ref<GameObject> MakeWidget(const Ref<Component>& widgetTemplate, const Ref<GameObject>& parent);

  // An empty JSON array from the start, so that ShowSaveDetails has a valid list to work on before
  // one has been fetched.
  std::string lastList_ = "[]";
  // Handle of the repeating fill. It is stopped before each new start, also the very first, so
  // Stop has to work on a handle that was never started.
  StartedRoutine fill_;
  // Handle of the repeated restyling; OnGoingAutoCustomization tells whether it is running.
  StartedRoutine customization_;
};

}  // namespace kivo
