#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "uikit/toolkit/ikivo_ui_locale_service.h"

namespace kivo {

class Camera;
class KivoView;

/// Keeps every menu, bar and button of a scene in place: once a frame, after all updates, it lays out each tree of
/// views.
class KivoUIManager : public Behaviour {
 public:
  /// Camera of all screen conversions; the main camera when not authored.
  Ref<Camera> camera;
  /// The application's text services, installed at start-up before any interface exists.
  static inline std::shared_ptr<IKivoUILocaleService> localeService;

  /// The scene's manager, searched for once when there is none.
  static Ref<KivoUIManager> GetSharedSceneInstance();
  static Ref<Camera> GetCamera();
  static void AddView(const Ref<KivoView>& view);
  static void RemoveView(const Ref<KivoView>& view);
  static void AddRootView(const Ref<KivoView>& view);
  static void RemoveRootView(const Ref<KivoView>& view);
  /// None without a manager.
  static const List<Ref<KivoView>>* GetAllViews();
  static const List<Ref<KivoView>>* GetRootViews();
  static bool ShouldRelayoutLayoutGroups() { return true; }
  static bool ShouldRelayoutContentSizeFitters() { return true; }
  /// Lays out every view that has no parent view, with all below it.
  static void UpdateUI();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// After the game's own late updates, so that views see this frame's sizes.
  int ExecutionOrder() const override { return 900; }

 private:
  void LateUpdate() override { UpdateUI(); }

  static inline Ref<KivoUIManager> _instance;
  List<Ref<KivoView>> _allViews;
  List<Ref<KivoView>> _rootViews;
};

}  // namespace kivo
