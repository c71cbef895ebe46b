#include "core/objects/component_container.h"

#include <algorithm>
#include <array>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "core/assets/prefab_path_lookup.h"
#include "core/playset_object/playset_object.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animator.h"
#include "scenes/entries/load_world_handler.h"
#include "scenes/records/record_type_of.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ComponentContainer, CountedBehaviour, MySaveState, DepthSorting);
REGISTER_STATE(ComponentContainer, LoadedThis, Falling);

namespace phases {
namespace {

using OrderKey = std::pair<const ClassInfo*, PartPhase>;

/// As each class states them, `BaseOrder` among their names.
std::map<OrderKey, StatedOrder>& Stated() {
  static std::map<OrderKey, StatedOrder> orders;
  return orders;
}

/// With the bases' lists put in, once asked for: every list is registered by then.
std::map<OrderKey, StatedOrder>& Expanded() {
  static std::map<OrderKey, StatedOrder> orders;
  return orders;
}

constexpr std::string_view kBaseOrder = "BaseOrder";
#define KIVO_PHASE_NAME(phase, ...) #phase,
constexpr std::array<std::string_view, kPhaseCount> kPhaseNames = {KIVO_PART_PHASES(KIVO_PHASE_NAME) "Wake"};
#undef KIVO_PHASE_NAME
/// The container's own callback of each phase, which a derived class overrides; empty where the container calls the
/// phase itself.
#define KIVO_CALLBACK_NAME(phase, ...) #__VA_ARGS__,
constexpr std::array<std::string_view, kPhaseCount> kCallbackNames = {KIVO_PART_PHASES(KIVO_CALLBACK_NAME) ""};
#undef KIVO_CALLBACK_NAME

}  // namespace

void SetOrder(const std::type_info& container, PartPhase phase, List<PhaseStep> steps, List<const void*> members,
              std::string_view names) {
  Stated()[{&ClassInfo::Of(container), phase}] = {std::move(steps), std::move(members),
                                                  registration::SplitNames(names)};
}

const StatedOrder* OrderOf(const ClassInfo& container, PartPhase phase) {
  const OrderKey key{&container, phase};
  if (const auto done = Expanded().find(key); done != Expanded().end()) return &done->second;
  const auto found = Stated().find(key);
  if (found == Stated().end()) return nullptr;
  const StatedOrder& own = found->second;
  StatedOrder order;
  for (int i = 0; i < own.steps.Count(); ++i) {
    if (own.names[i] != kBaseOrder) {
      order.steps.Add(own.steps[i]);
      order.members.Add(own.members[i]);
      order.names.Add(own.names[i]);
      continue;
    }
    if (std::ranges::count(own.names, kBaseOrder) > 1) {
      Raise("{}'s list of {} names BaseOrder twice", container.name, kPhaseNames[static_cast<int>(phase)]);
    }
    const StatedOrder* base = nullptr;
    for (const ClassInfo* above = container.base; above && !base; above = above->base) base = OrderOf(*above, phase);
    if (!base) {
      Raise("{}'s list of {} names BaseOrder, but no class it derives from states one: name its steps instead",
            container.name, kPhaseNames[static_cast<int>(phase)]);
    }
    // A step that the list names itself runs only where it does: the same member, or the callback it overrides.
    const std::string callback(kCallbackNames[static_cast<int>(phase)]);
    for (int j = 0; j < base->steps.Count(); ++j) {
      if (own.members.Contains(base->members[j]) || (base->names[j] == callback && own.names.Contains(callback))) {
        continue;
      }
      PhaseStep step = base->steps[j];
      ++step.depth;
      order.steps.Add(step);
      order.members.Add(base->members[j]);
      order.names.Add(base->names[j]);
    }
  }
  return &Expanded().emplace(key, std::move(order)).first->second;
}

}  // namespace phases

namespace {

Ref<ComponentContainer> BaseObjectOn(const Ref<GameObject>& object) {
  const Ref<ComponentContainer> container = object->GetComponent<ComponentContainer>();
  return container && container->DepthSorting.IsBase() ? container : nullptr;
}

}  // namespace

// Driving the sub-components

