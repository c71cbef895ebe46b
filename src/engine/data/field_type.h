/*
 * Chooses at compile time how a field's type is loaded, cloned, dumped and searched for
 * references. Each FieldType offers the same four static functions, and those for containers and
 * holders pass their contents on to the FieldType of the inner type, so nested types need no code
 * of their own. Loading may need the Loader to find what a reference names, and copying asks the
 * Cloner what stands in for it. At the end, kOperations puts the four behind void pointers for
 * callers that know the type only at run time.
 */
#pragma once

#include <array>
#include <optional>

#include "engine/base/enum_name.h"
#include "engine/base/ordered_map.h"
#include "engine/data/class_info.h"
#include "engine/data/cloner.h"
#include "engine/data/loader.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace kivo {

/// Hears what a reference points at.
using SeenReference = std::function<void(const Life*)>;

/// How a field of type T is loaded, copied into a clone, shown in a dump and what its references point at. This one
/// serves registered plain classes.
template <class T>
struct FieldType {
  // Types that match no specialisation below end up here, so a raw pointer, for example, stops the
  // build instead of being treated as a class.
  static_assert(std::is_class_v<T>, "This type cannot be a registered field");
  // Only this general form has the marker; PlainClassOf looks for it to tell registered classes
  // from the rest.
  static constexpr bool kPlainClass = true;

  static void Load(T& value, const Node& node, Loader& loader) { loader.LoadFields(typeid(T), &value, node); }
  static void Copy(T& to, const T& from, Cloner& cloner) { cloner.CopyFields(typeid(T), &to, &from); }
  static Node Dump(const T& value) { return ClassInfo::Of(typeid(T)).Dump(&value); }
  static void References(const T& value, const SeenReference& seen) {
    ClassInfo::Of(typeid(T)).ForEachReference(&value, seen);
  }
};

// A type with a short form in data files declares these two functions beside itself, and is copied as a whole:
//   void FromNode(const Node&, T&);   Node ToNode(const T&);
void FromNode(const Node& node, bool& value);
void FromNode(const Node& node, std::string& value);
/// [x, y], or one number for both.
void FromNode(const Node& node, Vector2& value);
/// [x, y] or [x, y, z], or one number for all.
void FromNode(const Node& node, Vector3& value);
void FromNode(const Node& node, Vector4& value);
/// An angle about z, or three Euler angles.
void FromNode(const Node& node, Quaternion& value);
/// rrggbb, rrggbbaa, or three or four numbers from 0 to 1.
void FromNode(const Node& node, Color& value);
void FromNode(const Node& node, Color32& value);
/// [centre x, centre y, width, height], or {center, size}.
void FromNode(const Node& node, Bounds& value);
/// [x, y, width, height]
void FromNode(const Node& node, Rect& value);
// A field of type Node keeps its data as it stands, to be read later by its owner.
inline void FromNode(const Node& node, Node& value) { value = node; }
Node ToNode(const bool& value);
Node ToNode(const std::string& value);
Node ToNode(const Vector2& value);
Node ToNode(const Vector3& value);
Node ToNode(const Vector4& value);
Node ToNode(const Quaternion& value);
Node ToNode(const Color& value);
Node ToNode(const Color32& value);
Node ToNode(const Bounds& value);
Node ToNode(const Rect& value);
inline Node ToNode(const Node& value) { return value; }

// `value` is a non-const lvalue, so an int cannot bind to the bool& overload and numbers other
// than bool do not count as having a short form. Only FromNode is tested here; a missing ToNode
// shows up when Dump is compiled.
template <class T>
concept HasShortForm = requires(const Node& node, T& value) { FromNode(node, value); };

/// Clones a field by assigning it, for values that own nothing of the scene and refer to nothing in it.
template <class T>
struct CopiedWhole {
  // The cloner is not asked, so a type that holds a Ref must not use this: its clone would still
  // point at the original's objects.
  static void Copy(T& to, const T& from, Cloner&) { to = from; }
  static void References(const T&, const SeenReference&) {}
};

template <HasShortForm T>
struct FieldType<T> : CopiedWhole<T> {
  static void Load(T& value, const Node& node, Loader&) { FromNode(node, value); }
  static Node Dump(const T& value) { return ToNode(value); }
};

// bool is arithmetic too but has a short form; excluding it here keeps the two specialisations
// from both matching.
template <class T>
  requires(std::is_arithmetic_v<T> && !HasShortForm<T>)
