#include "scenes/entries/reset_controller.h"

#include "analytics/growtool/facade.h"
#include "engine/storage/settings.h"
#include "render/daynight/sun.h"
#include "scenes/files/save_commit.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

void ResetController::ResetWorld() {
  {
    const SaveCommit commit;
    PlaysetPlugin::DestroyWorldData();
    ZellSerialization::ResetData();
  }
  Sun::SetIsDay(true);
  Settings::Save();
  OnWorldReset();
  KivoGrowTool::Facade::TrackEvent("Reset", false);
}

}  // namespace kivo