struct ComponentContainer::Program {
  struct Step {
    /// From the container, for a sub-component found by its registration.
    std::ptrdiff_t offset = 0;
    PhaseStep named;
    /// From the container, of the step's sub-component and of its flag `Enabled`, if it has one: read ahead.
    std::ptrdiff_t start = -1;
    std::ptrdiff_t ahead = -1;
  };
  /// The registered sub-components, with their names, in the order of declaration.
  struct Part {
    std::ptrdiff_t offset;
    std::string name;
    unsigned phases;
    /// The class that registers it.
    const ClassInfo* level;
  };
  List<Part> parts;
  std::array<List<Step>, kPhaseCount> steps;
  std::array<bool, kPhaseCount> stated{};
  /// Whether a phase is more than the container's own callback.
  std::array<bool, kPhaseCount> drives{};
  /// Of the update and of the late update: where the flags `Enabled` of their parts lie.
  std::array<List<std::ptrdiff_t>, 2> flags;
};

namespace {

/// Of the part and of those inside it.
void EndSubscriptions(KivoComponent& part) {
  part.Subscribed.Clear();
  for (const Ref<KivoComponent>& inner : part.SubComponents) EndSubscriptions(*inner);
}

/// Of the parts inside `part`, at any depth, the first with phases of its own of which its holder's class overrides
/// none, so that no order of its holder can drive it, as "Inner is driven in none of its phases: ..." with the fix;
/// empty when there is none. A part that its holder's order of waking leaves out never wakes, on purpose.
std::string UndrivenPartOf(KivoComponent& part) {
  const ClassInfo& holder = ClassInfo::Of(typeid(part));
  List<Ref<KivoComponent>> woken;
  const phases::WakeOrder order = phases::WakeOrderOf(typeid(part));
  if (order) order(part, woken);
  const unsigned phases = (1u << static_cast<int>(PartPhase::Wake)) - 1;
  std::string found;
  holder.ForEachField(dynamic_cast<void*>(&part), [&](const FieldInfo& field, void* address) {
    KivoComponent* const inner = found.empty() ? PartAt(field, address) : nullptr;
    if (!inner || (order && !woken.Contains(inner))) return;
    if (const std::string deeper = UndrivenPartOf(*inner); !deeper.empty()) {
      found = field.name + "'s part " + deeper;
    } else if (const unsigned own = ClassInfo::Of(*field.operations->plain_class).traits & phases;
               own && !(own & holder.traits)) {
      found = fmt::format("{} is driven in none of its phases: name it in a PART_PHASE_ORDER list of {}", field.name,
                          holder.name);
    }
  });
  return found;
}

void CallHook(KivoComponent& part, PartPhase phase) {
  switch (phase) {
#define KIVO_HOOK_CASE(name, ...) \
  case PartPhase::name: return part.OnOwner##name();
    KIVO_PART_PHASES(KIVO_HOOK_CASE)
#undef KIVO_HOOK_CASE
    case PartPhase::Wake: return;
  }
}

}  // namespace

const ComponentContainer::Program& ComponentContainer::ProgramOf(ComponentContainer& container) {
  static std::unordered_map<std::type_index, std::unique_ptr<Program>> programs;
  if (const auto found = programs.find(typeid(container)); found != programs.end()) return *found->second;
  // Kept only once whole: a refused list leaves none behind.
  auto program = std::make_unique<Program>();
  const auto offset_of = [&](const KivoComponent* part) {
    return reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&container);
  };

  // The most derived class's parts first, each class's in the order of its registration.
  const ClassInfo& container_level = ClassInfo::Of(typeid(ComponentContainer));
  ForEachPart(typeid(container), dynamic_cast<void*>(&container),
              [&](const ClassInfo& level, const FieldInfo& field, KivoComponent& part) {
                const ClassInfo& type = ClassInfo::Of(*field.operations->plain_class);
                program->parts.Add({offset_of(&part), field.name, type.traits, &level});
              });

  // Each phase: the order that the nearest class states, or the container's own callback and then the parts.
#define KIVO_OWN_CALLBACK(phase, ...) {__VA_OPT__([](ComponentContainer& c) { c.__VA_ARGS__(); })},
  const std::array<void (*)(ComponentContainer&), kPhaseCount> own = {{KIVO_PART_PHASES(KIVO_OWN_CALLBACK) nullptr}};