struct FieldType<T> : CopiedWhole<T> {
  static void Load(T& value, const Node& node, Loader&) {
    if constexpr (std::is_floating_point_v<T>) {
      value = static_cast<T>(node.Number());
    } else {
      value = static_cast<T>(node.Integer());
      // The cast back shows whether the number fitted. 300 in an unsigned 8-bit field becomes 44,
      // which differs from 300 and fails.
      if (static_cast<long long>(value) != node.Integer()) node.Fail("the number is out of range");
    }
  }
  static Node Dump(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
      return Node::FromNumber(value);
    } else {
      return Node::FromInteger(static_cast<long long>(value));
    }
  }
};

/// A name, a number, or a list of either for flags.
long long ReadEnum(const Node& node, const EnumNames& names);

// An enum that declares its own FromNode takes the short form instead.
template <class T>
  requires(std::is_enum_v<T> && !HasShortForm<T>)
struct FieldType<T> : CopiedWhole<T> {
  static void Load(T& value, const Node& node, Loader&) { value = static_cast<T>(ReadEnum(node, NamesOf<T>())); }
  static Node Dump(const T& value) { return Node::FromText(EnumName(value)); }
};

// Empty for a null or dead object, otherwise the path or name that describes it.
Node DumpReference(const Life* life);

template <class T>
struct FieldType<Ref<T>> {
  // dynamic_cast needs the complete class; sizeof makes a mere forward declaration fail here,
  // beside the message.
  static_assert(sizeof(T) > 0, "Include the header of every class that a registered field refers to");

  static void Load(Ref<T>& value, const Node& node, Loader& loader) {
    // The test lets Resolve turn down candidates that are not a T, so the As<T> that follows gets
    // an object of the right class.
    value = loader.Resolve(node, typeid(T), [](Tracked* found) { return dynamic_cast<T*>(found) != nullptr; })
                .template As<T>();
  }
  static void Copy(Ref<T>& to, const Ref<T>& from, Cloner& cloner) {
    // A reference to something that was cloned along moves to the clone's counterpart. One that
    // points outside the cloned part has no counterpart and goes on sharing the original target.
    Tracked* const counterpart = cloner.Counterpart(from.Identity());
    to = counterpart ? Ref<T>(dynamic_cast<T*>(counterpart)) : from;
  }
  static Node Dump(const Ref<T>& value) { return DumpReference(value.Identity()); }
  static void References(const Ref<T>& value, const SeenReference& seen) { seen(value.Identity()); }
};

template <class T>
struct FieldType<List<T>> {
  static void Load(List<T>& list, const Node& node, Loader& loader) {
    // Clearing before resizing makes the items start from their defaults, so nothing of an earlier
    // value shows through in fields the data leaves out.
    list.clear();
    list.resize(node.Items().size());
    for (int i = 0; i < list.Count(); ++i) {
      // Load needs a bool& to write to, which a packed list such as std::vector<bool> cannot give;
      // the value is read and assigned instead.
      if constexpr (std::is_same_v<T, bool>) {
        list[i] = node.Items()[i].Bool();
      } else {
        FieldType<T>::Load(list[i], node.Items()[i], loader);
      }
    }
  }
  static void Copy(List<T>& to, const List<T>& from, Cloner& cloner) {
    // Items that are copied whole let the list be assigned in one go. A list of lists of int is
    // not such a case: its outer list goes item by item, and each inner one is then assigned.
    if constexpr (std::is_base_of_v<CopiedWhole<T>, FieldType<T>>) {
      to = from;
    } else {
      // `to` and `from` must be different lists, since this would empty the source as well.
      to.clear();
      to.resize(from.size());
      for (int i = 0; i < to.Count(); ++i) FieldType<T>::Copy(to[i], from[i], cloner);
    }
  }
  static Node Dump(const List<T>& list) {
    Node node = Node::MakeList();
    for (const T& item : list) node.Items().Add(FieldType<T>::Dump(item));
    return node;
  }
  static void References(const List<T>& list, const SeenReference& seen) {
    for (const T& item : list) FieldType<T>::References(item, seen);
  }
};

template <class T, std::size_t N>
struct FieldType<std::array<T, N>> {
  static void Load(std::array<T, N>& array, const Node& node, Loader& loader) {
    // The length is part of the type, so both a missing and a surplus entry are faults.
    if (node.Items().size() != N) node.Fail(fmt::format("expected {} entries", N));
    for (std::size_t i = 0; i < N; ++i) FieldType<T>::Load(array[i], node.Items()[i], loader);
  }
  static void Copy(std::array<T, N>& to, const std::array<T, N>& from, Cloner& cloner) {
    for (std::size_t i = 0; i < N; ++i) FieldType<T>::Copy(to[i], from[i], cloner);
  }
  static Node Dump(const std::array<T, N>& array) {
    Node node = Node::MakeList();
    for (const T& item : array) node.Items().Add(FieldType<T>::Dump(item));
    return node;
  }
  static void References(const std::array<T, N>& array, const SeenReference& seen) {
    for (const T& item : array) FieldType<T>::References(item, seen);
  }
};

