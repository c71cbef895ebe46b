#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "scenes/records/record_fields.h"
#include "scenes/records/record_fwd.h"

// Saving and loading a record from its field table: an entry that binds a field of the record to what the component
// keeps is named once, and copied into the record on saving and back on loading.
//
//   KEPT_RECORD_FIELDS(Liquid::SerializableLiquid, Liquid, records::Kept(&_::CombineID, &Liquid::CombineID), ...,
//                      records::Kept<TruncatedChannel<&Color::r>>(&_::ColorR, records::Itself), ...,
//                      records::OnLoad(&Liquid::UpdateAllParticles));
//
// defines `Write`, `Read`, `Save(const Liquid&)` and `Load(Liquid&) const`; KEPT_OBJECT_RECORD_FIELDS the same for the
// record of a whole object, whose `Save()` and `Load()` work on `Live<Owner>()` and end with the base record's.
// KEPT_RECORD_FIELDS_IN is the table of a part's record that needs the container or item that the part belongs to:
//
//   KEPT_RECORD_FIELDS_IN(SerializableDepthSort, DepthSort, ComponentContainer, &_::AttachedBases,
//                         records::Kept(&_::SiblingIndex, &SiblingPlace, &DepthSort::SiblingIndex));
//
// defines `Save(const DepthSort&, const ComponentContainer&)` and `Load(DepthSort&, ComponentContainer&) const`; an
// access, a guard or a hook of its table may take the part and the container. KEPT_ROOT_RECORD_FIELDS is the table of
// the record that every object record ends with, whose `Save()` and `Load()` work on `Live<Owner>()`.
//
// Saving and loading walk the table in its order. A kept field is copied where it stands (a sub-record kept from a
// part saves and loads itself from it); a hook, `OnSave(...)` or `OnLoad(...)`, is called where it stands, in its own
// walk only. A save hook that answers false ends the save at once: the fields after it and the base record keep what
// they held. `KeptIf(savedIf, loadedIf, kept)` copies a field only while its guard of that walk allows: the object
// record's pose, which a derived record or a parent may have placed already. A field of the record that a walk works
// out, from the owner or from the record's own fields, is `SavedAs(&_::Field, fn)` or `LoadedAs(&_::Field, fn)`, so
// that no hook sets a field. A table also defines `Clone`: its fields copied into the record that the clone fills, and
// `Cloned(&_::Field)` besides, but `NotCloned(&_::Field)`, then `ClonedAs(&_::Field, value)`.

