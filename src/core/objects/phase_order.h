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
};

namespace phases {

void SetOrder(const std::type_info& container, PartPhase phase, List<PhaseStep> steps);
/// For a class that still calls its own sub-components: the container leaves them to it.
bool SetHandWired(const std::type_info& container);
bool IsHandWired(const ClassInfo& container);
/// Null when the class states no order for the phase.
const List<PhaseStep>* OrderOf(const ClassInfo& container, PartPhase phase);

template <class Class, auto Member>
PhaseStep StepOf() {
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    return {.method = [](ComponentContainer& owner) { (static_cast<Class&>(owner).*Member)(); }};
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

/// A class whose sub-components are not yet driven by the container names itself with HAND_WIRED(Class) in its source
/// file; it wakes and calls its own. No new class does that.
///
/// `PHASE_ORDER(Item, Start, Trashable, Tappable, StartAsSceneObject, LightComponent);` in the container's source file,
/// directly in namespace kivo: the order of one phase where it is not the order of declaration. It names every step of
/// the phase, sub-components and methods of the container (its own part of the phase, such as `ManagedLateUpdate`)
/// alike; a container with such a list is called for the phase only through it. The save state and the depth sorter
/// of every container still come last.
#define HAND_WIRED(Class) [[maybe_unused]] static const bool kHandWired##Class = phases::SetHandWired(typeid(Class))

#define PHASE_ORDER(Class, phase, ...) \
  template struct phases::Order<Class, PartPhase::phase KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>
