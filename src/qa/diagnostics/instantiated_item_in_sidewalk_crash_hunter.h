#pragma once

#include <string>

#include "core/identity/id_component.h"
#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// A probe for testers: records how an item looked each time it was saved on the street, so that a failure to load
/// it later says what it was made of.
class InstantiatedItemInSidewalkCrashHunter : public Behaviour {
 public:
  static constexpr const char* DIAGNOSTIC_STRING_PREFIX = "instantiated_item_sidewalk/";

  /// Off in the shipped game; a tester's build or a test turns it on before the hunted things are made.
  static inline bool CrashHunting = false;
  static bool IsCrashHunting() { return CrashHunting; }

  void OnSaveHierarchyDebug(Ref<GameObject> topTransform, const List<IDcomponent>& ids);
  /// Always raises, with what was recorded.
  void OnLoadHierarchyCrash(const std::string& errorMessage);

  std::string DiagnosticsKey() const;
  std::string HierarchyText(const Ref<GameObject>& object, const std::string& indent) const;

 protected:
  void Awake() override;

 private:
  /// Made at creation and kept while disabled: the street's pooled things are saved while they hide.
  Subscriptions Hunting;
};

}  // namespace kivo
