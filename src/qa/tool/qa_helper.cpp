/*
 * Builds the testers' tool panel from widget templates and wires its controls to the helper's
 * actions. Awake() publishes the instance, keeps its root alive across scenes and sets the save
 * server addresses; Start() then fills the in-game, settings and save list pages and lays them
 * out. Texts, buttons and counters come from small factories that copy a template, put it under a
 * parent and name it. A missing template makes its factory return null, so a panel that is only
 * partly set up still works with fewer widgets.
 */
#include "qa/tool/qa_helper.h"

#include "analytics/remote_config/remote_config_manager.h"
#include "engine/data/register.h"
#include "frontend/onboarding/onboarding.h"
#include "host/services/service_settings.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_input_field.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/canvas_layout.h"
#include "uikit/canvas/canvas_scroll_view.h"
#include "uikit/canvas/canvas_toggle.h"
#include "uikit/canvas/rect_transform.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {

// The fields and methods listed here are registered by name, so renaming one in the code means
// changing it here and wherever that name is used.
REGISTER_COMPONENT(QAHelper, Behaviour, RotateLocaleButtonText, TimeScroll, ScaleScroll, LeftPosition, RightPosition,
                   BottomPosition, TopPosition, SaveStateInfoPanel, SaveStateInfoPanel_Title,
                   SaveStateInfoPanel_Timestamp, SaveStateInfoPanel_AppTitle, SaveStateInfoPanel_AppsInSync,
                   SaveStateInfoPanel_Status, SaveStateInfoPanel_LoadButton, SaveStateListItemTemplate,
                   FarFieldInputField, QATextTemplate, QAButtonTemplate, QACounterTemplate, QADropdownTemplate,
                   QAInputFieldTemplate, SaveListScrollViewTransform, SaveListViewTransform,
                   TuftPuzzleItemsLoaderTemplate, ObjectDebugWindow, ZellServerAccountText, ZellServerAccountInfoPanel,
                   kivoServerModeButton);
// ToggleObjectDebugWindow is left out: the toggler answers that name, and the button made in code calls it directly.
REGISTER_METHODS(QAHelper, UpdateSettingsDebugScrollView, UpdateTexts, AddGoToCharacterCreatorButton, CloseQATool,
                 FakePauseSaveQuit, ToggleSun, AutoThrashItems, SendScreenshot, DestroyClothingsOnAllCharacters,
                 TriggerTappables, TriggerAllTappable, ToggleAllLiquidSources, ToggleAllSceneLamps,
                 ToggleAllCashRegisters, ToggleAllCropGrowers, ToggleAllDiscSpots, ToggleAllDishWashers,
                 ToggleAllWashingMachines, ToggleAllEffectObjects, ToggleAllSceneObjects, ToggleAllSewingMachines,
                 ToggleAllVendingMachineItems, ChangeTime, SetScale, ScaleAllCharacters, ScaleAllItems, UpdateFarPlane,
                 ResetScene, SimulateLowMemoryWarning, LoadTuftPuzzleItems, DebugGoToScene, UpdateMap,
                 UpdateKivoServerModeButton, ToggleKivoServerMode, SetServerModeToStaging, SetServerModeToProduction,
                 ShowZellServerAccountInfoPanel, HideZellServerAccountInfoPanel, RotateLocale, GoToNextItem,
                 GoToPreviousItem, ShowNextItem, ShowPreviousItem, ToggleFilter, ShowNextCharacter, SpawnObject,
                 SpawnObjectsInRow, SpawnNextObjectsInRow, SpawnCharacter, SpawnCharacterInRow,
                 FillSceneWithRandomItems, StopFillSceneWithRandomItem, SpawnRandomItemAtRandomPosition,
                 GatherAllCharactersInSceneToPosition, GatherAllItemInSceneToPosition, PutAllItemsOnOneCharacter,
                 StackObjects, SpawnCombinable, PutClothesOnCharacters, PutHatOnCharacters, PutMasksOnCharacters,
                 ChangeHairOnAllCharacters, RandomiseCharactersOnScene, RandomiseCharactersOnSceneExceptMask,
                 RepeatRandomCharacterCustomization, SaveToServer, LoadListOfSavesFromServer, LoadSaveId,
                 RemoveFromServer, RemoveAllFromServer, HideSaveStateInfoPanel, SpawnThreeInRow, SpawnNextThreeInRow,
                 StackFive, TakeScreenSnapshot, ShowSaveDetails, LoadSelectedSave);