#undef KIVO_OWN_CALLBACK
  for (int p = 0; p < kPhaseCount; ++p) {
    const PartPhase phase = static_cast<PartPhase>(p);
    const phases::StatedOrder* stated = nullptr;
    const ClassInfo* stated_by = nullptr;
    for (const ClassInfo* info = &ClassInfo::Of(typeid(container)); info && !stated; info = info->base) {
      stated = phases::OrderOf(*info, phase);
      stated_by = info;
    }
    List<Program::Step>& steps = program->steps[p];
    if (stated) {
      program->stated[p] = true;
      for (const PhaseStep& step : stated->steps) steps.Add({0, step});
      // The parts of a derived class that states no order of waking of its own wake after those of the list.
      if (phase == PartPhase::Wake) {
        for (const Program::Part& part : program->parts) {
          if (!stated_by->DerivesFrom(*part.level)) steps.Add({part.offset, {}});
        }
      }
      continue;
    }
    if (phase == PartPhase::Wake) {
      // The container's own parts, the save state and the depth sorter, wake last: Awake adds them after these.
      for (const Program::Part& part : program->parts) {
        if (part.level != &container_level) steps.Add({part.offset, {}});
      }
      continue;
    }
    // The parts of the container itself, the save state and the depth sorter, are those of the base of every class:
    // they start before the class's own start, and end right after its own destruction, before the other parts.
    const auto add_parts = [&](bool containers_own) {
      for (const Program::Part& part : program->parts) {
        if ((part.level == &container_level) == containers_own && part.phases & 1u << p) {
          steps.Add({part.offset, {.traits = part.phases}});
        }
      }
    };
    if (phase != PartPhase::Destroy) add_parts(true);
    if (own[p]) steps.Add({0, {.method = own[p]}});
    if (phase == PartPhase::Destroy) add_parts(true);
    add_parts(false);
    program->drives[p] = steps.Count() > (own[p] ? 1 : 0);
  }
  const char* const base = reinterpret_cast<const char*>(&container);
  for (List<Program::Step>& steps : program->steps) {
    for (Program::Step& step : steps) {
      if (step.named.method || step.named.guard) continue;
      const KivoComponent* part =
          step.named.part ? step.named.part(container) : reinterpret_cast<const KivoComponent*>(base + step.offset);
      step.start = reinterpret_cast<const char*>(part) - base;
      step.ahead = reinterpret_cast<const char*>(&part->Enabled) - base;
    }
  }
  for (const PartPhase phase : {PartPhase::Update, PartPhase::LateUpdate}) {
    for (const Program::Step& step : program->steps[static_cast<int>(phase)]) {
      if (step.ahead >= 0) program->flags[phase == PartPhase::LateUpdate].Add(step.ahead);
    }
  }
  for (int p = 0; p < kPhaseCount; ++p) {
    program->drives[p] = program->drives[p] || program->stated[p];
    if (!RunsEachFrame(static_cast<PartPhase>(p))) {
      for (Program::Step& step : program->steps[p]) step.named.traits &= ~kIdleWhileOffTrait;
    }
  }
  return *(programs[typeid(container)] = std::move(program));
}

void ComponentContainer::RunPhase(PartPhase phase) {
  if (!program_) program_ = &ProgramOf(*this);
  const List<Program::Step>& steps = program_->steps[static_cast<int>(phase)];
  char* self = reinterpret_cast<char*>(this);
  bool skipping = false;
  // Of the guard that answered last.
  unsigned char guard_depth = 0;
  for (const Program::Step& step : steps) {
    if (step.named.hook) {
      if (!skipping) step.named.hook(*this);
    } else if (step.named.guard) {
      // A guard of a base's list is not asked while one of the list that names it leaves out its steps.
      if (skipping && step.named.depth > guard_depth) continue;
      skipping = !step.named.guard(*this);
      guard_depth = step.named.depth;
    } else if (skipping) {
      continue;
    } else if (step.named.method) {
      step.named.method(*this);
    } else {
      // A part found by its registration; a list's parts call their hooks directly, above.
      KivoComponent& part = *reinterpret_cast<KivoComponent*>(self + step.offset);
      if (!(step.named.traits & kIdleWhileOffTrait) || part.Enabled) CallHook(part, phase);
    }
  }
  if (phase != PartPhase::Disable) return;
  for (const Ref<KivoComponent>& part : MyComponents) EndSubscriptions(*part);
  for (const Program::Part& part : program_->parts)
    reinterpret_cast<KivoComponent*>(self + part.offset)->Subscribed.Clear();
}

