#pragma once

#include "engine/base/strings.h"
#include "engine/data/field_type.h"
#include "engine/scene/asset.h"
#include "engine/scene/behaviour.h"

// One line in a class's source file, directly in namespace kivo, names its authored fields. Loading, cloning, checking
// and dumping all derive from it. Private fields may be named; data files drop a trailing underscore. A class with
// `void BeforeStore()` has it called before its fields are dumped or copied into a clone, and one with
// `void AfterRestore()` after they were loaded or copied from the original.

/// A component, also an abstract one that others derive from.
#define REGISTER_COMPONENT(Class, Base, ...) KIVO_REGISTER(Class, Base, Component, __VA_ARGS__)
/// A data asset. Its file has the class's name as its one key.
#define REGISTER_ASSET(Class, Base, ...) KIVO_REGISTER(Class, Base, Asset, __VA_ARGS__)
/// A plain class with a registered base, held by value in a field.
#define REGISTER_SUBCOMPONENT(Class, Base, ...) KIVO_REGISTER(Class, Base, Plain, __VA_ARGS__)
/// A plain class without one.
#define REGISTER_STRUCT(Class, ...) KIVO_REGISTER(Class, void, Plain, __VA_ARGS__)

/// Run-time fields, which dumps show and play scripts can test, but which are neither loaded nor cloned.
#define REGISTER_STATE(Class, ...) KIVO_MEMBERS(State, Class, "", void, Plain, __VA_ARGS__)
/// Methods that clips, buttons and the host call by name. Each takes nothing, or one int, float or text.
#define REGISTER_METHODS(Class, ...) KIVO_MEMBERS(Methods, Class, "", void, Plain, __VA_ARGS__)
/// Fields that a layer above singles out for itself (`ClassInfo::marked`), through a macro of its own that names it.
#define KIVO_REGISTER_MARKED(Class, ...) KIVO_MEMBERS(Marked, Class, "", void, Plain, __VA_ARGS__)

namespace kivo {
/// The fallback for classes that the layers above have nothing to note of.
inline unsigned KivoClassTraits(const void*) { return 0; }
}  // namespace kivo

namespace kivo::registration {

enum class Role { Fields, State, Methods, Marked };

void SetName(ClassInfo& info, std::string_view name);
List<std::string> SplitNames(std::string_view names);

template <class Class, auto Member>
void* Locate(void* instance) {
  return &(static_cast<Class*>(instance)->*Member);
}

template <class Class, auto Member>
FieldInfo DescribeField() {
  using Type = std::remove_reference_t<decltype(std::declval<Class&>().*Member)>;
  return {"", &Locate<Class, Member>, &kOperations<Type>, &typeid(Type)};
}

template <class Class, class Result, class Owner, class... Param>
void Call(Class& instance, Result (Owner::*method)(Param...), std::string_view argument) {
  [[maybe_unused]] const auto convert = [&]<class T>(std::type_identity<T>) {
    if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<T>(ParseNumber(argument).value_or(argument == "true" ? 1 : 0));
    } else {
      return T(argument);
    }
  };
  (instance.*method)(convert(std::type_identity<std::remove_cvref_t<Param>>())...);
}

template <class Class, class Base, ClassInfo::Kind kind>
void DescribeClass(ClassInfo& info, const char* name) {
  info.kind = kind;
  info.size = sizeof(Class);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, Class>);
    info.base = &ClassInfo::Of(typeid(Base));
    info.to_base = [](void* instance) -> void* { return static_cast<Base*>(static_cast<Class*>(instance)); };
  }
  if constexpr (std::is_base_of_v<Tracked, Class>) {
    info.to_tracked = [](void* instance) -> Tracked* { return static_cast<Class*>(instance); };
  }
  if constexpr (requires(Class& instance) { instance.BeforeStore(); }) {
    info.before_store = [](void* instance) { static_cast<Class*>(instance)->BeforeStore(); };
  }
  if constexpr (requires(Class& instance) { instance.AfterRestore(); }) {
    info.after_restore = [](void* instance) { static_cast<Class*>(instance)->AfterRestore(); };
  }
  if constexpr (kind != ClassInfo::Kind::Plain && std::is_default_constructible_v<Class>) {
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<Class>(); };
  }
  info.traits = KivoClassTraits(static_cast<Class*>(nullptr));
  SetName(info, name);
}

/// The names as they were written.
template <Role role, class Class>
struct Spelling;

/// Explicitly instantiated by the macros: that is the one place where C++ lets private members be named.
template <Role role, class Class, class Base, ClassInfo::Kind kind, auto... Members>
struct Registrar {
  static bool Register() {
    ClassInfo& info = ClassInfo::Of(typeid(Class));
    const List<std::string> names = SplitNames(Spelling<role, Class>::kMembers);
    if constexpr (role == Role::Methods) {
      info.methods = {MethodInfo{"", [](void* instance, std::string_view argument) {
                                   Call(*static_cast<Class*>(instance), Members, argument);
                                 }}...};
      for (int i = 0; i < info.methods.Count(); ++i) info.methods[i].name = names[i];
    } else {
      List<FieldInfo>& fields = role == Role::Fields ? info.fields : role == Role::State ? info.state : info.marked;
      fields = List<FieldInfo>{DescribeField<Class, Members>()...};
      for (int i = 0; i < fields.Count(); ++i) fields[i].name = names[i];
    }
    if constexpr (role == Role::Fields) DescribeClass<Class, Base, kind>(info, Spelling<role, Class>::kName);
    return true;
  }

  [[maybe_unused]] static inline const bool kRegistered = Register();
};

}  // namespace kivo::registration

#define KIVO_REGISTER(Class, Base, kind, ...) KIVO_MEMBERS(Fields, Class, #Class, Base, kind, __VA_ARGS__)

#define KIVO_MEMBERS(role, Class, name, Base, kind, ...)                         \
  template <>                                                                    \
  struct registration::Spelling<registration::Role::role, Class> {               \
    [[maybe_unused]] static constexpr const char* kName = name;                  \
    static constexpr const char* kMembers = #__VA_ARGS__;                        \
  };                                                                             \
  template struct registration::Registrar<registration::Role::role, Class, Base, \
                                          ClassInfo::Kind::kind __VA_OPT__(      \
                                              KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__)))>

// Turns "a, b" into ", &Class::a, &Class::b", for up to 86 names.
#define KIVO_POINTERS(Class, first, ...) , &Class::first __VA_OPT__(KIVO_POINTERS_AGAIN KIVO_PARENS(Class, __VA_ARGS__))
#define KIVO_POINTERS_AGAIN() KIVO_POINTERS
#define KIVO_PARENS ()
#define KIVO_RESCAN(...) KIVO_RESCAN_16(KIVO_RESCAN_16(KIVO_RESCAN_16(KIVO_RESCAN_16(__VA_ARGS__))))
#define KIVO_RESCAN_16(...) KIVO_RESCAN_4(KIVO_RESCAN_4(KIVO_RESCAN_4(KIVO_RESCAN_4(__VA_ARGS__))))
#define KIVO_RESCAN_4(...) KIVO_RESCAN_1(KIVO_RESCAN_1(KIVO_RESCAN_1(KIVO_RESCAN_1(__VA_ARGS__))))
#define KIVO_RESCAN_1(...) __VA_ARGS__
