/*
 * Keeps a text picture of an item's object tree and IDs each time its container saves on the
 * sidewalk, and puts those pictures into the error raised when a load of that container fails.
 * Awake joins the two handlers to the container's events. Both build their key from the
 * container's ID, which is how a failed load finds what earlier saves wrote through Diagnostics.
 * Building the picture also reports containers whose ID has no original scene.
 */
#include "qa/diagnostics/instantiated_item_in_sidewalk_crash_hunter.h"

#include <nlohmann/json.hpp>

#include "core/objects/component_container.h"
#include "engine/base/error.h"
#include "engine/base/json_fields.h"
#include "engine/base/json_text.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "qa/diagnostics/diagnostics.h"
#include "qa/diagnostics/error_handling_utils.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_COMPONENT(InstantiatedItemInSidewalkCrashHunter, Behaviour);

namespace {

constexpr auto kIdKeys = NAMED_FIELDS(IDcomponent, SceneID, OriginalScene);

std::string IdsAsIndentedJson(const List<IDcomponent>& ids) {
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const IDcomponent& id : ids) json.push_back(FieldsToJson<nlohmann::ordered_json>(id, kIdKeys));
  return JsonText(json, 2);
}

}  // namespace

void InstantiatedItemInSidewalkCrashHunter::Awake() {
  // The switch is read once, here: turning it on later leaves this component without its
  // subscriptions.
  if (!IsCrashHunting()) return;
  const Ref<ComponentContainer> container = GetComponent<ComponentContainer>();
  if (!container) return;
  Hunting.To(container->OnSaveHierarchyDebug, this, &InstantiatedItemInSidewalkCrashHunter::OnSaveHierarchyDebug);
  Hunting.To(container->OnLoadHierarchyCrash, this, &InstantiatedItemInSidewalkCrashHunter::OnLoadHierarchyCrash);
}

std::string InstantiatedItemInSidewalkCrashHunter::DiagnosticsKey() const {
  const Ref<ComponentContainer> container = GetComponent<ComponentContainer>();
  // Without a container the key is the bare prefix.
  return DIAGNOSTIC_STRING_PREFIX + (container ? container->ID().ToString() : std::string());
}

void InstantiatedItemInSidewalkCrashHunter::OnSaveHierarchyDebug(Ref<GameObject> topTransform,
                                                                 const List<IDcomponent>& ids) {
  const Ref<ZellSerialization> serialization = ZellSerialization::Instance();
  if (!serialization || serialization->CurrentWorkingCCDict != WorkingWithDict::Sidewalk) return;
  Diagnostics::SaveDiagnosticsString(
      DiagnosticsKey(), "Object Hierarchy:\n" + HierarchyText(topTransform, "") + "\n" + IdsAsIndentedJson(ids));
}

// Walks the tree depth first, with one more space of indent per level: a root A with a child B
// gives "A", then " B" on the next line. The object that holds this component gets " (this)" after
// its name, and a null object gives an empty text.
std::string InstantiatedItemInSidewalkCrashHunter::HierarchyText(const Ref<GameObject>& object,
                                                                 const std::string& indent) const {
  if (!object) return "";
  std::string text = indent + object->Name() + (object == GetObject() ? " (this)" : "") + "\n";
  for (const Ref<GameObject>& child : object->Children()) text += HierarchyText(child, indent + " ");
  // After the children, so that faulty descendants are named before their parents.
  if (const Ref<ComponentContainer> container = object->GetComponent<ComponentContainer>()) {
    if (container->ID().OriginalScene.empty()) {
      // Made to carry the message and not thrown, so the walk goes on after the report.
      const Exception faulty("Faulty ID: " + container->ID().ToString());
      ErrorHandlingUtils::SendDiagnosticsEvent("Saved CC with nulled ID", "Hierarchy: \n" + object->HierarchyName(),
                                               faulty);
    }
  }
  return text;
}

void InstantiatedItemInSidewalkCrashHunter::OnLoadHierarchyCrash(const std::string& errorMessage) {
  List<std::string> recorded;
  if (Diagnostics::TryGetDiagnosticsString(DiagnosticsKey(), recorded)) {
    Raise("{}\nDIAGNOSTICS:\n{}", errorMessage, JsonText(nlohmann::ordered_json(recorded), 2));
  }
  // Reached when nothing was recorded under the key, since the Raise above leaves the method.
  Raise("{}\n DIAGNOSTICS UNAVAILABLE", errorMessage);
}

}  // namespace kivo
