#pragma once

#include <type_traits>

#include "core/objects/kivo_component.h"
#include "engine/data/register.h"

namespace kivo {

class ComponentContainer;

/// One step of a container's phase: a sub-component's hook, or a method of the container itself.
struct PhaseStep {
  /// The sub-component, from the container.
  KivoComponent* (*part)(ComponentContainer& owner) = nullptr;
  void (*method)(ComponentContainer& owner) = nullptr;
  /// A method that answers whether the steps after it run, up to the next such method.
  bool (*guard)(ComponentContainer& owner) = nullptr;
};

namespace phases {

void SetOrder(const std::type_info& container, PartPhase phase, List<PhaseStep> steps);
/// Null when the class states no order for the phase.
const List<PhaseStep>* OrderOf(const ClassInfo& container, PartPhase phase);

template <class Class, auto Member>
PhaseStep StepOf() {
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    if constexpr (std::is_same_v<decltype((std::declval<Class&>().*Member)()), bool>) {
      return {.guard = [](ComponentContainer& owner) { return (static_cast<Class&>(owner).*Member)(); }};
    } else {
      return {.method = [](ComponentContainer& owner) { (static_cast<Class&>(owner).*Member)(); }};
    }
  } else {
    using Part = std::remove_cvref_t<decltype(std::declval<Class&>().*Member)>;
    static_assert(std::is_base_of_v<KivoComponent, Part>, "only sub-components and methods take part in a phase");
    return {.part = [](ComponentContainer& owner) -> KivoComponent* { return &(static_cast<Class&>(owner).*Member); }};
  }
}

/// Explicitly instantiated by PHASE_ORDER, which is how it may name private members.
template <class Class, PartPhase phase, auto... Members>
struct Order {
  static bool Register() {
    SetOrder(typeid(Class), phase, List<PhaseStep>{StepOf<Class, Members>()...});
    return true;
  }
  [[maybe_unused]] static inline const bool kRegistered = Register();
};

}  // namespace phases
}  // namespace kivo

/// `PHASE_ORDER(Item, Start, Trashable, Tappable, StartAsSceneObject, LightComponent);` in the container's source file,
/// directly in namespace kivo: the order of one phase where it is not the order of declaration. It names every step of
/// the phase, sub-components and methods of the container (its own part of the phase, such as `ManagedLateUpdate`)
/// alike; a container with such a list is called for the phase only through it. A method that returns bool guards the
/// steps after it, up to the next such method: they run only when it answers true. Name a virtual callback, such as
/// `Start`, once, where the additions of a derived class without a list of its own belong; the other methods named are
/// plain ones. The save state and the depth sorter of every container still come last.
#define PHASE_ORDER(Class, phase, ...) \
  template struct phases::Order<Class, PartPhase::phase KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>