namespace {

constexpr Color kGreen{0, 1, 0, 1};

}  // namespace

// Turns the first line of a label into an object name: separators are dropped and the character
// after each is capitalised. "Fake Pause and Quit" becomes "FakePauseAndQuit", and
// "A-B-(Z)-testing" becomes "ABZTesting". Existing capitals stay, and a label without letters or
// digits gives an empty name.
std::string QAHelper::WidgetName(const std::string& label) {
  std::string name;
  bool capital = true;
  for (const char c : label.substr(0, label.find('\n'))) {
    // The cast to unsigned char is needed because a negative char, as in UTF-8 text, is undefined
    // behaviour for these functions.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      capital = false;
    } else {
      capital = true;
    }
  }
  return name;
}

void QAHelper::ColourButton(const Ref<CanvasButton>& button, const Ref<CanvasLabel>& label, Color color) {
  if (button) {
    if (const Ref<CanvasGraphic> image = button->GetComponent<CanvasGraphic>()) image->SetColor(color);
  }
  // Weighs the channels by how bright they look, to pick a label colour that stands out. Pure red
  // gives 0.2126 and so white text; pure green gives 0.7152 and so dark text.
  const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  if (label) label->SetColor(luminance < 0.5f ? Color::White() : Color(0.12f, 0.16f, 0.24f, 1));
}

namespace {

// Removes every slash at the end, not just one; an address made only of slashes becomes empty.
std::string WithoutTrailingSlash(std::string address) {
  while (address.ends_with('/')) address.pop_back();
  return address;
}

}  // namespace

void QAHelper::Awake() {
  // The latest helper to wake takes over the shared instance, which is why OnDestroy() checks
  // before clearing it.
  Instance = this;
  GetObject()->Root()->KeepAcrossScenes();
  currentHairstyle = HairManager::Style::Short;
  combinationList = &CombinationTable::AllCombinations;
  // Remembers the load button's colour as set up in the scene. Without a button or graphic the
  // field keeps its earlier value.
  if (SaveStateInfoPanel_LoadButton) {
    if (const Ref<CanvasGraphic> image = SaveStateInfoPanel_LoadButton->GetComponent<CanvasGraphic>())
      CompatibleLoadButtonColor = image->color;
  }
  LocalAddressURL = WithoutTrailingSlash(ServiceSettings::Current().SaveServer);
  ZellAddressURL = WithoutTrailingSlash(ServiceSettings::Current().SaveServerLocal);
  ZELL_SAVE_SERVER_ADDRESS = LocalAddressURL;
  UpdateKivoServerModeButton();
}

void QAHelper::Start() {
  // The pages that the tool fills itself, once.
  const auto content = [this](std::string_view path) { return GetObject()->Find(path); };
  // Each page is looked up by its path in the panel and skipped when it is not there, so renaming
  // an object on that path silently leaves the page empty.
  if (const Ref<GameObject> inGame = content("Panel/Pages/InGame/Left/Content")) AddInGameDebugPage(inGame);
  if (const Ref<GameObject> settings = content("Panel/Pages/Settings/Left/Content"))
    PopulateSettingsDebugScrollView(settings);
  if (SaveListScrollViewTransform) SaveAndLoadSaveStateButtonsAddedToList(SaveListScrollViewTransform);
  SetRotateLocaleButtonLocale(Locale());
  // Runs last, because the save list and the locale button change after the settings page has done
  // its own refresh.
  CanvasVerticalLayout::ForceRefreshAll();
}

