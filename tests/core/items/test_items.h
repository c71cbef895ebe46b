#pragma once

#include <string>
#include <string_view>

#include "core/items/item.h"
#include "support/scene_fixture.h"

namespace kivo::test {

struct ItemSpec {
  std::string_view name = "Mug";
  /// More fields of the Item component.
  std::string_view item = "";
  /// More keys of the object: components, `at`, `angle`.
  std::string_view object = "";
  /// More fields of its attachable.
  std::string_view attachable = "";
  /// More children, beside the Scale child, as YAML entries.
  std::string_view children = "";
  bool draggable = true;
};

/// A plain item: a unit box that is its touch, ground and attach area, and a Scale child that it grows and mirrors.
inline std::string ItemYaml(const ItemSpec& spec) {
  return fmt::format(
      "{{name: {}, CollisionArea: {{}}, TouchInputParser: {{}}, {}{}"
      " children: [{{name: Scale}}{}{}],"
      " Item: {{Drag: {{Enabled: {}}}, DepthSorting: {{SortingType: Base, SortArea: .}},"
      " WorldCollisionDetector: {{GroundCollisionBox: .}}, ScaleComponent: {{ScaleTransform: ./Scale}},"
      " Attachable: {{AttachDetectionArea: .{}{}}}{}{}}}}}",
      spec.name, spec.object, spec.object.empty() ? "" : ",", spec.children.empty() ? "" : ", ", spec.children,
      spec.draggable, spec.attachable.empty() ? "" : ", ", spec.attachable, spec.item.empty() ? "" : ", ", spec.item);
}

inline Ref<Item> AddItem(const ItemSpec& spec) { return AddObjects(ItemYaml(spec))->GetComponent<Item>(); }

}  // namespace kivo::test