void ComponentContainer::ReadAhead(bool late) const {
  if (!program_) return;
  const char* self = reinterpret_cast<const char*>(this);
  // The parts lie apart in the container, often a cache line each. Their flags `Enabled` were asked for before
  // (FlagsToReadAhead): of each part that will be called, its head, and the first fields of its own class beside
  // the flag. Most parts of most things are off.
  for (const Program::Step& step :
       program_->steps[static_cast<int>(late ? PartPhase::LateUpdate : PartPhase::Update)]) {
    if (step.ahead < 0) continue;
    if ((step.named.traits & kIdleWhileOffTrait) && !*reinterpret_cast<const bool*>(self + step.ahead)) continue;
    __builtin_prefetch(self + step.start);
    __builtin_prefetch(self + step.ahead + 64);
  }
  ReadAheadOwnFields(late);
  if (IsAlive()) Holder().ReadAheadPose();
}

const List<std::ptrdiff_t>* ComponentContainer::FlagsToReadAhead(bool late) const {
  return program_ ? &program_->flags[late] : nullptr;
}

void ComponentContainer::RunCallback(Callback callback) {
  switch (callback) {
    case Callback::Enable: return RunPhase(PartPhase::Enable);
    case Callback::Disable: return RunPhase(PartPhase::Disable);
    case Callback::Start: return RunPhase(PartPhase::Start);
    case Callback::Validate: RefuseUnworkableParts(); return RunPhase(PartPhase::Validate);
    case Callback::Destroy: return RunPhase(PartPhase::Destroy);
  }
}

void ComponentContainer::Awake() {
  if (!program_) program_ = &ProgramOf(*this);
  RunsPartsInUpdate = program_->drives[static_cast<int>(PartPhase::Update)];
  RunsPartsInLateUpdate = program_->drives[static_cast<int>(PartPhase::LateUpdate)];
  // A list of structs that the registration cannot reach has added its parts already; the registered ones follow.
  char* self = reinterpret_cast<char*>(this);
  for (const Program::Step& step : program_->steps[static_cast<int>(PartPhase::Wake)]) {
    if (step.named.part) {
      MyComponents.AddOnce(step.named.part(*this));
    } else if (!step.named.method && !step.named.guard) {
      MyComponents.AddOnce(reinterpret_cast<KivoComponent*>(self + step.offset));
    }
  }
  MyComponents.Add(&MySaveState);
  MyComponents.Add(&DepthSorting);
  for (int i = MyComponents.Count() - 1; i >= 0; --i) MyComponents[i]->Awake(this);
}

void ComponentContainer::TakePartsOf(const std::type_info& type, void* entry) {
  ForEachPart(type, entry, [&](const ClassInfo&, const FieldInfo&, KivoComponent& part) { MyComponents.Add(&part); });
}

void ComponentContainer::RefuseUnworkableParts() {
  const Program& program = ProgramOf(*this);
  char* self = reinterpret_cast<char*>(this);
  const std::string& type = ClassInfo::Of(typeid(*this)).name;
  for (const Program::Part& part : program.parts) {
    KivoComponent* component = reinterpret_cast<KivoComponent*>(self + part.offset);
    if (const std::string problem = RefuseDeadParts ? component->Problem(*this) : ""; !problem.empty()) {
      Raise("{}'s sub-component {}: {}", type, part.name, problem);
    }
    // Left out of one list on purpose, perhaps; but a part with phases of its own that no phase drives is dead. The
    // engine and the updater run the phases of the object's life whether or not a list states them; those without a
    // callback of the container's, the touch phases and the load sync, run only where it calls them, through a list.
    bool has_phases = false, driven = false;
    for (int p = 0; p < kPhaseCount; ++p) {
      if (!(part.phases & 1u << p)) continue;
      has_phases = true;
      driven = driven || (!program.stated[p] && !phases::kCallbackNames[p].empty()) ||
               std::ranges::any_of(program.steps[p], [&](const Program::Step& step) {
                 return step.named.part && step.named.part(*this) == component;
               });
    }
    if (has_phases && !driven) {
      Raise("{}'s sub-component {} is driven in none of its phases: name it in a PHASE_ORDER list of {}", type,
            part.name, type);
    }
    if (const std::string inner = UndrivenPartOf(*component); !inner.empty()) {
      Raise("{}'s sub-component {}'s part {}", type, part.name, inner);
    }
  }
}

