/*
 * Holds the scene's lists of views and lays them out once a frame. The static methods here reach
 * one cached manager, so callers need no reference to it. Views add and remove themselves as they
 * are enabled and disabled, and UpdateUI starts a recursive layout at each listed view without a
 * parent.
 */
#include "uikit/toolkit/kivo_ui_manager.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

REGISTER_COMPONENT(KivoUIManager, Behaviour, camera);
REGISTER_STATE(KivoUIManager, _allViews, _rootViews);

Ref<KivoUIManager> KivoUIManager::GetSharedSceneInstance() {
  // A search that finds nothing leaves _instance empty, so the next call searches again.
  if (!_instance) _instance = FindInScene<KivoUIManager>();
  return _instance;
}

void KivoUIManager::OnEnable() {
  if (_instance && _instance != this)
    Log::Error("There appears to be two ui managers alive at this moment. Scantbegood");
  _instance = this;
}

void KivoUIManager::OnDisable() { _instance = nullptr; }

Ref<Camera> KivoUIManager::GetCamera() {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  if (!manager) {
    Log::Error("Can't get camera because there is no uimanager");
    return nullptr;
  }
  // The main camera found here is stored in the field, so later calls keep it even if another
  // camera becomes the main one.
  if (!manager->camera) manager->camera = Camera::Main();
  return manager->camera;
}

void KivoUIManager::AddView(const Ref<KivoView>& view) {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  if (!manager) return Log::Error("Can't add view because there is no uimanager");
  manager->_allViews.Add(view);
}

void KivoUIManager::RemoveView(const Ref<KivoView>& view) {
  // Without a manager there is no list to leave, so removal stays silent where adding logs an
  // error.
  if (const Ref<KivoUIManager> manager = GetSharedSceneInstance()) manager->_allViews.Remove(view);
}

void KivoUIManager::AddRootView(const Ref<KivoView>& view) {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  if (!manager) return Log::Error("Can't add root view because there is no uimanager");
  manager->_rootViews.Add(view);
}

void KivoUIManager::RemoveRootView(const Ref<KivoView>& view) {
  if (const Ref<KivoUIManager> manager = GetSharedSceneInstance()) manager->_rootViews.Remove(view);
}

// Points at the manager's own list, so enabling or disabling a view while walking it changes the
// list underfoot.
const List<Ref<KivoView>>* KivoUIManager::GetAllViews() {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  return manager ? &manager->_allViews : nullptr;
}

const List<Ref<KivoView>>* KivoUIManager::GetRootViews() {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  return manager ? &manager->_rootViews : nullptr;
}

void KivoUIManager::UpdateUI() {
  const Ref<KivoUIManager> manager = GetSharedSceneInstance();
  if (!manager) return;
  // A copy, since laying out may enable or move views; the roots are those of all views, not the root list.
  for (const Ref<KivoView>& view : List<Ref<KivoView>>(manager->_allViews)) {
    // Views with a parent are skipped, since the walk from their root reaches them.
    if (view && !view->GetParentView()) view->RelayoutRecursively();
  }
}

}  // namespace kivo