namespace kivo::records {

/// A member kept as it is stored. A converter of another kind names `static Stored ToRecord(const Member&)` and
/// `static Member FromRecord(const Stored&)`, or in place of the second `static void Into(Member&, const Stored&)` for
/// what is set through a method (an object's pose).
struct AsIs {
  static decltype(auto) ToRecord(const auto& kept) { return kept; }
  static decltype(auto) FromRecord(const auto& stored) { return stored; }
};

/// Stored as it is (or as `Stored` stores it), and loaded through a method of the owner that takes it and checks it:
/// `Through<&FerrisWheel::SetRotation>`, `Through<&CometCrater::TakeSavedStep, AsNumber>`, with `Itself` to reach the
/// owner.
template <auto setter, class Stored = AsIs>
struct Through : Stored {
  static void Into(auto& owner, const auto& stored) { std::invoke(setter, owner, stored); }
};

/// An enumeration stored as a plain number, so that a damaged file's value can be told apart from the owner's own.
struct AsNumber {
  template <class Enum>
  static int32_t ToRecord(Enum value) {
    return static_cast<int32_t>(value);
  }
  template <class Enum>
  static void Into(Enum& kept, int32_t stored) {
    kept = static_cast<Enum>(stored);
  }
};

/// Which way a kept field is copied.
enum class Copy { Both, IntoRecord };

/// A field of the record, an entry of the table with its codec, and what the owner keeps it in: a member pointer, or a
/// function that takes the owner (or a part and its container) and returns a reference to it; or, on saving only, the
/// value to store.
template <class Inner, class Access, class Convert, Copy copy, class While = std::nullptr_t>
struct KeptField {
  Inner field;
  Access access;
  /// Copied only while this, a member or a method of the part that answers a bool, is true.
  While onlyWhile = nullptr;
};

/// A field can be kept from a member, a field with its codec, or a field there only after a flag: the table's own
/// entries, whose record is the member's class.
template <Copy copy, class Convert, class While = std::nullptr_t, class FieldEntry, class Access>
constexpr auto MakeKept(FieldEntry entry, Access access, While onlyWhile = nullptr) {
  using Inner = decltype(Entry(entry));
  return KeptField<Inner, Access, Convert, copy, While>{Entry(entry), access, onlyWhile};
}

/// The field, stored as in the table, and the owner's member or accessor that keeps it; copied both ways.
template <class Convert = AsIs, class Entry, class Access>
constexpr auto Kept(Entry entry, Access access) {
  return MakeKept<Copy::Both, Convert>(entry, access);
}

/// What saving stores and where loading puts it, when they are not the same place.
template <class From, class Into>
struct Across {
  From savedFrom;
  Into loadedInto;
};

/// What loading reaches for a converter whose `Into` hands the stored value to a method of the owner, which checks it.
inline constexpr auto Itself = [](auto& owner) -> auto& { return owner; };

/// Stored from what `savedFrom` answers, a function of the part and its container (where the thing stands, or a
/// decision of the bake's), and loaded into what `loadedInto` reaches.
template <class Convert = AsIs, class Entry, class From, class Into>
constexpr auto Kept(Entry entry, From savedFrom, Into loadedInto) {
  return MakeKept<Copy::Both, Convert>(entry, Across<From, Into>{savedFrom, loadedInto});
}

/// Copied into the record on saving only; what loading does with it is a hook's.
template <class Convert = AsIs, class Entry, class Access>
constexpr auto SavedFrom(Entry entry, Access access) {
  return MakeKept<Copy::IntoRecord, Convert>(entry, access);
}

/// Copied both ways only while the part answers true (`&LightSource::Enabled`, `&TappableObject::IsEnabled`);
/// otherwise the record keeps what it held and the part what it has.
template <class Entry, class Access, class While>
constexpr auto KeptWhile(Entry entry, Access access, While onlyWhile) {
  return MakeKept<Copy::Both, AsIs>(entry, access, onlyWhile);
}

template <class Record, class Inner, class Access, class Convert, Copy copy, class While>
constexpr KeptField<Inner, Access, Convert, copy, While> Entry(KeptField<Inner, Access, Convert, copy, While> kept) {
  return kept;
}

/// A kept field that is saved only while `savedIf` answers true and loaded only while `loadedIf` does; each is called
/// as a hook is, or is `nullptr` for always. Otherwise the
/// record keeps what it held, and the owner what it has: what a derived record or a parent placed already.
template <class Kept, class SavedIf, class LoadedIf>
struct GuardedField {
  Kept kept;
  SavedIf savedIf;
  LoadedIf loadedIf;
};

template <class SavedIf, class LoadedIf, class Kept>
constexpr GuardedField<Kept, SavedIf, LoadedIf> KeptIf(SavedIf savedIf, LoadedIf loadedIf, Kept kept) {
  return {kept, savedIf, loadedIf};
}

template <class Record, class Kept, class SavedIf, class LoadedIf>
constexpr GuardedField<Kept, SavedIf, LoadedIf> Entry(GuardedField<Kept, SavedIf, LoadedIf> guarded) {
  return guarded;
}

/// When a hook is called.
enum class Walk { Save, Load };

template <Walk walk, class Function>
struct Hook {
  Function function;
};

/// Called where it stands while saving; answering false ends the save.
template <class Function>
constexpr Hook<Walk::Save, Function> OnSave(Function function) {
  return {function};
}
/// Called where it stands while loading.
template <class Function>
constexpr Hook<Walk::Load, Function> OnLoad(Function function) {
  return {function};
}

template <class Record, Walk walk, class Function>
constexpr Hook<walk, Function> Entry(Hook<walk, Function> hook) {
  return hook;
}

/// Where it stands in its walk, a field of the record (a member, or a function of the record that reaches it) becomes
/// what `value` answers, called as a hook is, or `value` itself (a number, a bool, an enumerator): a field worked out
/// from the owner or decided by the record's own fields. No bytes; the field's own entry says where it is stored.
template <Walk walk, class Target, class Value>
struct SetField {
  Target target;
  Value value;
};

template <class Target, class Value>
constexpr SetField<Walk::Save, Target, Value> SavedAs(Target target, Value value) {
  return {target, value};
}
template <class Target, class Value>
constexpr SetField<Walk::Load, Target, Value> LoadedAs(Target target, Value value) {
  return {target, value};
}

template <class Record, Walk walk, class Target, class Value>
constexpr SetField<walk, Target, Value> Entry(SetField<walk, Target, Value> set) {
  return set;
}

/// Where it stands in the save walk, a sub-record of the record (a member, or a function of the record that reaches
/// it) is refilled by `step`, called with the sub-record and what the walk has: a named saving step of the
/// sub-record's own (the depth record's attached bases). No bytes; the sub-record's own entry says where it is stored.
template <class Target, class Step>
struct SavedByField {
  Target target;
  Step step;
};

template <class Target, class Step>
constexpr SavedByField<Target, Step> SavedBy(Target target, Step step) {
  return {target, step};
}

template <class Record, class Target, class Step>
constexpr SavedByField<Target, Step> Entry(SavedByField<Target, Step> saved) {
  return saved;
}

/// A copy of the record (`Clone`) leaves the field as the record that it fills has it (a new record its own default),
/// or takes it as `value` makes it: a value, or a function of the original's field. No bytes.
template <class Target>
struct NotClonedField {
  Target target;
};
template <class Target, class Value>
struct ClonedAsField {
  Target target;
  Value value;
};

template <class Target>
constexpr NotClonedField<Target> NotCloned(Target target) {
  return {target};
}
template <class Target, class Value>
constexpr ClonedAsField<Target, Value> ClonedAs(Target target, Value value) {
  return {target, value};
}

template <class Record, class Target>
constexpr NotClonedField<Target> Entry(NotClonedField<Target> rule) {
  return rule;
}
template <class Record, class Target, class Value>
constexpr ClonedAsField<Target, Value> Entry(ClonedAsField<Target, Value> rule) {
  return rule;
}

/// A field that no bytes hold and a copy of the record takes all the same: what loading works out that a copy keeps
/// (whether a derived record placed the object). No bytes.
template <class Target>
struct ClonedField {
  Target target;
};
template <class Record, class T>
constexpr ClonedField<T Record::*> Cloned(T Record::* member) {
  return {member};
}
template <class Record, class Target>
constexpr ClonedField<Target> Entry(ClonedField<Target> cloned) {
  return cloned;
}

// Bytes: a kept field is written and read as its field; a hook is no bytes.

template <class Inner, class Access, class Convert, Copy copy, class While>
void WriteField(auto& writer, const auto& record, const KeptField<Inner, Access, Convert, copy, While>& kept) {
  WriteField(writer, record, kept.field);
}
template <class Inner, class Access, class Convert, Copy copy, class While>
void ReadField(auto& reader, auto& record, const KeptField<Inner, Access, Convert, copy, While>& kept) {
  ReadField(reader, record, kept.field);
}
template <class Inner, class Access, class Convert, Copy copy, class While>
constexpr int LeastOfField(const KeptField<Inner, Access, Convert, copy, While>& kept) {
  return LeastOfField(kept.field);
}
template <class Kept, class SavedIf, class LoadedIf>
void WriteField(auto& writer, const auto& record, const GuardedField<Kept, SavedIf, LoadedIf>& guarded) {
  WriteField(writer, record, guarded.kept);
}
template <class Kept, class SavedIf, class LoadedIf>
void ReadField(auto& reader, auto& record, const GuardedField<Kept, SavedIf, LoadedIf>& guarded) {
  ReadField(reader, record, guarded.kept);
}
template <class Kept, class SavedIf, class LoadedIf>
constexpr int LeastOfField(const GuardedField<Kept, SavedIf, LoadedIf>& guarded) {
  return LeastOfField(guarded.kept);
}
template <class Record, Walk walk, class Function>
void WriteField(auto&, const Record&, const Hook<walk, Function>&) {}
template <class Record, Walk walk, class Function>
void ReadField(auto&, Record&, const Hook<walk, Function>&) {}
template <class Record, Walk walk, class Target, class Value>
void WriteField(auto&, const Record&, const SetField<walk, Target, Value>&) {}
template <class Record, Walk walk, class Target, class Value>
void ReadField(auto&, Record&, const SetField<walk, Target, Value>&) {}
template <class Record, class Target, class Step>
void WriteField(auto&, const Record&, const SavedByField<Target, Step>&) {}
template <class Record, class Target, class Step>
void ReadField(auto&, Record&, const SavedByField<Target, Step>&) {}
template <class Record, class Target>
void WriteField(auto&, const Record&, const NotClonedField<Target>&) {}
template <class Record, class Target>
void ReadField(auto&, Record&, const NotClonedField<Target>&) {}
template <class Record, class Target, class Value>
void WriteField(auto&, const Record&, const ClonedAsField<Target, Value>&) {}
template <class Record, class Target, class Value>
void ReadField(auto&, Record&, const ClonedAsField<Target, Value>&) {}
template <class Record, class Target>
void WriteField(auto&, const Record&, const ClonedField<Target>&) {}
template <class Record, class Target>
void ReadField(auto&, Record&, const ClonedField<Target>&) {}

// Saving and loading. The record and the owner are const where the walk leaves them alone: a sub-record's load, and
// its part while saving.

/// A sub-record that saves itself from a part and loads itself into it; with the part's owner besides, where it
/// needs to know more (where the owner lies), which is taken before the plain form.
template <class T, class Part>
concept SavesFromPart = requires(T& record, const Part& part) { record.Save(part); };
template <class T, class Part>
concept LoadsIntoPart = requires(const T& stored, Part& part) { stored.Load(part); };
template <class T, class Part, class Owner>
concept SavesWithOwner = requires(T& record, const Part& part, const Owner& owner) { record.Save(part, owner); };
template <class T, class Part, class Owner>
concept LoadsWithOwner = requires(const T& stored, Part& part, Owner& owner) { stored.Load(part, owner); };

template <class While>
bool HoldsWhile(const While& onlyWhile, const auto& part) {
  if constexpr (std::is_null_pointer_v<While>) {
    return true;
  } else {
    return std::invoke(onlyWhile, part);
  }
}

/// What the table of a part's record walks, with the container or item that the part belongs to.
template <class Part, class Container>
struct InContainer {
  Part& part;
  Container& container;
};

template <class T>
constexpr bool kIsInContainer = false;
template <class Part, class Container>
constexpr bool kIsInContainer<InContainer<Part, Container>> = true;

/// Calls an access, a guard or a hook with the first of these that it takes: the record and what the walk has (the
/// owner, or the part and its container), the record and the part, what the walk has, the part, the record alone, or
/// nothing.
template <class Function>
decltype(auto) CallWith(const Function& function, auto& record, auto& owner) {
  if constexpr (kIsInContainer<std::remove_cvref_t<decltype(owner)>>) {
    auto& part = owner.part;
    auto& container = owner.container;
    if constexpr (std::is_invocable_v<const Function&, decltype(record), decltype(part), decltype(container)>) {
      return std::invoke(function, record, part, container);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(record), decltype(part)>) {
      return std::invoke(function, record, part);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(part), decltype(container)>) {
      return std::invoke(function, part, container);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(part)>) {
      return std::invoke(function, part);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(record)>) {
      return std::invoke(function, record);
    } else {
      return std::invoke(function);
    }
  } else {
    if constexpr (std::is_invocable_v<const Function&, decltype(record), decltype(owner)>) {
      return std::invoke(function, record, owner);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(owner)>) {
      return std::invoke(function, owner);
    } else if constexpr (std::is_invocable_v<const Function&, decltype(record)>) {
      return std::invoke(function, record);
    } else {
      return std::invoke(function);
    }
  }
}

/// What an access reaches: a member or a function of the owner, or of the part with or without its container.
template <class Access>
decltype(auto) Reach(const Access& access, auto& owner) {
  if constexpr (!kIsInContainer<std::remove_cvref_t<decltype(owner)>>) {
    return std::invoke(access, owner);
  } else if constexpr (std::is_invocable_v<const Access&, decltype(owner.part), decltype(owner.container)>) {
    return std::invoke(access, owner.part, owner.container);
  } else {
    return std::invoke(access, owner.part);
  }
}

template <class Access>
Access SavingAccess(const Access& access) {
  return access;
}
template <class From, class Into>
const From& SavingAccess(const Across<From, Into>& access) {
  return access.savedFrom;
}
template <class Access>
Access LoadingAccess(const Access& access) {
  return access;
}
template <class From, class Into>
const Into& LoadingAccess(const Across<From, Into>& access) {
  return access.loadedInto;
}

/// A hook that answers a bool answers whether the walk goes on.
template <class Function>
bool CallHook(auto& record, auto& owner, const Function& function) {
  if constexpr (std::is_same_v<decltype(CallWith(function, record, owner)), bool>) {
    return CallWith(function, record, owner);
  } else {
    CallWith(function, record, owner);
    return true;
  }
}

/// Entries that are bytes only (plain fields, version checks, skipped values) take no part in saving or loading.
template <class Entry>
bool SaveEntry(auto&, auto&, const Entry&) {
  return true;
}
template <class Entry>
bool LoadEntry(auto&, auto&, const Entry&) {
  return true;
}

template <class Inner, class Access, class Convert, Copy copy, class While>
bool SaveEntry(auto& record, auto& owner, const KeptField<Inner, Access, Convert, copy, While>& kept) {
  const auto& part = Reach(SavingAccess(kept.access), owner);
  if (!HoldsWhile(kept.onlyWhile, part)) return true;
  auto& stored = record.*kept.field.member;
  using T = std::remove_cvref_t<decltype(stored)>;
  using Part = std::remove_cvref_t<decltype(part)>;
  if constexpr (SavesWithOwner<T, Part, std::remove_cvref_t<decltype(owner)>>) {
    stored.Save(part, std::as_const(owner));
  } else if constexpr (SavesFromPart<T, Part>) {
    stored.Save(part);
  } else {
    stored = Convert::ToRecord(part);
  }
  return true;
}
template <class Inner, class Access, class Convert, Copy copy, class While>
bool LoadEntry(auto& record, auto& owner, const KeptField<Inner, Access, Convert, copy, While>& kept) {
  if constexpr (copy != Copy::IntoRecord) {
    auto& part = Reach(LoadingAccess(kept.access), owner);
    if (!HoldsWhile(kept.onlyWhile, part)) return true;
    const auto& stored = record.*kept.field.member;
    using T = std::remove_cvref_t<decltype(stored)>;
    using Part = std::remove_cvref_t<decltype(part)>;
    if constexpr (LoadsWithOwner<T, Part, std::remove_cvref_t<decltype(owner)>>) {
      stored.Load(part, owner);
    } else if constexpr (LoadsIntoPart<T, Part>) {
      stored.Load(part);
    } else if constexpr (requires { Convert::Into(part, stored); }) {
      Convert::Into(part, stored);
    } else {
      part = Convert::FromRecord(stored);
    }
  }
  return true;
}

template <class Guard>
bool Allows(const Guard& guard, auto& record, auto& owner) {
  if constexpr (std::is_null_pointer_v<Guard>) {
    return true;
  } else {
    return CallWith(guard, record, owner);
  }
}

template <class Kept, class SavedIf, class LoadedIf>
bool SaveEntry(auto& record, auto& owner, const GuardedField<Kept, SavedIf, LoadedIf>& guarded) {
  return !Allows(guarded.savedIf, record, owner) || SaveEntry(record, owner, guarded.kept);
}
template <class Kept, class SavedIf, class LoadedIf>
bool LoadEntry(auto& record, auto& owner, const GuardedField<Kept, SavedIf, LoadedIf>& guarded) {
  return !Allows(guarded.loadedIf, record, owner) || LoadEntry(record, owner, guarded.kept);
}

template <Walk walk, class Function>
bool SaveEntry(auto& record, auto& owner, const Hook<walk, Function>& hook) {
  if constexpr (walk == Walk::Save) {
    return CallHook(record, owner, hook.function);
  } else {
    return true;
  }
}
template <Walk walk, class Function>
bool LoadEntry(auto& record, auto& owner, const Hook<walk, Function>& hook) {
  if constexpr (walk == Walk::Load) {
    return CallHook(record, owner, hook.function);
  } else {
    return true;
  }
}

/// A value given as it is, not a function to call.
template <class Value>
constexpr bool kIsPlainValue = std::is_arithmetic_v<Value> || std::is_enum_v<Value>;

template <class Value>
decltype(auto) ValueFor(const Value& value, auto& record, auto& owner) {
  if constexpr (kIsPlainValue<Value>) {
    return value;
  } else {
    return CallWith(value, record, owner);
  }
}

template <Walk walk, class Target, class Value>
void SetInto(auto& record, auto& owner, const SetField<walk, Target, Value>& set) {
  auto& field = std::invoke(set.target, record);
  field = ValueFor(set.value, record, owner);
}

template <Walk walk, class Target, class Value>
bool SaveEntry(auto& record, auto& owner, const SetField<walk, Target, Value>& set) {
  if constexpr (walk == Walk::Save) SetInto(record, owner, set);
  return true;
}
template <Walk walk, class Target, class Value>
bool LoadEntry(auto& record, auto& owner, const SetField<walk, Target, Value>& set) {
  if constexpr (walk == Walk::Load) SetInto(record, owner, set);
  return true;
}

template <class Target, class Step>
bool SaveEntry(auto& record, auto& owner, const SavedByField<Target, Step>& saved) {
  auto& sub = std::invoke(saved.target, record);
  CallWith(saved.step, sub, owner);
  return true;
}

// Cloning: each field that the table stores, or names cloned, is copied into the record that the clone fills, but those
// that a NotCloned rule of the table names; a sub-record with a `Clone()` of its own is copied by it. Then the
// ClonedAs rules set what they make.

template <class Entry>
bool NamesField(const Entry&, auto&, const auto&) {
  return false;
}
template <class Target>
bool NamesField(const NotClonedField<Target>& rule, auto& clone, const auto& field) {
  return static_cast<const void*>(&std::invoke(rule.target, clone)) == static_cast<const void*>(&field);
}

/// Whether a rule of the table leaves this field of the clone as it is.
template <class... Entries>
bool IsNotCloned(const std::tuple<Entries...>& table, auto& clone, const auto& field) {
  return std::apply([&](const auto&... entry) { return (NamesField(entry, clone, field) || ...); }, table);
}

template <class Record, class T>
void CopyField(auto& clone, const auto& original, T Record::* member, const auto& table) {
  T& field = clone.*member;
  if (IsNotCloned(table, clone, field)) return;
  if constexpr (requires(const T& sub) {
                  { sub.Clone() } -> std::same_as<T>;
                }) {
    field = (original.*member).Clone();
  } else {
    field = original.*member;
  }
}

/// Entries without a field of the record (versions, skipped values, hooks, fields worked out by a walk) copy nothing.
template <class Entry>
void CopyEntry(auto&, const auto&, const Entry&, const auto&) {}
template <class Record, class T, class Coding>
void CopyEntry(auto& clone, const auto& original, const Field<Record, T, Coding>& field, const auto& table) {
  CopyField(clone, original, field.member, table);
}
template <class Record, class T, class Coding>
void CopyEntry(auto& clone, const auto& original, const LegacyField<Record, T, Coding>& legacy, const auto& table) {
  CopyEntry(clone, original, legacy.field, table);
}
template <class Record, class T, class Coding>
void CopyEntry(auto& clone, const auto& original, const WhenField<Record, T, Coding>& field, const auto& table) {
  CopyField(clone, original, field.flag, table);
  CopyField(clone, original, field.member, table);
}
template <class Record, class T, class Element>
void CopyEntry(auto& clone, const auto& original, const CountedListField<Record, T, Element>& field,
               const auto& table) {
  CopyField(clone, original, field.count, table);
  CopyField(clone, original, field.member, table);
}
template <class Target>
void CopyEntry(auto& clone, const auto& original, const ClonedField<Target>& cloned, const auto& table) {
  CopyField(clone, original, cloned.target, table);
}
template <class Inner, class Access, class Convert, Copy copy, class While>
void CopyEntry(auto& clone, const auto& original, const KeptField<Inner, Access, Convert, copy, While>& kept,
               const auto& table) {
  CopyEntry(clone, original, kept.field, table);
}
template <class Kept, class SavedIf, class LoadedIf>
void CopyEntry(auto& clone, const auto& original, const GuardedField<Kept, SavedIf, LoadedIf>& guarded,
               const auto& table) {
  CopyEntry(clone, original, guarded.kept, table);
}

template <class Entry>
void MendEntry(auto&, const auto&, const Entry&) {}
template <class Target, class Value>
void MendEntry(auto& clone, const auto& original, const ClonedAsField<Target, Value>& rule) {
  auto& field = std::invoke(rule.target, clone);
  if constexpr (kIsPlainValue<Value>) {
    field = rule.value;
  } else {
    field = std::invoke(rule.value, std::invoke(rule.target, original));
  }
}

/// A copy of what a shared pointer holds, of its own; none stays none.
template <class T>
std::shared_ptr<T> OwnCopy(const std::shared_ptr<T>& shared) {
  return shared ? std::make_shared<T>(*shared) : nullptr;
}

template <class... Entries>
void CloneAll(auto& clone, const auto& original, const std::tuple<Entries...>& table);
template <class... Entries>
bool SaveAll(auto& record, auto& owner, const std::tuple<Entries...>& table);
template <class... Entries>
bool LoadAll(auto& record, auto& owner, const std::tuple<Entries...>& table);

/// A run of entries named beside the table is walked where it stands, as its entries.
template <class... Entries>
void CopyEntry(auto& clone, const auto& original, const std::tuple<Entries...>& run, const auto& table) {
  std::apply([&](const auto&... entry) { (CopyEntry(clone, original, entry, table), ...); }, run);
}
template <class... Entries>
void MendEntry(auto& clone, const auto& original, const std::tuple<Entries...>& run) {
  std::apply([&](const auto&... entry) { (MendEntry(clone, original, entry), ...); }, run);
}
template <class... Entries>
bool SaveEntry(auto& record, auto& owner, const std::tuple<Entries...>& run) {
  return SaveAll(record, owner, run);
}
template <class... Entries>
bool LoadEntry(auto& record, auto& owner, const std::tuple<Entries...>& run) {
  return LoadAll(record, owner, run);
}

/// A run that reading leaves to a step of the record's own is walked where it stands, as its run.
template <auto read, class Run>
void CopyEntry(auto& clone, const auto& original, const ReadByRun<read, Run>& readBy, const auto& table) {
  CopyEntry(clone, original, readBy.run, table);
}
template <auto read, class Run>
void MendEntry(auto& clone, const auto& original, const ReadByRun<read, Run>& readBy) {
  MendEntry(clone, original, readBy.run);
}
template <auto read, class Run>
bool SaveEntry(auto& record, auto& owner, const ReadByRun<read, Run>& readBy) {
  return SaveEntry(record, owner, readBy.run);
}
template <auto read, class Run>
bool LoadEntry(auto& record, auto& owner, const ReadByRun<read, Run>& readBy) {
  return LoadEntry(record, owner, readBy.run);
}

/// Copies the fields of the record into the one that its clone fills, by the table and its rules.
template <class... Entries>
void CloneAll(auto& clone, const auto& original, const std::tuple<Entries...>& table) {
  std::apply([&](const auto&... entry) { (CopyEntry(clone, original, entry, table), ...); }, table);
  std::apply([&](const auto&... entry) { (MendEntry(clone, original, entry), ...); }, table);
}

/// Copies what the owner keeps into the record, in the order of the table; false when a hook ended the save.
template <class... Entries>
bool SaveAll(auto& record, auto& owner, const std::tuple<Entries...>& table) {
  return std::apply([&](const auto&... entry) { return (SaveEntry(record, owner, entry) && ...); }, table);
}
/// Copies the record's fields into the owner, in the order of the table.
template <class... Entries>
bool LoadAll(auto& record, auto& owner, const std::tuple<Entries...>& table) {
  return std::apply([&](const auto&... entry) { return (LoadEntry(record, owner, entry) && ...); }, table);
}

/// One step of an object record's `Clone(clone)`: the record that it fills, by `GetObjAsType`, takes the fields of the
/// class's table, then the base class's step runs on it and answers. None, and nothing changed, when the record given
/// is of another class.
template <class Base, class Record, class... Entries>
RecordPtr CloneLevel(const Record& record, const RecordPtr& clone, const std::tuple<Entries...>& table) {
  std::shared_ptr<Record> target = Record::template GetObjAsType<Record>(clone);
  if (!target) return nullptr;
  CloneAll(*target, record, table);
  if constexpr (std::is_void_v<Base>) {
    return target;
  } else {
    return record.Base::Clone(target);
  }
}

/// The live object of an object record, which must be of the owner's class.
template <class Owner>
Owner& LiveOwner(const auto& record) {
  const Ref<Owner> owner = record.template Live<Owner>();
  if (!owner) Raise("The record {} is not bound to an object of its class", record.ID());
  return *owner;
}

}  // namespace kivo::records