void QAHelper::OnDestroy() {
  // Clears the instance only if it is still this helper, so destroying an older one does not unset
  // its successor.
  if (Instance.Get() == this) Instance = nullptr;
}

// Copies a template and switches the copy on, so the template itself may stay inactive. The
// template must not be null, which the factories check first.
Ref<GameObject> QAHelper::MakeWidget(const Ref<Component>& widgetTemplate, const Ref<GameObject>& parent) {
  const Ref<GameObject> made = Instantiate(widgetTemplate->GetObject());
  made->SetActive(true);
  if (parent) {
    made->SetParent(parent, Keep::LocalPose);
    // The whole copy takes the parent's layer, children included, so that it is treated like the
    // rest of the page.
    SetLayerRecursively(made, parent->Layer());
  }
  return made;
}

Ref<kivo::QAText> QAHelper::QAText(const std::string& text, const Ref<GameObject>& parent, std::optional<Color> color) {
  if (!QATextTemplate) return nullptr;
  // The method hides the class of the same name inside this class, hence the kivo:: in front of
  // the type. QAButton needs the same.
  const Ref<kivo::QAText> made = MakeWidget(QATextTemplate, parent)->GetComponent<kivo::QAText>();
  made->GetObject()->SetName(WidgetName(text));
  if (made->Text) {
    made->Text->SetText(text);
    made->Text->SetColor(color.value_or(Color::White()));
  }
  return made;
}

Ref<kivo::QAButton> QAHelper::QAButton(const std::string& label, std::function<void()> action,
                                       const Ref<GameObject>& parent, std::optional<Color> color) {
  if (!QAButtonTemplate) return nullptr;
  const Ref<kivo::QAButton> made = MakeWidget(QAButtonTemplate, parent)->GetComponent<kivo::QAButton>();
  // Named by its label, for testers and their scripts.
  made->GetObject()->SetName(WidgetName(label));
  if (made->Text) made->Text->SetText(label);
  // Without a colour the button is black, which gives its label white text.
  ColourButton(made->Button, made->Text, color.value_or(Color::Black()));
  if (made->Button) made->Button->OnClick.Add(this, std::move(action));
  return made;
}

namespace {

/// Shared by both kinds of counter: the update runs, the label follows, the canvases lay out again.
template <class T>
Ref<QACounter> Counter(QAHelper& helper, const Ref<QACounter>& made, std::function<void(T)> update,
                       std::function<std::string()> label, T step, const Ref<GameObject>& parent) {
  // The closure holds its own copies of the counter, update and label, since it runs on clicks
  // long after this function has returned. The update must come before the label, which reads the
  // new state back.
  const auto change = [made, update, label](T direction) {
    update(direction);
    if (made && made->Text) made->Text->SetText(label());
    CanvasVerticalLayout::ForceRefreshAll();
  };
  if (made->UpButton) made->UpButton->OnClick.Add(&helper, [change, step] { change(step); });
  // Down passes the negated step to the same update, so an update has to cope with both signs.
  if (made->DownButton) made->DownButton->OnClick.Add(&helper, [change, step] { change(-step); });
  if (made->Text) made->Text->SetText(label());
  return made;
}

}  // namespace

// A lambda that takes a number fits both overloads, so the type of the step decides: 1 picks this
// one and 1.0f the float one.
Ref<QACounter> QAHelper::MakeCounter(std::function<void(int)> update, std::function<std::string()> label, int step,
                                     const Ref<GameObject>& parent) {
  if (!QACounterTemplate) return nullptr;
  return Counter<int>(*this, MakeWidget(QACounterTemplate, parent)->GetComponent<QACounter>(), std::move(update),
                      std::move(label), step, parent);
}

Ref<QACounter> QAHelper::MakeCounter(std::function<void(float)> update, std::function<std::string()> label, float step,
                                     const Ref<GameObject>& parent) {
  if (!QACounterTemplate) return nullptr;
  return Counter<float>(*this, MakeWidget(QACounterTemplate, parent)->GetComponent<QACounter>(), std::move(update),
                        std::move(label), step, parent);
}

