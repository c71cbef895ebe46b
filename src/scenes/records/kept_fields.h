#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "scenes/records/record_fields.h"

// Saving and loading a record from its field table: an entry that binds a field of the record to what the component
// keeps is named once, and copied into the record on saving and back on loading.
//
//   KEPT_RECORD_FIELDS(Liquid::SerializableLiquid, Liquid, records::Kept(&_::CombineID, &Liquid::CombineID), ...,
//                      records::Kept<TruncatedColor>(&_::ColorBytes, &Liquid::LiquidColor),
//                      records::OnLoad(&Liquid::UpdateAllParticles));
//
// defines `Write`, `Read`, `Save(const Liquid&)` and `Load(Liquid&) const`; KEPT_OBJECT_RECORD_FIELDS the same for the
// record of a whole object, whose `Save()` and `Load()` work on `Live<Owner>()` and end with the base record's.
//
// Saving and loading walk the table in its order. A kept field is copied where it stands (a sub-record kept from a
// part saves and loads itself from it); a hook, `OnSave(...)` or `OnLoad(...)`, is called where it stands, in its own
// walk only. A save hook that answers false ends the save at once: the fields after it and the base record keep what
// they held. `KeptIf(savedIf, loadedIf, kept)` copies a field only while its guard of that walk allows: the object
// record's pose, which a derived record or a parent may have placed already.

namespace kivo::records {

/// A member kept as it is stored. A converter of another kind names `static Stored ToRecord(const Member&)` and
/// `static Member FromRecord(const Stored&)`, or in place of the second `static void Into(Member&, const Stored&)` for
/// what is set through a method (an object's pose).
struct AsIs {
  static decltype(auto) ToRecord(const auto& kept) { return kept; }
  static decltype(auto) FromRecord(const auto& stored) { return stored; }
};

/// Which way a kept field is copied.
enum class Copy { Both, IntoRecord, IntoOwner };

/// A field of the record, an entry of the table with its codec, and what the owner keeps it in: a member pointer, or a
/// function that takes the owner and returns a reference to it.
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

/// Copied into the record on saving only; what loading does with it is a hook's.
template <class Convert = AsIs, class Entry, class Access>
constexpr auto SavedFrom(Entry entry, Access access) {
  return MakeKept<Copy::IntoRecord, Convert>(entry, access);
}

/// Copied into the owner on loading only; what saving stores in it is a hook's.
template <class Convert = AsIs, class Entry, class Access>
constexpr auto LoadedInto(Entry entry, Access access) {
  return MakeKept<Copy::IntoOwner, Convert>(entry, access);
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

/// A kept field that is saved only while `savedIf` answers true and loaded only while `loadedIf` does; each is a method
/// of the record that takes the owner, a function of the record and the owner, or `nullptr` for always. Otherwise the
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

/// Called where it stands while saving, with the owner; answering false ends the save.
template <class Function>
constexpr Hook<Walk::Save, Function> OnSave(Function function) {
  return {function};
}
/// Called where it stands while loading, with the owner.
template <class Function>
constexpr Hook<Walk::Load, Function> OnLoad(Function function) {
  return {function};
}

template <class Record, Walk walk, class Function>
constexpr Hook<walk, Function> Entry(Hook<walk, Function> hook) {
  return hook;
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

/// A hook is a method of the record or a function that takes the record, either with the owner, or a method of the
/// owner; one that answers a bool answers whether the walk goes on.
template <class Function>
bool CallHook(auto& record, auto& owner, const Function& function) {
  const auto call = [&] {
    if constexpr (std::is_invocable_v<const Function&, decltype(record), decltype(owner)>) {
      return std::invoke(function, record, owner);
    } else {
      return std::invoke(function, owner);
    }
  };
  if constexpr (std::is_same_v<decltype(call()), bool>) {
    return call();
  } else {
    call();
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
  if constexpr (copy != Copy::IntoOwner) {
    const auto& part = std::invoke(kept.access, owner);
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
  }
  return true;
}
template <class Inner, class Access, class Convert, Copy copy, class While>
bool LoadEntry(auto& record, auto& owner, const KeptField<Inner, Access, Convert, copy, While>& kept) {
  if constexpr (copy != Copy::IntoRecord) {
    auto& part = std::invoke(kept.access, owner);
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
    return std::invoke(guard, record, owner);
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

/// The live object of an object record, which must be of the owner's class.
template <class Owner>
Owner& LiveOwner(const auto& record) {
  const Ref<Owner> owner = record.template Live<Owner>();
  if (!owner) Raise("The record {} is not bound to an object of its class", record.ID());
  return *owner;
}

}  // namespace kivo::records

/// The table of a sub-record kept from a part `Owner`, which declares besides `Write` and `Read`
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
  }
