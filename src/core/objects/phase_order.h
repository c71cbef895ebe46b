#pragma once

#include <string>
#include <string_view>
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
  /// The part's class's traits (KivoClassTraits).
  unsigned traits = 0;
  /// How many `BaseOrder` steps deep the step stands: a guard is not asked while a less deep one leaves out its steps.
  unsigned char depth = 0;
  /// Calls the part's hook of the phase that a list states, directly, unless the part is idle while off and off.
  void (*hook)(ComponentContainer& owner) = nullptr;
};

namespace phases {

/// The type of `ComponentContainer::BaseOrder`, the step of a list that stands for its base class's list.
struct BaseOrderMark {};

/// The steps of a class's list of a phase, with the base's list where it names `BaseOrder`, and their names.
struct StatedOrder {
  List<PhaseStep> steps;
  /// The member that each step names (`kMember`).
  List<const void*> members;
  List<std::string> names;
};

/// One address for each member, however many lists name it. A derived class's member that is named like one of its
/// base's is another member, and has another.
template <auto Member>
inline constexpr char kMember = 0;

/// `names` spells the steps, `BaseOrder` among them.
void SetOrder(const std::type_info& container, PartPhase phase, List<PhaseStep> steps, List<const void*> members,
              std::string_view names);
/// The steps of the phase that the nearest class at or above `container` states, its bases' lists put in where it
/// names them; null when none states one. Raises when a list names its base's and no base states one.
const StatedOrder* OrderOf(const ClassInfo& container, PartPhase phase);
/// Spelled by PHASE_ORDER.
template <class Class, PartPhase phase>
struct Spelling;

/// The hook of `phase` of a part, called without looking it up: a member's class is its exact type.
template <PartPhase phase, class Part>
void CallHookOf(Part& part) {
  if constexpr (RunsEachFrame(phase) && requires { requires Part::kIdleWhileOff; }) {
    if (!part.Enabled) return;
  }
#define KIVO_CALL_HOOK(name, ...) \
  if constexpr (phase == PartPhase::name) part.Part::OnOwner##name();
  KIVO_PART_PHASES(KIVO_CALL_HOOK)
#undef KIVO_CALL_HOOK
}

/// The hook of `phase` of the container's part `Member`.
template <class Class, PartPhase phase, auto Member>
void CallPartHook(ComponentContainer& owner) {
  CallHookOf<phase>(static_cast<Class&>(owner).*Member);
}

/// One step of the order that a part states for its own parts: a guard answers whether the steps after it run, up to
/// the next guard; a method or a part runs only while they do.
template <PartPhase phase, auto Member, class Class>
bool RunPartStep(Class& part, bool going) {
  if constexpr (!std::is_member_function_pointer_v<decltype(Member)>) {
    static_assert(std::is_base_of_v<KivoComponent, std::remove_cvref_t<decltype(part.*Member)>>,
                  "only parts and methods take part in a phase");
    if (going) CallHookOf<phase>(part.*Member);
    return going;
  } else if constexpr (std::is_same_v<decltype((part.*Member)()), bool>) {
    return (part.*Member)();
  } else {
    if (going) (part.*Member)();
    return going;
  }
}

/// A part's hook of a phase, from the order that its class states.
template <class Class, PartPhase phase, auto... Members>
void RunPartOrder(Class& part) {
  bool going = true;
  ((going = RunPartStep<phase, Members>(part, going)), ...);
}

template <class Class, PartPhase phase, auto Member>
PhaseStep StepOf() {
  if constexpr (std::is_same_v<decltype(Member), const BaseOrderMark*>) {
    // Filled in from the base's list once every list is known.
    return {};
  } else if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    if constexpr (std::is_same_v<decltype((std::declval<Class&>().*Member)()), bool>) {
      return {.guard = [](ComponentContainer& owner) { return (static_cast<Class&>(owner).*Member)(); }};
    } else {
      return {.method = [](ComponentContainer& owner) { (static_cast<Class&>(owner).*Member)(); }};
    }
  } else {
    using Part = std::remove_cvref_t<decltype(std::declval<Class&>().*Member)>;
    static_assert(std::is_base_of_v<KivoComponent, Part>, "only sub-components and methods take part in a phase");
    return {.part = [](ComponentContainer& owner) -> KivoComponent* { return &(static_cast<Class&>(owner).*Member); },
            .traits = KivoClassTraits(static_cast<Part*>(nullptr)),
            .hook = phase == PartPhase::Wake ? nullptr : &CallPartHook<Class, phase, Member>};
  }
}

/// Adds a part's own parts to its list of them in the order that its class states.
using WakeOrder = void (*)(KivoComponent& part, List<Ref<KivoComponent>>& parts);
void SetWakeOrder(const std::type_info& part, WakeOrder order);
/// Null when the class wakes its parts in the order of their registration.
WakeOrder WakeOrderOf(const std::type_info& part);

