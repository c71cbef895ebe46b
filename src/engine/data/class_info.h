#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/list.h"
#include "engine/data/node.h"
#include "engine/scene/object.h"

namespace kivo {

class Cloner;
class Loader;

/// How values of one type are loaded, copied and shown.
struct TypeOperations {
  void (*load)(void* value, const Node& node, Loader& loader);
  void (*copy)(void* to, const void* from, Cloner& cloner);
  Node (*dump)(const void* value);
  /// Calls `seen` with the life of what each reference within the value points at, null or gone ones too.
  void (*references)(const void* value, const std::function<void(const Life*)>& seen);
  /// Set for registered plain classes, whose own fields can be reached by path.
  const std::type_info* plain_class;
};

/// A registered field: its name, where it lies in an instance and how to load, dump and copy it.
struct FieldInfo {
  std::string name;
  /// From an instance of the class that declares the field.
  void* (*locate)(void* instance);
  const TypeOperations* operations;
  const std::type_info* type;
};

/// A registered method, called with one text argument.
struct MethodInfo {
  std::string name;
  void (*call)(void* instance, std::string_view argument);
};

/// A field of one particular object.
struct FieldAccess {
  explicit operator bool() const { return address != nullptr; }
  /// Null unless the field is exactly a T.
  template <class T>
  T* As() const {
    return address && *field->type == typeid(T) ? static_cast<T*>(address) : nullptr;
  }
  Node Dump() const { return field->operations->dump(address); }

  void* address = nullptr;
  const FieldInfo* field = nullptr;
};

/// What registration recorded of one class.
struct ClassInfo {
  enum class Kind { Plain, Component, Asset };

  /// Makes the entry if there is none yet.
  static ClassInfo& Of(const std::type_info& type);
  /// Null when no such class is registered.
  static const ClassInfo* Find(std::string_view name);
  static List<const ClassInfo*> All();

  /// Calls `visit(field, address)` for the authored fields, the base classes' first.
  template <class Visit>
  void ForEachField(void* instance, const Visit& visit) const {
    if (base) base->ForEachField(to_base(instance), visit);
    for (const FieldInfo& field : fields) visit(field, field.locate(instance));
  }

  /// By a path such as "Tappable.IsOn". Finds run-time fields too.
  FieldAccess FindField(void* instance, std::string_view path) const;
  bool CallMethod(void* instance, std::string_view method, std::string_view argument) const;
  /// The authored and the run-time fields, after the class's `BeforeStore`.
  Node Dump(const void* instance) const;
  /// What each reference among the authored and the run-time fields points at, within plain members too.
  void ForEachReference(const void* instance, const std::function<void(const Life*)>& seen) const;
  bool DerivesFrom(const ClassInfo& other) const { return this == &other || (base && base->DerivesFrom(other)); }

  /// Empty until the class is registered.
  std::string name;
  Kind kind = Kind::Plain;
  std::size_t size = 0;
  const ClassInfo* base = nullptr;
  void* (*to_base)(void* instance) = nullptr;
  /// Null for an abstract or plain class.
  std::unique_ptr<Object> (*create)() = nullptr;
  /// Null unless the class derives from Tracked.
  Tracked* (*to_tracked)(void* instance) = nullptr;
  /// Null unless the class has `void BeforeStore()`, which runs before its fields are dumped or copied into a clone.
  void (*before_store)(void* instance) = nullptr;
  /// Null unless the class has `void AfterRestore()`, which runs after its fields were loaded or copied from the
  /// original. What it raises stops the load.
  void (*after_restore)(void* instance) = nullptr;
  /// What the layers above note of the class for themselves (see KivoClassTraits); 0 by default.
  unsigned traits = 0;
  List<FieldInfo> fields;
  List<FieldInfo> state;
  /// Fields that the layers above single out for themselves, among the authored ones; neither loaded nor dumped by
  /// this entry.
  List<FieldInfo> marked;
  List<MethodInfo> methods;

 private:
  Node DumpOwnAndBase(void* object) const;
};

/// The field of a component or asset, for clips and test scripts.
FieldAccess FindField(Object& object, std::string_view path);
/// Calls a method listed in REGISTER_METHODS; returns whether there is one.
bool CallMethod(Object& object, std::string_view method, std::string_view argument = "");
Node DumpFields(const Object& object);

}  // namespace kivo