template <class Key, class Value>
struct FieldType<OrderedMap<Key, Value>> {
  static void Load(OrderedMap<Key, Value>& map, const Node& node, Loader& loader) {
    map.clear();
    for (const auto& [written_key, value] : node.Entries()) {
      Key key{};
      // A key is bare text in the data, so it is wrapped in a node to go through its own
      // FieldType. It takes the location of its value, which is where a fault in the key is then
      // reported.
      FieldType<Key>::Load(key, Node::FromText(written_key).LocatedAt(value), loader);
      // Two spellings of one key, such as an enum's name and its number, reach the same entry, and
      // the later value is loaded over the earlier.
      FieldType<Value>::Load(map[key], value, loader);
    }
  }
  static void Copy(OrderedMap<Key, Value>& to, const OrderedMap<Key, Value>& from, Cloner& cloner) {
    to.clear();
    // Keys are taken over unchanged; only the values go through the cloner.
    for (const auto& [key, value] : from) FieldType<Value>::Copy(to[key], value, cloner);
  }
  static Node Dump(const OrderedMap<Key, Value>& map) {
    Node node = Node::MakeMap();
    // The key's dump must have a text, since a map node is keyed by text.
    for (const auto& [key, value] : map) node.Set(FieldType<Key>::Dump(key).Text(), FieldType<Value>::Dump(value));
    return node;
  }
  static void References(const OrderedMap<Key, Value>& map, const SeenReference& seen) {
    for (const auto& [key, value] : map) {
      FieldType<Key>::References(key, seen);
      FieldType<Value>::References(value, seen);
    }
  }
};

/// For holders that may be empty; a clone gets a value of its own.
template <class Holder, class T>
struct OptionalFieldType {
  // Both overloads put a default T in place, which Load or Copy then fills in; T therefore needs a
  // default constructor.
  static void Fill(std::optional<T>& holder) { holder.emplace(); }
  static void Fill(std::shared_ptr<T>& holder) { holder = std::make_shared<T>(); }

  static void Load(Holder& holder, const Node& node, Loader& loader) {
    // Letting go first means that other owners of a shared value keep it untouched. Null data then
    // simply leaves the holder empty.
    holder.reset();
    if (node.IsNull()) return;
    Fill(holder);
    FieldType<T>::Load(*holder, node, loader);
  }
  static void Copy(Holder& to, const Holder& from, Cloner& cloner) {
    // Two shared pointers to one value become two separate values in the clone, because each is
    // filled and copied by itself.
    to.reset();
    if (!from) return;
    Fill(to);
    FieldType<T>::Copy(*to, *from, cloner);
  }
  static Node Dump(const Holder& holder) { return holder ? FieldType<T>::Dump(*holder) : Node(); }
  static void References(const Holder& holder, const SeenReference& seen) {
    if (holder) FieldType<T>::References(*holder, seen);
  }
};

template <class T>
struct FieldType<std::optional<T>> : OptionalFieldType<std::optional<T>, T> {};

template <class T>
struct FieldType<std::shared_ptr<T>> : OptionalFieldType<std::shared_ptr<T>, T> {};

// Null for types with a FieldType of their own, so callers can tell whether there is a ClassInfo
// to descend into.
template <class T>
constexpr const std::type_info* PlainClassOf() {
  return requires { FieldType<T>::kPlainClass; } ? &typeid(T) : nullptr;
}

// The void pointers must point at exactly a T, since static_cast checks nothing. The entries
// follow the order of TypeOperations' members.
template <class T>
inline constexpr TypeOperations kOperations = {
    [](void* value, const Node& node, Loader& loader) { FieldType<T>::Load(*static_cast<T*>(value), node, loader); },
    [](void* to, const void* from, Cloner& cloner) {
      FieldType<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), cloner);
    },
    [](const void* value) { return FieldType<T>::Dump(*static_cast<const T*>(value)); },
    [](const void* value, const SeenReference& seen) { FieldType<T>::References(*static_cast<const T*>(value), seen); },
    PlainClassOf<T>(),
};

}  // namespace kivo
