#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/scene/game_object.h"

namespace kivo {

class ComponentContainer;
struct ClassInfo;
struct FieldInfo;

/// What a container does to its sub-components, each in its turn: each phase's name, which names it in the lists of
/// PHASE_ORDER and names the parts' hook of it (`OnOwnerStart`), and the container's own callback of it, which a
/// derived class overrides. The container has none of the load sync and the touch phases, which it calls itself: its
/// passes over its parts while a finger holds, moves and lets go of it. `Validate` runs once the authored fields are
/// loaded, before any wake, and `Destroy` when the woken owner is destroyed.
#define KIVO_PART_PHASES(X)        \
  X(Enable, OnEnable)              \
  X(Disable, OnDisable)            \
  X(Start, Start)                  \
  X(Update, ManagedUpdate)         \
  X(LateUpdate, ManagedLateUpdate) \
  X(LoadSync)                      \
  X(Hold)                          \
  X(Move)                          \
  X(Release)                       \
  X(Validate, OnValidate)          \
  X(Destroy, OnDestroy)

/// The phases, and last `Wake`, which names the order in which the parts wake, save and load.
enum class PartPhase : unsigned char {
#define KIVO_PHASE_ENUMERATOR(phase, ...) phase,
  KIVO_PART_PHASES(KIVO_PHASE_ENUMERATOR) Wake
#undef KIVO_PHASE_ENUMERATOR
};
inline constexpr int kPhaseCount = static_cast<int>(PartPhase::Wake) + 1;
/// Whether the phase runs every frame: only these pass over a part that is idle while off (`kIdleWhileOff`) and off.
constexpr bool RunsEachFrame(PartPhase phase) { return phase == PartPhase::Update || phase == PartPhase::LateUpdate; }

/// One ability of a world object: a plain member of its container, declared once by naming it where the container is
/// registered. The container wakes it and calls each of the phases below in the order of its declaration, or in the
/// order that the container states with PHASE_ORDER. Nothing calls them by hand.
class KivoComponent : public Tracked {
 public:
  /// The owner's object, once woken.
  Ref<GameObject> MyTransform;
  /// Woken after this one, first to last: the parts among its registered fields, the most derived class's first,
  /// unless the class has filled it itself before it calls `KivoComponent::Awake` (another order, a list of structs).
  List<Ref<KivoComponent>> SubComponents;
  /// What OnEnable subscribes here ends after OnDisable, and with the container.
  Subscriptions Subscribed;
  /// Set in the data. Each phase is called all the same; a part that is not enabled ignores it where it should.
  /// Last, beside the fields of the part's own class, which a phase reads together with it.
  bool Enabled = false;

  /// Nothing of a part is saved or loaded by these: its state lies in its owner's record. No part overrides them.
  virtual void SaveComponent() {}
  virtual void LoadComponent() {}
  /// Overrides call this first.
  virtual void Awake(const Ref<ComponentContainer>& owner);
  /// How a part that a component other than a container holds is woken, before the holder's own Awake: it shares
  /// the holder's lifetime, sounds and moves from its object, and wakes its own parts alike.
  void WakeOn(Component& holder);
  /// What a part prepares of itself once woken, by either way.
  virtual void OnWoken() {}
  /// For the order of a phase that a part states for its own parts, which runs nothing of it while the part is off.
  bool IsOn() const { return Enabled; }

  // The owner's phases, `OnOwnerEnable` to `OnOwnerDestroy`. Only those that a class overrides are called. The update
  // runs every frame, in the owner's managed update; the load sync brings an object made during play in line with its
  // state; the validation checks the authored fields, as the owner's own does; the destruction lets go of what
  // outlives the owner: statics, routines kept elsewhere, stock to give back.
#define KIVO_PHASE_HOOK(phase, ...) \
  virtual void OnOwner##phase() {}
  KIVO_PART_PHASES(KIVO_PHASE_HOOK)
#undef KIVO_PHASE_HOOK

  /// What makes the authored part dead on this container, and its fix; empty when nothing does. The container's check
  /// refuses it, which the bake reports with file and line.
  virtual std::string Problem(const ComponentContainer& owner) const { return {}; }
};

/// The sub-component at `address`, if the registered field there is one.
KivoComponent* PartAt(const FieldInfo& field, void* address);
/// Calls `visit` with each sub-component among the registered fields of the object of class `type` at `start`, its
/// most derived address, and the class that registers it: the most derived class's first, each class's in the order
/// of its registration.
void ForEachPart(const std::type_info& type, void* start,
                 const std::function<void(const ClassInfo& level, const FieldInfo& field, KivoComponent& part)>& visit);

/// The problem of a switch that is enabled on a thing of its own that hears no taps and that nothing else of its
/// tree can switch, or empty. Only the fields that a class declares with REGISTER_SWITCHES can switch what they name.
std::string UntappableSwitch(const KivoComponent& part, const ComponentContainer& owner);

/// Beside a class's registration, in its source file: those of its registered fields through which it switches, taps
/// or steps the switches that they name, by any of their references. A field that only reads, shows or links to what
/// it names is left out. A switch without a touch parser of its own passes the data check only where one of these
/// names it.
#define REGISTER_SWITCHES(Class, ...) KIVO_REGISTER_MARKED(Class, __VA_ARGS__)

/// Set in KivoClassTraits for a class that states `static constexpr bool kIdleWhileOff = true;`: its hooks of the
/// phases that run every frame do nothing while it is not enabled, so the container leaves them out then, without
/// calling them.
inline constexpr unsigned kIdleWhileOffTrait = 1u << 16;

/// One bit for each phase that the class may override; the registration of a sub-component notes it.
template <class T>
  requires std::is_base_of_v<KivoComponent, T>
unsigned KivoClassTraits(T*) {
  unsigned traits = (requires { requires T::kIdleWhileOff; }) ? kIdleWhileOffTrait : 0u;
  // A name that the class hides with a method of other parameters counts as overridden: calling it costs nothing.
#define KIVO_PHASE_BIT(phase, ...)                                                                               \
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnOwner##phase), void (KivoComponent::*)()>; }) \
    traits |= 1u << int(PartPhase::phase);
  KIVO_PART_PHASES(KIVO_PHASE_BIT)
#undef KIVO_PHASE_BIT
  return traits;
}

}  // namespace kivo