// The object names are derived from these labels, so rewording one also renames the button that a
// tester's script may look for. The two red buttons start and stop the random filling; the colour
// sets them apart from the single actions.
void QAHelper::PopulateInGameDebugButtons(const Ref<GameObject>& content) {
  constexpr Color white = Color::White(), red{1, 0, 0, 1};
  QAText("In Game Debug", content, white);
  QAButton("Fake Pause and Quit", [this] { FakePauseSaveQuit(); }, content, white);
  QAButton("Put all items into hand", [this] { PutAllItemsOnOneCharacter(); }, content, white);
  QAButton("Trigger LowMemory Warning", [this] { SimulateLowMemoryWarning(); }, content, white);
  QAButton("Change Hair on everyone", [this] { ChangeHairOnAllCharacters(); }, content, white);
  QAButton("Change Clothes on everyone", [this] { PutClothesOnCharacters(); }, content, white);
  QAButton("Change Hats on everyone", [this] { PutHatOnCharacters(); }, content, white);
  QAButton("Change Maks on everyone", [this] { PutMasksOnCharacters(); }, content, white);
  QAButton("Delete clothings on everyone", [this] { DestroyClothingsOnAllCharacters(); }, content, white);
  QAButton("Fill scene with random items", [this] { FillSceneWithRandomItems(); }, content, red);
  QAButton("Spawn Tuft puzzle items", [this] { LoadTuftPuzzleItems(); }, content, white);
  QAButton("Stop scene being filled", [this] { StopFillSceneWithRandomItem(); }, content, red);
}

// Adds the button that shows and hides the object debug window. The content must not be null, as
// its layer is read; Start() checks the page before this is reached.
void QAHelper::AddObjectDebugWindowToList(const Ref<GameObject>& content) {
  if (!QAButtonTemplate) return;
  const Ref<kivo::QAButton> made = Instantiate(QAButtonTemplate->GetObject())->GetComponent<kivo::QAButton>();
  ColourButton(made->Button, made->Text, kGreen);
  if (made->Button) made->Button->OnClick.Add(this, [this] { ToggleObjectDebugWindow(); });
  made->GetObject()->SetName("ObjectDebug");
  if (made->Text) made->Text->SetText("Object Debug");
  made->GetObject()->SetParent(content, Keep::LocalPose);
  SetLayerRecursively(made->GetObject(), content->Layer());
}

void QAHelper::ToggleObjectDebugWindow() {
  // Flips the window's own flag, whatever the state of its parents. Without a window the button
  // does nothing.
  if (ObjectDebugWindow) ObjectDebugWindow->SetActive(!ObjectDebugWindow->ActiveSelf());
}

void QAHelper::AddABTestingMenu(const Ref<GameObject>& content) {
  QAText("A-B-(Z)-testing", content);
  // Made once, and shared by every counter of this kind.
  static const std::function<void(int)> update = [](int increment) {
    // One more than Z, so the wrap-around covers the values from 0 to Z; a version placed after Z
    // would not be reached.
    constexpr int n = static_cast<int>(ABTesting::Version::Z) + 1;
    const int a = static_cast<int>(ABTesting::ActiveVersion());
    const int v = (increment + a) % n;  // takes the sign of the dividend
    // Adding n before the second remainder brings a negative v back into range. Stepping down from
    // 0 gives v = -1, then n - 1, which is Z; stepping up from Z gives 0.
    ABTesting::SetActiveVersion(static_cast<ABTesting::Version>((n + v) % n));
  };
  static const std::function<std::string()> label = [] {
    // The letter is 'A' plus the numeric value, so the enum's values must follow the alphabet: 0
    // shows A and 1 shows B.
    return "Version: " + std::string(1, static_cast<char>('A' + static_cast<int>(ABTesting::ActiveVersion())));
  };
  // The counter factory gives no name, and the label changes with the version, so a fixed name is
  // set here.
  if (const Ref<QACounter> counter = MakeCounter(update, label, 1, content)) counter->GetObject()->SetName("ABVersion");
}

