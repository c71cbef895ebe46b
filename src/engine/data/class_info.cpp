/*
 * Keeps one table of class descriptions and uses it to find, dump and call members of objects
 * known only by address. Each lookup starts at the object's dynamic type and climbs through
 * `base`, passing the address through `to_base` at each step. An address must therefore always
 * belong to the class whose entry is asked.
 */
#include "engine/data/class_info.h"

#include <map>

#include "engine/base/strings.h"
#include "engine/data/register.h"

namespace kivo {
namespace {

struct Registry {
  // Entries of an unordered_map stay in place as it grows, so the pointers in `by_name` and in
  // `base` remain valid.
  std::unordered_map<std::type_index, ClassInfo> by_type;
  std::map<std::string, const ClassInfo*, std::less<>> by_name;
};

Registry& Classes() {
  // Without destruction at exit, the table can still be used while other statics are torn down.
  [[clang::no_destroy]] static Registry registry;
  return registry;
}

}  // namespace

ClassInfo& ClassInfo::Of(const std::type_info& type) { return Classes().by_type[type]; }

const ClassInfo* ClassInfo::Find(std::string_view name) {
  const auto found = Classes().by_name.find(name);
  return found == Classes().by_name.end() ? nullptr : found->second;
}

List<const ClassInfo*> ClassInfo::All() {
  List<const ClassInfo*> all;
  for (const auto& [name, info] : Classes().by_name) all.Add(info);
  return all;
}

FieldAccess ClassInfo::FindField(void* instance, std::string_view path) const {
  // For "Tappable.IsOn" this is "Tappable"; the plain class of that field is then asked for
  // "IsOn". A dotted path into a field that is no registered plain class finds nothing.
  const std::string_view first = path.substr(0, path.find('.'));
  for (const List<FieldInfo>* list : {&fields, &state}) {
    for (const FieldInfo& field : *list) {
      if (field.name != first) continue;
      if (first == path) return {field.locate(instance), &field};
      if (!field.operations->plain_class) return {};
      return Of(*field.operations->plain_class).FindField(field.locate(instance), path.substr(first.size() + 1));
    }
  }
  return base ? base->FindField(to_base(instance), path) : FieldAccess();
}

bool ClassInfo::CallMethod(void* instance, std::string_view method, std::string_view argument) const {
  const auto found = std::ranges::find(methods, method, &MethodInfo::name);
  // The class's own methods come first, so a method hides one of the same name in a base.
  if (found == methods.end()) return base && base->CallMethod(to_base(instance), method, argument);
  found->call(instance, argument);
  return true;
}

Node ClassInfo::Dump(const void* instance) const {
  void* const object = const_cast<void*>(instance);
  // Runs once, for the class asked; DumpOwnAndBase does not repeat it for the bases. The hook may
  // change the object although it came in as const.
  if (before_store) before_store(object);
  return DumpOwnAndBase(object);
}

Node ClassInfo::DumpOwnAndBase(void* object) const {
  Node node = base ? base->DumpOwnAndBase(to_base(object)) : Node::MakeMap();
  for (const List<FieldInfo>* list : {&fields, &state}) {
    for (const FieldInfo& field : *list) node.Set(field.name, field.operations->dump(field.locate(object)));
  }
  return node;
}

void ClassInfo::ForEachReference(const void* instance, const std::function<void(const Life*)>& seen) const {
  void* const object = const_cast<void*>(instance);
  if (base) base->ForEachReference(to_base(object), seen);
  for (const List<FieldInfo>* list : {&fields, &state}) {
    for (const FieldInfo& field : *list) field.operations->references(field.locate(object), seen);
  }
}

FieldAccess FindField(Object& object, std::string_view path) {
  // The cast to void* gives the start of the complete object, which is the address that the entry
  // of its dynamic type expects.
  return ClassInfo::Of(typeid(object)).FindField(dynamic_cast<void*>(&object), path);
}

bool CallMethod(Object& object, std::string_view method, std::string_view argument) {
  return ClassInfo::Of(typeid(object)).CallMethod(dynamic_cast<void*>(&object), method, argument);
}

Node DumpFields(const Object& object) { return ClassInfo::Of(typeid(object)).Dump(dynamic_cast<const void*>(&object)); }

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
  bool heard = false;
  for (const Ref<Component>& component : GetComponents<Component>()) {
    // The reference is tested right before its call, as an earlier call may have destroyed the
    // component. `|=` does not cut the loop short, so later components hear the message too. A
    // false from Guarded also counts as heard.
    if (component && !Guarded([&] { heard |= CallMethod(*component, method, argument); })) heard = true;
  }
  return heard;
}

namespace registration {

void SetName(ClassInfo& info, std::string_view name) {
  info.name = name;
  // Plain classes stay out of `by_name`, so Find and All do not show them.
  if (info.kind != ClassInfo::Kind::Plain) Classes().by_name[info.name] = &info;
}

List<std::string> SplitNames(std::string_view names) {
  List<std::string> result;
  for (const std::string& written : Split(names, ',')) {
    std::string_view name = Trim(written);
    // "speed_, count_" gives "speed" and "count".
    if (name.ends_with('_')) name.remove_suffix(1);
    result.emplace_back(name);
  }
  return result;
}

}  // namespace registration

}  // namespace kivo