/// The table of a sub-record kept from a part `Owner`, which declares besides `Write`, `Read` and `Clone()`
/// `void Save(const Owner&)` and `void Load(Owner&) const`.
#define KEPT_RECORD_FIELDS(Class, Owner, ...)                                     \
  RECORD_FIELDS(Class, __VA_ARGS__)                                               \
  void Class::Save(const Owner& owner) {                                          \
    using _ = Class;                                                              \
    records::SaveAll(*this, owner, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                               \
  void Class::Load(Owner& owner) const {                                          \
    using _ = Class;                                                              \
    records::LoadAll(*this, owner, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                               \
  KIVO_RECORD_CLONE(Class, __VA_ARGS__)

/// The table of a sub-record kept from a part `Part` that needs the container or item `Container` that the part belongs
/// to, which declares besides `Write`, `Read` and `Clone()` `void Save(const Part&, const Container&)` and
/// `void Load(Part&, Container&) const` (DECLARE_KEPT_RECORD_IN). A record that keeps it hands it the part and itself.
#define KEPT_RECORD_FIELDS_IN(Class, Part, Container, ...) \
  RECORD_FIELDS(Class, __VA_ARGS__)                        \
  KIVO_KEPT_RECORD_IN_WALKS(Class, Part, Container, __VA_ARGS__)

/// The same but `Read`, which the record has of its own (RECORD_FIELDS_OWN_READ).
#define KEPT_RECORD_FIELDS_IN_OWN_READ(Class, Part, Container, ...) \
  RECORD_FIELDS_OWN_READ(Class, __VA_ARGS__)                        \
  KIVO_KEPT_RECORD_IN_WALKS(Class, Part, Container, __VA_ARGS__)

#define KIVO_KEPT_RECORD_IN_WALKS(Class, Part, Container, ...)                   \
  void Class::Save(const Part& part, const Container& container) {               \
    using _ = Class;                                                             \
    records::InContainer<const Part, const Container> walk{part, container};     \
    records::SaveAll(*this, walk, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                              \
  void Class::Load(Part& part, Container& container) const {                     \
    using _ = Class;                                                             \
    records::InContainer<Part, Container> walk{part, container};                 \
    records::LoadAll(*this, walk, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                              \
  KIVO_RECORD_CLONE(Class, __VA_ARGS__)

/// A sub-record's `Clone()`: a new record that its table fills from this one.
#define KIVO_RECORD_CLONE(Class, ...)                                              \
  Class Class::Clone() const {                                                     \
    using _ = Class;                                                               \
    Class clone;                                                                   \
    records::CloneAll(clone, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
    return clone;                                                                  \
  }

/// The table of the record that every object record ends with, which has no base and whose `Save()` and `Load()` work
/// on `Live<Owner>()`.
#define KEPT_ROOT_RECORD_FIELDS(Class, Owner, ...)                                                           \
  ROOT_RECORD_FIELDS(Class, __VA_ARGS__)                                                                     \
  void Class::Save() {                                                                                       \
    using _ = Class;                                                                                         \
    records::SaveAll(*this, records::LiveOwner<Owner>(*this), std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                                                          \
  void Class::Load() {                                                                                       \
    using _ = Class;                                                                                         \
    records::LoadAll(*this, records::LiveOwner<Owner>(*this), std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                                                          \
  RecordPtr Class::Clone(RecordPtr clone) const {                                                            \
    using _ = Class;                                                                                         \
    return records::CloneLevel<void>(*this, clone, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});            \
  }

/// The table of the record of a whole object of class `Owner`, whose base record follows its own fields in the file
/// and is saved and loaded after them.
#define KEPT_OBJECT_RECORD_FIELDS(Class, Base, Owner, ...)                                                         \
  OBJECT_RECORD_FIELDS(Class, Base, __VA_ARGS__)                                                                   \
  void Class::Save() {                                                                                             \
    using _ = Class;                                                                                               \
    if (records::SaveAll(*this, records::LiveOwner<Owner>(*this), std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)})) { \
      Base::Save();                                                                                                \
    }                                                                                                              \
  }                                                                                                                \
  void Class::Load() {                                                                                             \
    using _ = Class;                                                                                               \
    records::LoadAll(*this, records::LiveOwner<Owner>(*this), std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});       \
    Base::Load();                                                                                                  \
  }                                                                                                                \
  RecordPtr Class::Clone(RecordPtr clone) const {                                                                  \
    using _ = Class;                                                                                               \
    return records::CloneLevel<Base>(*this, clone, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});                  \
  }
