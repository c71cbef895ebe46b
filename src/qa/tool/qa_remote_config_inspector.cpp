/*
 * Shows the remote settings in use as rows and lets testers change those of the mock list. Rows
 * and buttons do not update themselves after a change: the change goes to the mock list or the
 * manager, whose refresh event leads back to the inspector. The inspector then throws all rows
 * away and builds them again from the current settings, so the panel shows what the manager holds.
 */
#include "qa/tool/qa_remote_config_inspector.h"

#include "analytics/remote_config/remote_config_manager.h"
#include "engine/data/register.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {

REGISTER_COMPONENT(QARemoteConfigRow, Component, keyTextLabel, valueTextLabel, typeTextLabel);
REGISTER_COMPONENT(QARemoteConfigInspector, Behaviour, QARemoteConfigRowTemplate, ResetButton,
                   RemoteConfigScrollViewContentTransform, MockupToggleCheckmark);
REGISTER_METHODS(QARemoteConfigInspector, SetMockupMode, ResetMockupValuesToDefault);

// The last branch takes whatever alternatives remain and needs them to be ranges that fmt can
// join: 1, 2 and 3 become "1, 2, 3", and an empty list gives empty text. A new alternative that is
// no range needs its own branch.
std::string QARemoteConfigRow::ValueText(const KivoGrowTool::AnalyticsValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, bool>)
          return held ? "True" : "False";
        else if constexpr (std::is_same_v<T, std::string>)
          return held;
        else if constexpr (std::is_same_v<T, int64_t>)
          return std::to_string(held);
        else if constexpr (std::is_same_v<T, double>)
          return fmt::format("{}", held);
        else
          return fmt::format("{}", fmt::join(held, ", "));
      },
      value);
}

// The names are for display and do not follow the C++ types: a held double reads "Single", and
// every alternative not listed reads "List".
std::string QARemoteConfigRow::TypeName(const KivoGrowTool::AnalyticsValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, bool>)
          return "Boolean";
        else if constexpr (std::is_same_v<T, std::string>)
          return "String";
        else if constexpr (std::is_same_v<T, int64_t>)
          return "Int64";
        else if constexpr (std::is_same_v<T, double>)
          return "Single";
        else
          return "List";
      },
      value);
}

void QARemoteConfigRow::Init(const std::string& newKey, const KivoGrowTool::AnalyticsValue& newValue) {
  // The row keeps its own copies, since OnClick needs them long after the list it was built from
  // is gone.
  key = newKey;
  value = newValue;
  if (keyTextLabel) keyTextLabel->SetText(key);
  if (valueTextLabel) valueTextLabel->SetText(ValueText(value));
  if (typeTextLabel) typeTextLabel->SetText(TypeName(value));
}

void QARemoteConfigRow::OnClick() {
  const bool* flag = std::get_if<bool>(&value);
  if (!flag || !RemoteConfigManager::IsMockupMode()) return;
  // Writes the opposite of the shown value, so true is stored as false. The row's own copy is left
  // alone, as the refresh replaces the row.
  MockupRemoteConfigs::RefreshConfigValue(key, !*flag);
  // Kept as the last step, because the refresh can lead to LoadAndInspectRemoteConfig, which
  // destroys this very row.
  if (const Ref<RemoteConfigManager> manager = RemoteConfigManager::I()) manager->Refresh();
}

void QARemoteConfigInspector::Start() {
  UpdateButtonsState();
  // Also while the panel is hidden, until it is destroyed.
  if (const Ref<RemoteConfigManager> manager = RemoteConfigManager::I())
    manager->AddRefreshedListener(this, Subscribed);
  // Fills the panel at once from the present settings, without waiting for the first refresh
  // event.
  LoadAndInspectRemoteConfig();
}

void QARemoteConfigInspector::UpdateButtonsState() {
  const bool mock = RemoteConfigManager::IsMockupMode();
  if (MockupToggleCheckmark) MockupToggleCheckmark->SetActive(mock);
  // Read after the checkmark has been set, so the reset button appears together with it. Without a
  // checkmark, the mode itself decides.
  if (ResetButton) ResetButton->SetActive(MockupToggleCheckmark ? MockupToggleCheckmark->ActiveSelf() : mock);
}

void QARemoteConfigInspector::LoadAndInspectRemoteConfig() {
  for (const Ref<QARemoteConfigRow>& row : remoteConfigRows) {
    if (row) Destroy(row->GetObject());
  }
  // Emptied before the early return below, so no references to destroyed rows remain even when no
  // new ones can be made.
  remoteConfigRows.clear();
  if (!QARemoteConfigRowTemplate || !RemoteConfigScrollViewContentTransform) return;
  for (const auto& [key, value] : RemoteConfigManager::GetRemoteConfigs()) {
    const Ref<GameObject> made =
        Instantiate(QARemoteConfigRowTemplate->GetObject(), RemoteConfigScrollViewContentTransform);
    SetLayerRecursively(made, RemoteConfigScrollViewContentTransform->Layer());
    const Ref<QARemoteConfigRow> row = made->GetComponent<QARemoteConfigRow>();
    // The component is there because the template is itself a row and this object is a copy of it.
    row->Init(key, value);
    remoteConfigRows.Add(row);
  }
}

void QARemoteConfigInspector::SetMockupMode() {
  RemoteConfigManager::SetToMockupMode(!RemoteConfigManager::IsMockupMode(), true);
  // Without a manager to raise the event, the panel follows at once.
  if (!RemoteConfigManager::I()) OnRemoteConfigRefreshed({});
}

void QARemoteConfigInspector::ResetMockupValuesToDefault() {
  // The defaults go in before the refresh, so that the rebuilt rows show them.
  MockupRemoteConfigs::ResetToDefaults();
  if (const Ref<RemoteConfigManager> manager = RemoteConfigManager::I()) manager->Refresh();
}

void QARemoteConfigInspector::OnRemoteConfigRefreshed(const KivoGrowTool::EventProperties& /*values*/) {
  // The event's values are not used: rows are read from the manager again, and the buttons follow
  // because the mode may have changed too.
  LoadAndInspectRemoteConfig();
  UpdateButtonsState();
}

}  // namespace kivo
