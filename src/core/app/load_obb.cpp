/*
 * Sets up vector art and local metrics at launch, then boots into the intro scene. The launch hook
 * runs OnBeforeSceneLoad; later the LoadObb behaviour starts Boot, which loads two art bundles if
 * the build uses an expansion file and then opens the intro.
 */
#include "analytics/metrics/local_app_metrics.h"
#include "core/platform/tools.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "render/mesh/svg_mesh_interface.h"
#include "render/vector/svg_mesh.h"
#include "render/vector/svg_runtime.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

namespace {

void OnBeforeSceneLoad() {
  SvgMeshInterface::SetUpBundleSlotDelegate();
  LocalAppMetrics::Init();
}

// Nothing calls this object by name: constructing it is what ties the function to the launch
// phase.
const PhaseHook kInitialization(Phase::Launch, &OnBeforeSceneLoad);

}  // namespace

/// The boot scene: fetches the art that lies outside the package, if any does, and opens the intro.
class LoadObb : public Behaviour {
 protected:
  void Start() override { StartRoutine(Boot()); }

 private:
  static void LoadBundle(const std::string& bundleName) {
    Log::Info("LoadObb:  load bundle from buffer {}", bundleName);
    SVGRuntime::LoadBundleAndroid(bundleName);
  }

  Routine Boot() {
    co_await NextFrame();
    const bool expanded = AndroidConfiguration::UsesExpansionFile();
    Log::Info("LoadObb: UsesExpansionFile {}", expanded);
    if (expanded) {
      SvgMeshInterface::SetUpBundleSlotDelegate();
      SVGMesh::GlobalInit();
      // Both bundles are requested before the intro is loaded, the fixed one first and then the
      // one named after the current app.
      LoadBundle("Zadoziz");
      LoadBundle(PlaysetPlugin::GetCurrentApp()->ShortTitle());
    }
    const PlaysetScene* intro = PlaysetPlugin::GetIntroScene();
    if (!intro) Raise("The product has no intro scene");
    Scenes::Load(intro->Title());
  }
};

REGISTER_COMPONENT(LoadObb, Behaviour);

}  // namespace kivo
