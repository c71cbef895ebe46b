#pragma once

#include <string>

#include "analytics/growtool/analytics_value.h"
#include "analytics/remote_config/remote_config_manager.h"
#include "engine/scene/behaviour.h"
#include "uikit/canvas/pointer_events.h"

namespace kivo {

class CanvasLabel;

/// One remote setting in the inspector: its key, value and type; a tap flips a switch of the testers' list.
class QARemoteConfigRow : public Component, public IPointerHandler {
 public:
  Ref<CanvasLabel> keyTextLabel;
  Ref<CanvasLabel> valueTextLabel;
  Ref<CanvasLabel> typeTextLabel;
  std::string key;
  KivoGrowTool::AnalyticsValue value;

  void Init(const std::string& key, const KivoGrowTool::AnalyticsValue& value);
  /// A switch of the testers' list is flipped and stored; anything else, or a switch while the list is not in use,
  /// stays as it is.
  void OnClick();

  bool WantsPointer(Vector2 worldPoint) override { return Contains(worldPoint); }
  bool Contains(Vector2 worldPoint) override { return ElementContains(*this, worldPoint); }
  void OnPointerClick(const PointerEventData& event) override { OnClick(); }

  static std::string ValueText(const KivoGrowTool::AnalyticsValue& value);
  static std::string TypeName(const KivoGrowTool::AnalyticsValue& value);
};

/// Lists every remote setting in use, and lets testers switch to the product's own list with their overrides.
class QARemoteConfigInspector : public Behaviour, public RemoteConfigRefreshed {
 public:
  Ref<QARemoteConfigRow> QARemoteConfigRowTemplate;
  Ref<GameObject> ResetButton;
  Ref<GameObject> RemoteConfigScrollViewContentTransform;
  Ref<GameObject> MockupToggleCheckmark;
  List<Ref<QARemoteConfigRow>> remoteConfigRows;

  void UpdateButtonsState();
  void LoadAndInspectRemoteConfig();
  void SetMockupMode();
  void ResetMockupValuesToDefault();
  void OnRemoteConfigRefreshed(const KivoGrowTool::EventProperties& values) override;

 protected:
  void Start() override;
};

}  // namespace kivo
