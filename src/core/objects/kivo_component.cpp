#include "core/objects/kivo_component.h"

#include <typeindex>
#include <unordered_map>

#include "core/objects/component_container.h"
#include "core/objects/phase_order.h"
#include "engine/data/register.h"
#include "engine/scene/lifecycle.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(KivoComponent, Enabled);

namespace {

const ClassInfo& KivoComponentInfo() {
  static const ClassInfo& info = ClassInfo::Of(typeid(KivoComponent));
  return info;
}

std::unordered_map<std::type_index, phases::WakeOrder>& WakeOrders() {
  static std::unordered_map<std::type_index, phases::WakeOrder> orders;
  return orders;
}

/// Where the parts among an object's registered fields lie in it, from its start, for each class.
const List<std::ptrdiff_t>& PartOffsetsOf(const std::type_info& type, void* start) {
  static std::unordered_map<std::type_index, List<std::ptrdiff_t>> offsets;
  const auto [found, added] = offsets.try_emplace(type);
  if (added) {
    ForEachPart(type, start, [&](const ClassInfo&, const FieldInfo&, KivoComponent& part) {
      found->second.Add(reinterpret_cast<const char*>(&part) - static_cast<const char*>(start));
    });
  }
  return found->second;
}

void ListOwnParts(KivoComponent& part) {
  if (!part.SubComponents.empty()) return;
  if (const phases::WakeOrder order = phases::WakeOrderOf(typeid(part))) return order(part, part.SubComponents);
  char* const start = static_cast<char*>(dynamic_cast<void*>(&part));
  for (const std::ptrdiff_t offset : PartOffsetsOf(typeid(part), start))
    part.SubComponents.Add(reinterpret_cast<KivoComponent*>(start + offset));
}

/// A container wakes its own parts, in its own order; any other component's are woken here, as it wakes.
void WakeHeldParts(Component& holder) {
  if (dynamic_cast<ComponentContainer*>(&holder)) return;
  char* const start = static_cast<char*>(dynamic_cast<void*>(&holder));
  for (const std::ptrdiff_t offset : PartOffsetsOf(typeid(holder), start))
    reinterpret_cast<KivoComponent*>(start + offset)->WakeOn(holder);
}

[[maybe_unused]] const bool kWakesHeldParts = (Lifecycle::BeforeAwake = &WakeHeldParts, true);

}  // namespace

void phases::SetWakeOrder(const std::type_info& part, WakeOrder order) { WakeOrders()[part] = order; }

phases::WakeOrder phases::WakeOrderOf(const std::type_info& part) {
  const auto found = WakeOrders().find(part);
  return found == WakeOrders().end() ? nullptr : found->second;
}

void ForEachPart(
    const std::type_info& type, void* start,
    const std::function<void(const ClassInfo& level, const FieldInfo& field, KivoComponent& part)>& visit) {
  void* instance = start;
  for (const ClassInfo* info = &ClassInfo::Of(type); info; info = info->base) {
    for (const FieldInfo& field : info->fields) {
      if (KivoComponent* const part = PartAt(field, field.locate(instance))) visit(*info, field, *part);
    }
    if (info->base) instance = info->to_base(instance);
  }
}

KivoComponent* PartAt(const FieldInfo& field, void* address) {
  if (!field.operations->plain_class) return nullptr;
  const ClassInfo* info = &ClassInfo::Of(*field.operations->plain_class);
  if (!info->DerivesFrom(KivoComponentInfo())) return nullptr;
  for (; info != &KivoComponentInfo(); info = info->base) address = info->to_base(address);
  return static_cast<KivoComponent*>(address);
}

void KivoComponent::Awake(const Ref<ComponentContainer>& owner) {
  // Loading does this for authored members only.
  if (!GetLife().owner) ShareLifetimeOf(*owner);
  MyTransform = owner->GetObject();
  ListOwnParts(*this);
  for (int i = 0; i < SubComponents.Count(); ++i) SubComponents[i]->Awake(owner);
  OnWoken();
}

void KivoComponent::WakeOn(Component& holder) {
  if (!GetLife().owner) ShareLifetimeOf(holder);
  MyTransform = holder.GetObject();
  ListOwnParts(*this);
  for (int i = 0; i < SubComponents.Count(); ++i) SubComponents[i]->WakeOn(holder);
  OnWoken();
}

namespace {

/// The engine object that a reference names: the one itself, or the one that holds the component or the member.
const GameObject* ObjectNamedBy(const Life* life) {
  if (!life || !life->IsAlive()) return nullptr;
  while (life->owner) life = life->owner;
  if (const auto* object = dynamic_cast<const GameObject*>(life->object)) return object;
  const auto* component = dynamic_cast<const Component*>(life->object);
  return component ? component->GetObject().Get() : nullptr;
}

/// Whether the object of class `info` at `instance` names `object` in a field that its class, or the class of a part
/// among its fields, declares with REGISTER_SWITCHES.
bool SwitchesByName(const ClassInfo& info, void* instance, const GameObject* object) {
  for (const ClassInfo* level = &info; level; level = level->base) {
    bool named = false;
    for (const FieldInfo& field : level->marked) {
      field.operations->references(field.locate(instance),
                                   [&](const Life* life) { named = named || ObjectNamedBy(life) == object; });
    }
    if (named) return true;
    for (const FieldInfo& field : level->fields) {
      const std::type_info* const plain = field.operations->plain_class;
      if (plain && SwitchesByName(ClassInfo::Of(*plain), field.locate(instance), object)) return true;
    }
    if (level->base) instance = level->to_base(instance);
  }
  return false;
}

/// Whether another component of the template or scene can switch the owner, through a field that names its object or
/// a component on it: only what reads or links to it does not count.
bool SwitchedByAnother(const ComponentContainer& owner) {
  const GameObject* const object = owner.GetObject().Get();
  for (const Ref<Component>& other : owner.GetObject()->Root()->GetComponentsInChildren<Component>(Inactive::Include)) {
    Component* const component = other.Get();
    if (component == &owner) continue;
    if (SwitchesByName(ClassInfo::Of(typeid(*component)), dynamic_cast<void*>(component), object)) return true;
  }
  return false;
}

}  // namespace

std::string UntappableSwitch(const KivoComponent& part, const ComponentContainer& owner) {
  // A part of a bigger thing may be switched by the whole.
  if (!part.Enabled || !owner.DepthSorting.IsBase() || owner.HearsTaps() || SwitchedByAnother(owner)) return {};
  return fmt::format(
      "this switch hears no tap, since {} has no touch parser: add a TouchInputParser beside it, or, where another "
      "component switches it, name that component's field in its class's REGISTER_SWITCHES",
      owner.GetObject()->HierarchyName());
}

}  // namespace kivo