namespace records {
namespace {

std::unordered_map<const ClassInfo*, RecordPtr (*)()>& RecordMakers() {
  static std::unordered_map<const ClassInfo*, RecordPtr (*)()> makers;
  return makers;
}

}  // namespace

void SetRecordOf(const std::type_info& container, RecordPtr (*make)()) {
  RecordMakers()[&ClassInfo::Of(container)] = make;
}

// A subclass is saved as its base unless it names a record of its own.
RecordPtr MakeRecordOf(const std::type_info& container) {
  for (const ClassInfo* info = &ClassInfo::Of(container); info; info = info->base) {
    const auto found = RecordMakers().find(info);
    if (found != RecordMakers().end()) return found->second();
  }
  return nullptr;
}

}  // namespace records

RecordPtr ComponentContainer::ConstructSerializableObject() {
  if (RecordPtr own = records::MakeRecordOf(typeid(*this))) return own;
  if (DepthSorting.IsBase()) return std::make_shared<SerializableBaseCC>();
  return std::make_shared<SerializableInternalCC>();
}

Ref<TouchInputParser> ComponentContainer::TappedThrough() const { return GetComponent<TouchInputParser>(); }

void ComponentContainer::HearTaps(double limit, std::function<void()> tapped) {
  const Ref<TouchInputParser> parser = TappedThrough();
  if (!parser) return;
  Subscribed.To(parser->OnRelease, this, [parser, limit, tapped = std::move(tapped)](const VTouch&, bool inside) {
    if (inside && parser->IsTap(limit)) tapped();
  });
}

bool ComponentContainer::IsPlayScene() const {
  if (!_isPlayScene) _isPlayScene = static_cast<bool>(FindInScene<LoadWorldHandler>());
  return *_isPlayScene;
}

bool ComponentContainer::HasTag(Tag tag) const { return TagBehaviour && TagBehaviour->Tags.Contains(tag); }

float ComponentContainer::GravityMod() const { return TagBehaviour ? TagBehaviour->GetGravityMod() : 1; }

std::string ComponentContainer::GetPrefabPath() const {
  return MySICC ? MySICC->serializableSaveState.GetPrefabPath() : PrefabPathLookup::GetSharedInstance()->GetPath(ID());
}

Ref<ComponentContainer> ComponentContainer::GetBaseObject() {
  if (DepthSorting.IsBase()) return this;
  const Ref<GameObject> parent = GetObject()->Parent();
  const Ref<ComponentContainer> above = parent ? parent->GetComponent<ComponentContainer>() : nullptr;
  return above ? above->GetBaseObject() : nullptr;
}

Ref<ComponentContainer> ComponentContainer::GetBasiestObject() {
  Ref<ComponentContainer> outermost = DepthSorting.IsBase() ? this : nullptr;
  for (Ref<GameObject> at = GetObject()->Parent(); at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) outermost = base;
  }
  return outermost;
}

Ref<ComponentContainer> ComponentContainer::GetBaseObjectForTransform(const Ref<GameObject>& transform) {
  for (Ref<GameObject> at = transform; at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) return base;
  }
  return nullptr;
}

void ComponentContainer::GetAllParentBaseObjects(List<Ref<ComponentContainer>>& list) const {
  for (Ref<GameObject> at = GetObject()->Parent(); at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) list.Add(base);
  }
}

void ComponentContainer::SetRenderersEnabled(bool enabled) {
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) renderer->SetEnabled(enabled);
}

List<Ref<ComponentContainer>> ComponentContainer::GetSerializableChildCCs() const {
  auto children = GetComponentsInChildren<ComponentContainer>(Inactive::Include);
  children.RemoveIf([&](const auto& child) { return child.Get() == this || child->MySaveState.ignoreSerialize; });
  return children;
}

void ComponentContainer::GetAnimatorsInHierarchyRecursively(const Ref<GameObject>& transform,
                                                            List<Ref<MeshAnimator>>& list) {
  if (const Ref<MeshAnimator> animator = transform->GetComponent<MeshAnimator>()) list.Add(animator);
  for (const Ref<GameObject>& child : transform->Children()) {
    if (!child->GetComponent<PlaysetObject>()) GetAnimatorsInHierarchyRecursively(child, list);
  }
}

void ComponentContainer::LogMissing(const std::type_info& type) const {
  Log::Error("Expected to find component of type {} but found none for {}",
             ReplaceAll(Demangle(type.name()), "kivo::", ""), Name());
}

}  // namespace kivo
