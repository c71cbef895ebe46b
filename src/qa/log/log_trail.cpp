/*
 * Keeps the last five scene names and touched objects in static arrays and renders them, with
 * times, launch count, device ID and migration state, as text for fault reports. Picks arrive
 * through the touch parser's event, scenes through AddLastSceneLoaded. The getters build their
 * text anew on each call, so a report shows the state at that moment.
 */
#include "qa/log/log_trail.h"

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "online/server/world_native.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/migration/zell_save_migration.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

// Shifts each text one slot towards the front and puts the newest last: a, b, c, d, e with f
// becomes b, c, d, e, f, and a is dropped.
void Roll(std::array<std::string, LogTrail::kSlots>& slots, std::string newest) {
  for (int i = 0; i + 1 < LogTrail::kSlots; ++i) slots[i] = std::move(slots[i + 1]);
  slots[LogTrail::kSlots - 1] = std::move(newest);
}

std::string Join(const std::array<std::string, LogTrail::kSlots>& slots, std::string_view separator) {
  // Empty slots are joined too, so a single scene X after launch reads ", , , , X".
  return fmt::format("{}", fmt::join(slots, separator));
}

}  // namespace

void LogTrail::Init() { TouchInputParser::OnObjectPickStatic.Add(&LogTrail::AddLastObjectPicked); }

void LogTrail::AddLastSceneLoaded(const std::string& scene) { Roll(FiveLastScenesLoaded, scene); }

void LogTrail::AddLastObjectPicked(Ref<GameObject> object) {
  // A null object still takes a slot, with the scene's title and nothing after the arrow.
  Roll(FiveLastPlaysetObjectsTouched,
       Scenes::ActiveTitle() + " -> " + (object ? object->HierarchyName() : std::string()));
}

std::string LogTrail::GenerateMessage() {
  // Each part ends with a line break, so they join without a separator.
  return GetTimeSpent() + GetLastScenesLoaded() + GetLastObjectsTouched() + GetMigrationInfo();
}

std::string LogTrail::GetTimeSpent() {
  return fmt::format(
      "Time spend in last scene: {} sec\nTime spend since launch: {} sec\nWorld launched {} times\nDevice ID: {}\n",
      LoadingManager::GetTimeSpentInScene(), Time::Now(), Settings::GetInt("world_number_of_launches"),
      WorldNative::GetDeviceId());
}

std::string LogTrail::GetLastScenesLoaded() {
  const std::string loading = LoadingManager::IsLoadingScene ? LoadingManager::IsLoadingSceneWithName : "NO";
  return "Last fives scenes loaded: \n" + Join(FiveLastScenesLoaded, ", ") +
         "\nIs currently loading scene: " + loading + "\n";
}

std::string LogTrail::GetLastObjectsTouched() {
  return "Last fives objects touched \n" + Join(FiveLastPlaysetObjectsTouched, "\n") + "\n";
}

std::string LogTrail::GetMigrationInfo() {
  return fmt::format("Did migration this play session: {}\nHas made the following migrations: {}\n",
                     ZellSaveMigration::DidMigrationThisPlaySession() ? "True" : "False",
                     ZellSaveMigration::GetMigrationInfo());
}

}  // namespace kivo
