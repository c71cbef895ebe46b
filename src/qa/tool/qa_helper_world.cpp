/*
 * Acts on the running scene for the testers: it sets off whatever can be tapped, scales characters
 * and items, changes time and the far plane, jumps between scenes, and switches server and locale.
 * The sweeps search the scene anew on each call, so they keep no list that could go stale. The
 * scaling calls share one target scale, recomputed from the slider before each use. Widgets and
 * scene objects may be absent, and most steps then do nothing or use a default.
 */
#include "characters/character/character.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/base/strings.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "navigation/map/app_map.h"
#include "navigation/map/globe_map_controller.h"
#include "online/server/kivo_server_api.h"
#include "props/machines/appliances/disc_spot.h"
#include "props/machines/cafe/dish_washer.h"
#include "props/machines/farming/crop_grower.h"
#include "props/machines/laundry/washing_machine.h"
#include "props/machines/salon/sewing_machine.h"
#include "props/machines/shop/cash_register.h"
#include "qa/tool/qa_helper.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/loading/low_memory_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_input_field.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/canvas_scroll_view.h"
#include "world/liquids/liquid_source.h"

namespace kivo {

namespace {

// Looks at the topmost object only, so anything nested at any depth under the sidewalk root counts
// as on the street.
bool OnStreet(const GameObject& object) { return object.Root()->Name() == PlaysetPlugin::SIDE_WALK; }

/// Switches the two-state tappable of every active thing of one kind whose switch is on.
template <class T>
void ToggleAll(TappableObject T::* tappable) {
  // The pointer to member lets one loop serve kinds that call their part Tappable and kinds that
  // call it TappableObject. A new kind needs only a line below and a call in TriggerTappables.
  for (const Ref<T>& each : FindAllInScene<T>()) {
    TappableObject& part = (*each).*tappable;
    if (each->GetObject()->ActiveInHierarchy() && part.IsEnabled()) part.SwitchState(false);
  }
}

}  // namespace

List<Ref<Character>> QAHelper::GetAllCharactersInScene(bool includeSidewalkers) {
  List<Ref<Character>> found = FindAllInScene<Character>();
  // Asking without sidewalkers filters the full search result by root object, so a character's
  // place in the hierarchy decides.
  if (!includeSidewalkers) found.RemoveIf([](const Ref<Character>& each) { return OnStreet(*each->GetObject()); });
  return found;
}

List<Ref<Item>> QAHelper::GetAllItemsInScene(bool draggableOnly) {
  List<Ref<Item>> found = FindAllInScene<Item>();
  if (draggableOnly) {
    // The draggable filter also drops items on the street. With the flag off, nothing is filtered,
    // street items and fixed items included.
    found.RemoveIf([](const Ref<Item>& each) { return !each->Drag.Enabled || OnStreet(*each->GetObject()); });
  }
  return found;
}

// Items are tapped first and spawners run last, so what a spawner makes in this sweep is not
// tapped by it.
void QAHelper::TriggerTappables() {
  TriggerAllTappable();
  ToggleAllLiquidSources();
  ToggleAllSceneLamps();
  ToggleAllCashRegisters();
  ToggleAllCropGrowers();
  ToggleAllDiscSpots();
  ToggleAllDishWashers();
  ToggleAllWashingMachines();
  ToggleAllEffectObjects();
  ToggleAllSceneObjects();
  ToggleAllSewingMachines();
  ToggleAllVendingMachineItems();
}

void QAHelper::TriggerAllTappable() {
  for (const Ref<Item>& item : GetAllItemsInScene(false)) {
    if (!item || !item->GetObject()->ActiveInHierarchy()) continue;
    // What lies in the toggle's container is let go before the toggle.
    if (const Ref<Container> container = item->Tappable.ToggleContainer) {
      // Works on a copy of the children, since detaching may change the container while the loop
      // runs.
      for (const Ref<GameObject>& child : List(container->GetObject()->Children())) {
        if (const Ref<Item> inside = child->GetComponent<Item>()) inside->DepthSorting.DetachFromParentDepthSorter();
      }
    }
    // An item gets at most one kind of tap, with the two-state switch first, then the stateless
    // tap, then a single step. A falling item skips its switch but can still take one of the other
    // two.
    if (item->Tappable.IsEnabled() && !item->Falling)
      item->Tappable.SwitchState(false);
    else if (item->StatelessTappable.Enabled)
      item->StatelessTappable.OnTap();
    else if (item->StepTappable.Enabled)
      item->StepTappable.OnTap(1);
  }
}

void QAHelper::ToggleAllLiquidSources() {
  for (const Ref<LiquidSource>& source : FindAllInScene<LiquidSource>()) {
    if (!source->GetObject()->ActiveInHierarchy() || !source->IsActiveAndEnabled()) continue;
    // A source has separate calls for on and off, so its present state is read to pick the
    // opposite one. A second sweep therefore turns back what the first one turned.
    if (source->IsTurnedOn)
      source->TurnOff(false, false);
    else
      source->TurnOn(false, false, false);
  }
}

void QAHelper::ToggleAllSceneLamps() { ToggleAll(&SceneLamp::Tappable); }
void QAHelper::ToggleAllCashRegisters() { ToggleAll(&CashRegister::TappableObject); }
void QAHelper::ToggleAllCropGrowers() { ToggleAll(&CropGrower::Tappable); }
void QAHelper::ToggleAllDiscSpots() { ToggleAll(&DiscSpot::TappableObject); }
void QAHelper::ToggleAllDishWashers() { ToggleAll(&DishWasher::Tappable); }
void QAHelper::ToggleAllWashingMachines() { ToggleAll(&WashingMachine::Tappable); }
void QAHelper::ToggleAllEffectObjects() { ToggleAll(&EffectObject::Tappable); }
void QAHelper::ToggleAllSceneObjects() { ToggleAll(&SceneObject::Tappable); }
void QAHelper::ToggleAllSewingMachines() { ToggleAll(&SewingMachine::Tappable); }

void QAHelper::ToggleAllVendingMachineItems() {
  for (const Ref<Item>& item : FindAllInScene<Item>()) {
    // Any item with an enabled spawner takes part, whatever kind of item it is.
    if (item && item->SpawnerComponent.Enabled) item->SpawnerComponent.SpawnObject();
  }
}

void QAHelper::ChangeTime() {
  // Doubling puts the normal scale in the slider's middle: 0.5 gives 1, 0.75 gives 1.5 and 0 gives
  // 0, which stops scaled time. Without a slider, 0.5 is assumed.
  TimeScale = 2 * (TimeScroll ? TimeScroll->value : 0.5f);
  Time::SetScale(TimeScale);
}

void QAHelper::SetScale() {
  scaleModifier = ScaleScroll ? ScaleScroll->value : 0;
  // The slider's value is added, not multiplied, and depth keeps the original scale. With an
  // original scale of 1 and a slider at 0.5, the target is 1.5, 1.5, 1. Without a slider the
  // target is the original scale.
  targetScale = {originalScale + scaleModifier, originalScale + scaleModifier, originalScale};
}

void QAHelper::ScaleAllCharacters() {
  // Must come first, as the loop reads the target scale it sets. The scale is assigned outright,
  // so repeated calls do not add up. Characters on the sidewalk are left as they are.
  SetScale();
  for (const Ref<Character>& character : GetAllCharactersInScene(false))
    character->GetObject()->SetLocalScale(targetScale);
}

void QAHelper::ScaleAllItems() {
  SetScale();
  for (const Ref<Item>& item : GetAllItemsInScene(true)) {
    // An item that names a transform of its own for scaling has that one scaled; otherwise its
    // whole object is.
    const Ref<GameObject> scaled =
        item->ScaleComponent.ScaleTransform ? item->ScaleComponent.ScaleTransform : item->GetObject();
    scaled->SetLocalScale(targetScale);
  }
}

void QAHelper::UpdateFarPlane() {
  const std::string text = FarFieldInputField ? FarFieldInputField->text : "";
  // Blanks around the number are allowed. Text that does not parse leaves the camera as it was and
  // is logged.
  const std::optional<double> far = ParseNumber(Trim(text));
  if (!far) {
    Log::Warning("The far plane '{}' is no number", text);
    return;
  }
  if (const Ref<Camera> camera = Camera::Main()) camera->FarClipPlane = static_cast<float>(*far);
}

void QAHelper::ResetScene() { LoadingManager::LoadSceneWithoutTransition(Scenes::ActiveTitle()); }

void QAHelper::SimulateLowMemoryWarning() {
  Log::Info("Simulating Low Memory Warning");
  LowMemoryManager::OnLowMemoryWarning();
}

void QAHelper::LoadTuftPuzzleItems() {
  if (TuftPuzzleItemsLoaderTemplate) Instantiate(TuftPuzzleItemsLoaderTemplate);
}

void QAHelper::DebugGoToScene(const std::string& sceneTitle) {
  // Taken before the transition starts, since the active title may be another one afterwards.
  const std::string leaving = Scenes::ActiveTitle();
  // Meant for the start screen and the globe map, whose scene is called "GlobalMap".
  const bool start = leaving.find("Start") != std::string::npos;
  // From any other scene the call does nothing. Both map tests are needed, because "GlobalMap"
  // does not contain "Globe".
  if (!start && leaving.find("Globe") == std::string::npos &&
      leaving.find(PlaysetPlugin::GLOBAL_MAP) == std::string::npos)
    return;
  const PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(sceneTitle);
  if (!scene) return;
  LoadingManager::TransitionToScene(scene);
  // The tiles are hidden only when leaving the start screen, and only once a known scene has been
  // asked for.
  if (start) {
    if (const Ref<GrowToolVisibilityController> tiles = FindInScene<GrowToolVisibilityController>())
      tiles->HideGrowTool();
  }
}

void QAHelper::UpdateMap() {
  // The globe and the map camera are looked up separately, so whichever one the scene has is
  // updated.
  if (const Ref<GlobeMapController> globe = FindInScene<GlobeMapController>()) globe->UpdateUnlockedDistricts(true);
  if (const Ref<MapCamera> map = FindInScene<MapCamera>()) map->UpdateActiveButtons();
}

void QAHelper::UpdateKivoServerModeButton() {
  if (!kivoServerModeButton) return;
  // Any address other than the production one is shown as STAGING, in blue; production is red.
  const bool production = KivoServerAPI::BaseURL == KivoServerAPI::ProductionURL();
  if (const Ref<CanvasLabel> label = kivoServerModeButton->GetComponentInChildren<CanvasLabel>(Inactive::Include))
    label->SetText(production ? "PRODUCTION" : "STAGING");
  if (const Ref<CanvasGraphic> image = kivoServerModeButton->GetComponentInChildren<CanvasGraphic>(Inactive::Include))
    image->SetColor(production ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
}

void QAHelper::ToggleKivoServerMode() {
  KivoServerAPI::BaseURL =
      KivoServerAPI::IsUsingProductionEnvironment() ? KivoServerAPI::StagingURL() : KivoServerAPI::ProductionURL();
  // The button is redrawn from the address, so this has to follow the change.
  UpdateKivoServerModeButton();
}

// Sets the address alone; the button's text changes only when UpdateKivoServerModeButton runs.
void QAHelper::SetServerModeToStaging() { KivoServerAPI::BaseURL = KivoServerAPI::StagingURL(); }

void QAHelper::SetServerModeToProduction() { KivoServerAPI::BaseURL = KivoServerAPI::ProductionURL(); }

void QAHelper::ShowZellServerAccountInfoPanel() {
  if (ZellServerAccountInfoPanel) ZellServerAccountInfoPanel->SetActive(true);
  // Read anew each time the panel is shown, so it reflects what is stored at that moment.
  const std::string info = Settings::GetString("kivo_server_qa_tool_account_info");
  if (ZellServerAccountText) ZellServerAccountText->SetText(info.empty() ? "No info.." : info);
}

void QAHelper::HideZellServerAccountInfoPanel() {
  if (ZellServerAccountInfoPanel) ZellServerAccountInfoPanel->SetActive(false);
}

void QAHelper::RotateLocale() {
  // Wraps round: with three locales, index 2 is followed by 0. The list must hold at least one
  // locale, because the remainder is taken by its count.
  currentLocaleIndex = (currentLocaleIndex + 1) % availableLocales.Count();
  SetRotateLocaleButtonLocale(Locale());
}

void QAHelper::SetRotateLocaleButtonLocale(const std::string& locale) {
  if (RotateLocaleButtonText) RotateLocaleButtonText->SetText("Locale: " + locale);
}

}  // namespace kivo