/// A part, or each entry of a list of parts.
template <auto Member, class Class>
void AddPartsOf(Class& part, List<Ref<KivoComponent>>& parts) {
  auto& member = part.*Member;
  if constexpr (std::is_base_of_v<KivoComponent, std::remove_cvref_t<decltype(member)>>) {
    parts.Add(&member);
  } else {
    static_assert(std::is_base_of_v<KivoComponent, std::remove_cvref_t<decltype(*member.begin())>>,
                  "only parts and lists of parts wake");
    for (auto& entry : member) parts.Add(&entry);
  }
}

/// Explicitly instantiated by PART_WAKE_ORDER.
template <class Class, auto... Members>
struct PartWakeOrder {
  static bool Register() {
    SetWakeOrder(typeid(Class), [](KivoComponent& part, List<Ref<KivoComponent>>& parts) {
      (AddPartsOf<Members>(static_cast<Class&>(part), parts), ...);
    });
    return true;
  }
  [[maybe_unused]] static inline const bool kRegistered = Register();
};

/// Explicitly instantiated by PHASE_ORDER, which is how it may name private members.
template <class Class, PartPhase phase, auto... Members>
struct Order {
  static bool Register() {
    SetOrder(typeid(Class), phase, List<PhaseStep>{StepOf<Class, phase, Members>()...},
             List<const void*>{&kMember<Members>...}, Spelling<Class, phase>::kSteps);
    return true;
  }
  [[maybe_unused]] static inline const bool kRegistered = Register();
};

}  // namespace phases
}  // namespace kivo

/// `PHASE_ORDER(Item, LateUpdate, CookableComponent, HairDyeComponent, DiggerComponent, Attachable, KeepRootScale,
/// ManagedLateUpdate);` in the container's source file, directly in namespace kivo: the order of one phase where it is
/// not the order of declaration. It names every step of the phase, sub-components and methods of the container (its own
/// part of the phase, such as `ManagedLateUpdate`) alike; a container with such a list is called for the phase only
/// through it. A method that returns bool guards the steps after it, up to the next such method: they run only when it
/// answers true. Name a virtual callback, such as `Start`, once, where the additions of a derived class without a list
/// of its own belong; the other methods named are plain ones. The container's own parts, the depth sorter and the save
/// state, are named like any other (`PHASE_ORDER(SceneLamp, Start, DepthSorting, Tappable, lightSource, Start);`); a
/// class without a list starts them before its own start and ends them right after its own destruction, before its
/// other parts, and they always wake, save and load last. `PHASE_ORDER(Class, Wake, ...)` is the order of waking,
/// saving and loading, which the parts of a derived class follow.
///
/// A derived class whose parts take a phase that its base's list states has a list of its own, which names its base's
/// as the one step `BaseOrder`: `PHASE_ORDER(Pet, Enable, Dirtiness, BaseOrder);`. The base's steps run there as if
/// written there, guards included, except those that the derived list names itself, which run only where it names
/// them: `PHASE_ORDER(Pet, Start, BaseOrder, HideSleepBubble, BlinkBehaviour, WalkingComponent, Dirtiness, Start);`
/// moves the item's `Start`, the callback of what derives from the pet, after the pet's own steps. Naming itself
/// means the same member, or the phase's own callback that the class overrides (`Start` of the start): a derived
/// class's member named like one of its base's is another step. A guard of the base's list is not asked while a guard
/// of the list that names it leaves out its steps: `PHASE_ORDER(Item, Start, StartOnce, ..., BaseOrder, ...)` leaves
/// out the movable thing's whole start, guards and all, when the item starts again. A part that none of its container's
/// phases drives stops the bake. The parts of a list of structs, such as a lift's buttons, are beyond the registration:
/// the class takes them by `TakePartsOfEach` in its `Awake`.
#define PHASE_ORDER(Class, phase, ...)                  \
  template <>                                           \
  struct phases::Spelling<Class, PartPhase::phase> {    \
    static constexpr const char* kSteps = #__VA_ARGS__; \
  };                                                    \
  template struct phases::Order<Class, PartPhase::phase KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>

/// `PART_PHASE_ORDER(LiquidContainer, Start, IsOn, PutAwayWhatWasDrunk, LiquidComponent, ShowWhatItHolds);` in the
/// source file of a sub-component that has parts of its own, directly in namespace kivo: defines its hook of the phase
/// (here `OnOwnerStart`, which the class declares) as these steps, its own methods and its parts' hooks of the same
/// phase, in this order; a method that returns bool guards the steps after it, as in PHASE_ORDER. The calls are
/// direct, so its owner runs it as it runs any hook.
#define PART_PHASE_ORDER(Class, phase, ...)                                                              \
  void Class::OnOwner##phase() {                                                                         \
    phases::RunPartOrder<Class, PartPhase::phase KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>(*this); \
  }

/// `PART_WAKE_ORDER(TappableObject, TurnOnSound, TurnOffSound, OnSoundLoop, OffSoundLoop, Blocker);` in the source
/// file of a sub-component, directly in namespace kivo: the order in which it wakes its own parts, where that is not
/// the order of their registration or where some stand in a list, whose entries wake in turn (a step tappable's
/// loops). A part named nowhere here is not woken: a part that must never wake is left out on purpose.
#define PART_WAKE_ORDER(Class, ...) \
  template struct phases::PartWakeOrder<Class KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__))>