void QAHelper::PopulateSettingsDebugScrollView(const Ref<GameObject>& content) {
  QAText("Save Version: " + std::to_string(ZellSerialization::BINARY_VERSION_NUMBER), content, kGreen);
  QAText("Onboarding", content);
  if (QAButtonTemplate) {
    const Ref<kivo::QAButton> made = Instantiate(QAButtonTemplate->GetObject())->GetComponent<kivo::QAButton>();
    // A fixed name, since one made from the label would depend on whether onboarding was on when
    // the page was built.
    made->GetObject()->SetName("OnboardingSwitch");
    const auto label = [] { return Onboarding::Enabled() ? "Disable onboarding" : "Enable onboarding"; };
    if (made->Text) made->Text->SetText(label());
    if (made->Button) {
      // Holds a reference to the button so that the click can rewrite its label, which names what
      // the next click will do.
      made->Button->OnClick.Add(this, [made, label] {
        Onboarding::SetEnabled(!Onboarding::Enabled());
        // The label follows the flag as it reads back, whatever its owner made of the change.
        if (made && made->Text) made->Text->SetText(label());
      });
    }
    made->GetObject()->SetParent(content, Keep::LocalPose);
    SetLayerRecursively(made->GetObject(), content->Layer());
  }
  QAText("Locale", content);
  if (QADropdownTemplate) {
    const Ref<CanvasDropdown> dropdown = MakeWidget(QADropdownTemplate, content)->GetComponent<CanvasDropdown>();
    dropdown->GetObject()->SetName("LocaleChoice");
    // The first entry must stay first, as the handler takes index 0 to mean the system's locale.
    // The others are handed on as they are written, so each must be a locale code and not a
    // display name. The locale in the first entry is read once, when the page is built.
    dropdown->options = {"System:" + kivo::Locale::GetLocale().value_or(""),
                         "en-US",
                         "sv-SE",
                         "ar-EG",
                         "da-DK",
                         "de-DE",
                         "es-ES",
                         "es-MX",
                         "fi-FI",
                         "fr-FR",
                         "fr-CA",
                         "id-ID",
                         "it-IT",
                         "ja-JP",
                         "ko-KR",
                         "nl-NL",
                         "nb-NO",
                         "pt-BR",
                         "pt-PT",
                         "ru-RU",
                         "th-TH",
                         "tr-TR",
                         "zh-CN",
                         "zh-TW"};
    // Selects the first entry before the handler is added and without notifying, so building the
    // page leaves the current override alone.
    dropdown->SetValueWithoutNotify(0);
    dropdown->OnValueChanged.Add(this, [dropdown](int option) {
      LocaleService& locale = LocaleService::Instance();
      // Choosing the system entry withdraws the locale override with nullopt. Any other choice
      // sets locale and language together: index 2 passes "sv-SE" to both.
      if (option == 0) {
        locale.SetOverrideLocale(std::nullopt);
        locale.SetOverrideLanguage("");
      } else {
        locale.SetOverrideLocale(dropdown->options[option]);
        locale.SetOverrideLanguage(dropdown->options[option]);
      }
    });
  }
  // The refresh follows the last widget, so that the layout takes in everything added above.
  UpdateSettingsDebugScrollView();
}

void QAHelper::UpdateSettingsDebugScrollView() { CanvasVerticalLayout::ForceRefreshAll(); }

// Fills the page in a fixed order: the action buttons, the object debug button, then the version
// counter. Each call appends new widgets and removes none, so a second call on the same content
// would double them.
void QAHelper::AddInGameDebugPage(const Ref<GameObject>& content) {
  PopulateInGameDebugButtons(content);
  AddObjectDebugWindowToList(content);
  AddABTestingMenu(content);
}

}  // namespace kivo
