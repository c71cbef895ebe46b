#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/base/ordered_map.h"
#include "engine/data/register.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "scenes/streams/binary_stream.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

// A save record is declared once, as a table of its fields in the order of the file, each over a small codec.
// Writing, reading and cloning derive from the table; so do saving and loading, where a field is
// bound to what the live object keeps it in (scenes/records/kept_fields.h).
//
//   RECORD_FIELDS(TappableObject::SerializableTappableObject, records::OnOff<StateEnum::On>(&_::TappableState),
//                 &_::MyEnabled);
//
// defines the record's `Write(writer)` and `Read(reader)`. Inside the table `_` is the record's class.

namespace kivo::records {

template <class T>
struct Codec;

/// Whether a field of type T has bytes: one of the codecs below, or a nested record. Every use of the bytes of a type
/// without stops the build there, with the note that names the table's line.
template <class T>
concept HasCodec = !requires { Codec<T>::kNoBytes; };

/// The bytes of one type; this one stands for the types that have none.
template <class T>
struct Codec {
  static constexpr bool kNoBytes = true;
  static void Write(auto& writer, const T& value) {
    static_assert(HasCodec<T>, "this record field has no codec: give it one in scenes/records/record_fields.h");
  }
  static void Read(auto& reader, T& value) {
    static_assert(HasCodec<T>, "this record field has no codec: give it one in scenes/records/record_fields.h");
  }
  static constexpr int kLeast = 1;
};

template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct Codec<T> {
  // Booleans take a byte, enumerations and integers four, like the rest of the file.
  static void Write(auto& writer, T value) {
    if constexpr (std::is_same_v<T, bool>) {
      writer.WriteBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
      writer.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
      writer.WriteDouble(value);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      writer.WriteByte(value);
    } else {
      static_assert(sizeof(T) <= 4, "integers are stored in four bytes");
      writer.WriteInt(static_cast<int32_t>(value));
    }
  }
  static void Read(auto& reader, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      value = reader.ReadBool();
    } else if constexpr (std::is_same_v<T, float>) {
      value = reader.ReadFloat();
    } else if constexpr (std::is_same_v<T, double>) {
      value = reader.ReadDouble();
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      value = reader.ReadByte();
    } else {
      value = static_cast<T>(reader.ReadInt());
    }
  }
  static constexpr int kLeast = std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> ? 1
                                : std::is_same_v<T, double>                           ? 8
                                                                                      : 4;
};

/// The class and the type of a member, for its pointer alone.
template <class Class, class T>
Class MemberClassOf(T Class::*);
template <class Class, class T>
T MemberTypeOf(T Class::*);
template <auto member>
using MemberType = decltype(MemberTypeOf(member));

/// A small value stored as some of its members, in the order given, each in its own codec; the others are left as
/// they are.
template <auto... members>
struct MembersCodec {
  using T = std::common_type_t<decltype(MemberClassOf(members))...>;
  static void Write(auto& writer, const T& value) { (Codec<MemberType<members>>::Write(writer, value.*members), ...); }
  static void Read(auto& reader, T& value) { (Codec<MemberType<members>>::Read(reader, value.*members), ...); }
  static constexpr int kLeast = (0 + ... + Codec<MemberType<members>>::kLeast);
};

/// A point: x, then y, then z, a float each.
template <>
struct Codec<Vector2> : MembersCodec<&Vector2::x, &Vector2::y> {};
template <>
struct Codec<Vector3> : MembersCodec<&Vector3::x, &Vector3::y, &Vector3::z> {};

/// Red first, a byte each: in a save file through its writer's `WriteColor32` and its reader's `ReadColor32`.
template <>
struct Codec<Color32> {
  using Channels = MembersCodec<&Color32::r, &Color32::g, &Color32::b, &Color32::a>;
  static void Write(auto& writer, Color32 value) {
    if constexpr (requires { writer.WriteColor32(value); }) {
      writer.WriteColor32(value);
    } else {
      Channels::Write(writer, value);
    }
  }
  static void Read(auto& reader, Color32& value) {
    if constexpr (requires { reader.ReadColor32(); }) {
      value = reader.ReadColor32();
    } else {
      Channels::Read(reader, value);
    }
  }
  static constexpr int kLeast = Channels::kLeast;
};

/// Four floats, red first.
template <>
struct Codec<Color> : MembersCodec<&Color::r, &Color::g, &Color::b, &Color::a> {};

/// A text from the file's palette; a missing one reads as empty.
template <>
struct Codec<std::string> {
  static void Write(auto& writer, const std::string& value) { writer.WritePaletteString(value); }
  static void Read(auto& reader, std::string& value) { value = reader.ReadPaletteString(); }
  static constexpr int kLeast = 4;
};

/// A text of a file of its own as its count of UTF-16 units, then its bytes as UTF-8. A text that is no UTF-8 is
/// refused, and so is one whose bytes only look like it, which would be written back with another count.
struct Utf16CountedTextCodec {
  static void Write(BinaryWriter& writer, const std::string& text);
  static void Read(BinaryReader& reader, std::string& text);
  static constexpr int kLeast = 4;
};

/// A text of a file of its own after its length in bytes, seven bits a byte from the lowest, the top bit set on every
/// byte but the last; a length of more than five bytes is refused.
struct SevenBitLengthTextCodec {
  static void Write(BinaryWriter& writer, const std::string& text);
  static void Read(BinaryReader& reader, std::string& text);
  static constexpr int kLeast = 1;
};

template <>
struct Codec<std::optional<IDcomponent>> {
  static void Write(auto& writer, const std::optional<IDcomponent>& value) { writer.WriteId(value); }
  static void Read(auto& reader, std::optional<IDcomponent>& value) { value = reader.ReadID(); }
  static constexpr int kLeast = 4;
};

template <>
struct Codec<List<IDcomponent>> {
  static void Write(auto& writer, const List<IDcomponent>& value) { writer.WriteIds(value); }
  static void Read(auto& reader, List<IDcomponent>& value) { value = reader.ReadIDs(); }
  static constexpr int kLeast = 4;
};

/// A count, then each entry in the element's codec; the count is refused when the bytes left cannot hold that many.
template <class T, class Element = Codec<T>>
struct ListCodec {
  static void Write(auto& writer, const List<T>& value) {
    writer.WriteInt(value.Count());
    for (const T& entry : value) Element::Write(writer, entry);
  }
  static void Read(auto& reader, List<T>& value) {
    value.clear();
    for (int left = reader.ReadCount(Element::kLeast); left > 0; --left) {
      T entry{};
      Element::Read(reader, entry);
      value.Add(std::move(entry));
    }
  }
  static constexpr int kLeast = 4;
};

template <class T>
  requires HasCodec<T>
struct Codec<List<T>> : ListCodec<T> {};

/// What reading a map does with a key that comes again.
enum class Repeated { Refused, LaterWins };

/// A count, then each key and its value; the count is refused when the bytes left cannot hold that many. A key that
/// comes again is refused, or its later value replaces the earlier, in the earlier's place.
template <class Key, class Value, class KeyCodec = Codec<Key>, class ValueCodec = Codec<Value>,
          Repeated repeated = Repeated::Refused>
struct MapCodec {
  static void Write(auto& writer, const OrderedMap<Key, Value>& map) {
    writer.WriteInt(map.Count());
    for (const auto& [key, value] : map) {
      KeyCodec::Write(writer, key);
      ValueCodec::Write(writer, value);
    }
  }
  static void Read(auto& reader, OrderedMap<Key, Value>& map) {
    map.clear();
    for (int left = reader.ReadCount(KeyCodec::kLeast + ValueCodec::kLeast); left > 0; --left) {
      Key key{};
      KeyCodec::Read(reader, key);
      Value value{};
      ValueCodec::Read(reader, value);
      if constexpr (repeated == Repeated::LaterWins) {
        map[key] = std::move(value);
      } else {
        map.Add(key, std::move(value));
      }
    }
  }
  static constexpr int kLeast = 4;
};

/// An enumeration stored in one byte.
template <class T>
struct ByteCodec {
  static void Write(auto& writer, T value) { writer.WriteByte(static_cast<uint8_t>(value)); }
  static void Read(auto& reader, T& value) { value = static_cast<T>(reader.ReadByte()); }
  static constexpr int kLeast = 1;
};

/// A run of bytes, such as a picture's pixels: a count, then the bytes. None when the count is 0; a count that is
/// negative or runs past the end is refused.
template <>
struct Codec<std::shared_ptr<List<uint8_t>>> {
  static void Write(auto& writer, const std::shared_ptr<List<uint8_t>>& bytes) {
    const int32_t count = bytes ? static_cast<int32_t>(bytes->size()) : 0;
    writer.WriteInt(count);
    if (count > 0) writer.WriteBytes(bytes->data(), bytes->size());
  }
  static void Read(auto& reader, std::shared_ptr<List<uint8_t>>& bytes) {
    const int32_t count = reader.ReadInt();
    bytes = count == 0 ? nullptr : std::make_shared<List<uint8_t>>(reader.ReadBytes(count));
  }
  static constexpr int kLeast = 4;
};

/// An id that a record must name; a missing one reads as the empty id.
template <>
struct Codec<IDcomponent> {
  static void Write(auto& writer, const IDcomponent& value) { writer.WriteId(value); }
  static void Read(auto& reader, IDcomponent& value) { value = reader.ReadID().value_or(IDcomponent()); }
  static constexpr int kLeast = 4;
};

/// An id that a record cannot be without: one that is missing refuses the record.
struct RequiredIdCodec {
  static void Write(auto& writer, const IDcomponent& value) { writer.WriteId(value); }
  static void Read(auto& reader, IDcomponent& value) {
    const std::optional<IDcomponent> read = reader.ReadID();
    if (!read) Raise("A record of {} has no id", reader.DebugLocation);
    value = *read;
  }
  static constexpr int kLeast = 8;
};

/// What to do with an entry of an id list that names nothing.
enum class Missing { Kept, Dropped };

/// A list of ids that files before the full ids held as hashes. An entry that names nothing is kept as the empty id,
/// or left out.
template <Missing missing>
struct IdsOrLegacyHashesCodec {
  static void Write(auto& writer, const List<IDcomponent>& ids) { writer.WriteIds(ids); }
  static void Read(auto& reader, List<IDcomponent>& ids) {
    ids.clear();
    for (int left = reader.ReadCount(sizeof(int32_t)); left > 0; --left) {
      const std::optional<IDcomponent> id = reader.ReadIDComponentOrLegacyHash();
      if (id || missing == Missing::Kept) ids.Add(id.value_or(IDcomponent()));
    }
  }
  static constexpr int kLeast = 4;
};

/// A short list: its count in one byte, then each entry; only the first `most` entries are written.
template <class T, class Element = Codec<T>, int most = 255>
struct ShortListCodec {
  static void Write(auto& writer, const List<T>& value) {
    const int count = Min(value.Count(), most);
    writer.WriteByte(static_cast<uint8_t>(count));
    for (int i = 0; i < count; ++i) Element::Write(writer, value[i]);
  }
  static void Read(auto& reader, List<T>& value) {
    value.clear();
    for (int left = reader.ReadByte(); left > 0; --left) Element::Read(reader, value.emplace_back());
  }
  static constexpr int kLeast = 1;
};

/// A list that is stored as an empty one when there is none, and read as none when it is empty.
template <class T, class Inner>
struct NoneWhenEmptyCodec {
  static void Write(auto& writer, const std::optional<List<T>>& value) {
    Inner::Write(writer, value ? *value : List<T>());
  }
  static void Read(auto& reader, std::optional<List<T>>& value) {
    List<T> read;
    Inner::Read(reader, read);
    value = read.empty() ? std::nullopt : std::optional<List<T>>(std::move(read));
  }
  static constexpr int kLeast = Inner::kLeast;
};

/// A float stored as a double.
struct WideFloatCodec {
  static void Write(auto& writer, float value) { writer.WriteDouble(value); }
  static void Read(auto& reader, float& value) { value = static_cast<float>(reader.ReadDouble()); }
  static constexpr int kLeast = 8;
};

/// Only the x and y of a point in a plane; z is left as it is.
using FlatPointCodec = MembersCodec<&Vector3::x, &Vector3::y>;

/// Only the width and height of a rectangle.
using ExtentCodec = MembersCodec<&Rect::width, &Rect::height>;

/// An integer or enumeration that is read as `last` where a file holds a larger one.
template <auto last>
struct AtMostCodec {
  using T = decltype(last);
  static void Write(auto& writer, T value) { writer.WriteInt(static_cast<int32_t>(value)); }
  static void Read(auto& reader, T& value) {
    value = static_cast<T>(Min(reader.ReadInt(), static_cast<int32_t>(last)));
  }
  static constexpr int kLeast = 4;
};

/// A float that a damaged file may hold as infinite or as not a number, which then reads as 0, so that nothing is put
/// out of reach.
struct FiniteCodec {
  static void Write(auto& writer, float value) { writer.WriteFloat(value); }
  static void Read(auto& reader, float& value) {
    value = reader.ReadFloat();
    if (!std::isfinite(value)) value = 0;
  }
  static constexpr int kLeast = 4;
};

/// The fewest bytes of a value in a codec: its `kLeast`, or one.
template <class Coding>
constexpr int LeastOfCodec() {
  if constexpr (requires { Coding::kLeast; }) {
    return Coding::kLeast;
  } else {
    return 1;
  }
}

/// A value that may be none: a bool for whether it is there, then the value in `Inner`. A value for which `present`
/// (a member or a function of it) answers false is written as none: a choice of something no longer known.
template <class Inner, auto present = nullptr>
struct OptionalCodec {
  template <class T>
  static void Write(auto& writer, const std::optional<T>& value) {
    const bool there = value && Present(*value);
    Codec<bool>::Write(writer, there);
    if (there) Inner::Write(writer, *value);
  }
  template <class T>
  static void Read(auto& reader, std::optional<T>& value) {
    bool there = false;
    Codec<bool>::Read(reader, there);
    value.reset();
    if (there) Inner::Read(reader, value.emplace());
  }
  static constexpr int kLeast = 1;

 private:
  static bool Present(const auto& value) {
    if constexpr (std::is_null_pointer_v<decltype(present)>) {
      return true;
    } else {
      return static_cast<bool>(std::invoke(present, value));
    }
  }
};

/// A record that writes itself into and reads itself from one kind of stream.
template <class T, class Writer, class Reader>
concept IsRecordOf = requires(const T& record, T& target, Writer& writer, Reader& reader) {
  record.Write(writer);
  target.Read(reader);
};

/// A nested record: one with `Write(writer)` of its own and `Read(reader)`, which reads into it or returns a new one.
template <class T>
  requires std::is_class_v<T> &&
           (IsRecordOf<T, SaveDataWriter, SaveDataReader> || IsRecordOf<T, BinaryWriter, BinaryReader>)
struct Codec<T> {
  static void Write(auto& writer, const T& value) { value.Write(writer); }
  static void Read(auto& reader, T& value) {
    if constexpr (requires {
                    { T::Read(reader) } -> std::same_as<T>;
                  }) {
      value = T::Read(reader);
    } else {
      value.Read(reader);
    }
  }
  static constexpr int kLeast = 1;
};

/// A record that its class declares with DECLARE_RECORD or DECLARE_BINARY_RECORD, whose table in its own file gives
/// its fewest bytes, `kLeast`.
template <class T>
concept IsDeclaredRecord = requires { T::kLeast; };

/// A record shared between lists: its own bytes; reading makes a new one.
template <IsDeclaredRecord T>
struct Codec<std::shared_ptr<T>> {
  static void Write(auto& writer, const std::shared_ptr<T>& value) { Codec<T>::Write(writer, *value); }
  static void Read(auto& reader, std::shared_ptr<T>& value) {
    value = std::make_shared<T>();
    Codec<T>::Read(reader, *value);
  }
  /// The record's own, which the table in its file defines: read when a list checks its count.
  static constexpr const int& kLeast = T::kLeast;
};

/// A count, then each value, which reading keys by its member `key` as soon as it is read: a value that breaks
/// leaves those before it read, and a key that comes again is refused. A count larger than the bytes left can hold
/// is not refused up front, so that a file cut short keeps what it holds; nothing is made by the count, and reading
/// fails at the first value past the end. Only a count below zero is refused.
template <auto key>
struct KeyedListCodec {
  template <class Key, class Value>
  static void Write(auto& writer, const OrderedMap<Key, Value>& map) {
    writer.WriteInt(map.Count());
    for (const auto& [id, value] : map) Codec<Value>::Write(writer, value);
  }
  template <class Key, class Value>
  static void Read(auto& reader, OrderedMap<Key, Value>& map) {
    map.clear();
    for (int left = reader.ReadCount(0); left > 0; --left) {
      Value value{};
      Codec<Value>::Read(reader, value);
      Key id = value.*key;
      map.Add(std::move(id), std::move(value));
    }
  }
  static constexpr int kLeast = 4;
};

/// One entry of a table: a member of the record, its codec, and the first version of the file that holds it.
template <class Record, class T, class Coding = Codec<T>>
struct Field {
  T Record::* member;
  int since = 0;
};

template <class Record, class T>
constexpr Field<Record, T> Entry(T Record::* member) {
  return {member};
}
template <class Record, class T, class Coding>
constexpr Field<Record, T, Coding> Entry(Field<Record, T, Coding> field) {
  return field;
}

/// A field that files written before `version` lack; reading those leaves it as it was.
template <class Record, class T>
constexpr Field<Record, T> Since(int version, T Record::* member) {
  return {member, version};
}
template <class Record, class T, class Coding>
constexpr Field<Record, T, Coding> Since(int version, Field<Record, T, Coding> field) {
  field.since = version;
  return field;
}

/// A field that only files up to `last` hold: it is read from those, and never written.
template <class Record, class T, class Coding>
struct LegacyField {
  Field<Record, T, Coding> field;
  int until;
};
template <class Record, class T, class Coding>
constexpr LegacyField<Record, T, Coding> Until(int last, Field<Record, T, Coding> field) {
  return {field, last};
}
template <class Record, class T>
constexpr LegacyField<Record, T, Codec<T>> Until(int last, T Record::* member) {
  return {{member}, last};
}
template <class Record, class T, class Coding>
constexpr LegacyField<Record, T, Coding> Entry(LegacyField<Record, T, Coding> field) {
  return field;
}

template <class Record, class T>
constexpr Field<Record, T, ByteCodec<T>> AsByte(T Record::* member) {
  return {member};
}

template <class Record>
constexpr Field<Record, float, FiniteCodec> Finite(float Record::* member) {
  return {member};
}

/// A field that is there only when a flag read before it is set.
template <class Record, class T, class Coding = Codec<T>>
struct WhenField {
  bool Record::* flag;
  T Record::* member;
};
template <class Record, class T>
constexpr WhenField<Record, T> When(bool Record::* flag, T Record::* member) {
  return {flag, member};
}
template <class Record, class T, class Coding>
constexpr WhenField<Record, T, Coding> When(bool Record::* flag, Field<Record, T, Coding> field) {
  return {flag, field.member};
}
template <class Record, class T, class Coding>
constexpr WhenField<Record, T, Coding> Entry(WhenField<Record, T, Coding> field) {
  return field;
}

/// A list after its count, where the record keeps the count as a field of its own: written as the count and the first
/// that many entries (no more than the list holds), and read as a count that the bytes left can hold, then that many
/// entries.
template <class Record, class T, class Element = Codec<T>>
struct CountedListField {
  int Record::* count;
  List<T> Record::* member;
};
template <class Record, class T>
constexpr CountedListField<Record, T> CountedList(int Record::* count, List<T> Record::* member) {
  return {count, member};
}
template <class Record, class T, class Element>
constexpr CountedListField<Record, T, Element> Entry(CountedListField<Record, T, Element> field) {
  return field;
}

/// A value that files up to `last` hold and nothing keeps: it is read past, and never written.
template <class T, class Coding = Codec<T>>
struct Skipped {
  int until;
};
template <class T>
constexpr Skipped<T> SkippedUntil(int last) {
  return {last};
}
template <class Record, class T, class Coding>
constexpr Skipped<T, Coding> Entry(Skipped<T, Coding> skipped) {
  return skipped;
}

/// A field that files of older versions held in another form, read only (within `Until`): as what `convert` answers
/// of the values that it takes, each read in its codec and in order, or as `convert` itself, a value, from no bytes.
template <auto convert>
struct ReadAsCodec {
  template <class Result, class... Stored>
  static Result ReadThrough(auto& reader, Result (*)(Stored...)) {
    std::tuple<std::decay_t<Stored>...> stored;
    std::apply([&](auto&... each) { (Codec<std::decay_t<decltype(each)>>::Read(reader, each), ...); }, stored);
    return std::apply(convert, stored);
  }
  static void Read(auto& reader, auto& value) {
    if constexpr (std::is_pointer_v<decltype(convert)>) {
      value = ReadThrough(reader, convert);
    } else {
      value = convert;
    }
  }
};

template <auto convert, class Record, class T>
constexpr Field<Record, T, ReadAsCodec<convert>> ReadAs(T Record::* member) {
  return {member};
}

/// What a function answers, for its type alone.
template <class Result, class... Arguments>
Result ResultOf(Result (*)(Arguments...));

/// A value stored as what `toStored` answers of it, in the codec of that, and read back as `ReadAs<fromStored>`
/// reads it: an identity kept as its number in a known place.
template <auto toStored, auto fromStored>
struct ConvertedCodec : ReadAsCodec<fromStored> {
  using Stored = decltype(ResultOf(toStored));
  static void Write(auto& writer, const auto& value) { Codec<Stored>::Write(writer, toStored(value)); }
  static constexpr int kLeast = LeastOfCodec<Codec<Stored>>();
};

/// The part that the record's base class writes, where it stands among the record's own fields.
template <class Base>
struct BaseField {};
template <class Base>
constexpr BaseField<Base> BasePart() {
  return {};
}
template <class Record, class Base>
constexpr BaseField<Base> Entry(BaseField<Base> base) {
  return base;
}

/// Two states stored as one bool: true for `on`.
template <auto on>
struct OnOffCodec {
  using T = decltype(on);
  static void Write(auto& writer, T value) { writer.WriteBool(value == on); }
  static void Read(auto& reader, T& value) {
    value = reader.ReadBool() ? on : static_cast<T>(static_cast<int>(on) == 0 ? 1 : 0);
  }
};

template <auto on, class Record, class T>
constexpr Field<Record, T, OnOffCodec<on>> OnOff(T Record::* member) {
  return {member};
}

/// A field with a codec of the record's own: a struct with static `Write(writer, value)` and `Read(reader, value)`.
template <class Coding, class Record, class T>
constexpr Field<Record, T, Coding> With(T Record::* member) {
  return {member};
}

template <auto last, class Record, class T>
constexpr Field<Record, T, AtMostCodec<last>> AtMost(T Record::* member) {
  return {member};
}

template <class Record>
constexpr Field<Record, Vector3, FlatPointCodec> FlatPoint(Vector3 Record::* member) {
  return {member};
}

template <class Record>
constexpr Field<Record, IDcomponent, RequiredIdCodec> Required(IDcomponent Record::* member) {
  return {member};
}

template <class Record>
constexpr Field<Record, Rect, ExtentCodec> Extent(Rect Record::* member) {
  return {member};
}

/// An id written in full, which files of older versions held as a hash.
struct IdOrLegacyHashCodec {
  static void Write(auto& writer, const std::optional<IDcomponent>& value) { writer.WriteId(value); }
  static void Read(auto& reader, std::optional<IDcomponent>& value) { value = reader.ReadIDComponentOrLegacyHash(); }
};

template <class Record>
constexpr Field<Record, std::optional<IDcomponent>, IdOrLegacyHashCodec> IdOrLegacyHash(
    std::optional<IDcomponent> Record::* member) {
  return {member};
}

/// No field: reading refuses a file whose version is not between the two, both included, with the message, which may
/// show the version and the file's place.
struct VersionRange {
  int first;
  int last;
  const char* message;
};
constexpr VersionRange Versions(int first, int last, const char* message) { return {first, last, message}; }

template <class Record>
constexpr VersionRange Entry(VersionRange versions) {
  return versions;
}

/// No field: the version that a file of its own begins with, written as `version` and read past, since every version
/// of such a file reads alike.
template <int32_t version>
struct WrittenVersion {};
template <int32_t version>
constexpr WrittenVersion<version> FileVersion() {
  return {};
}

template <class Record, int32_t version>
constexpr WrittenVersion<version> Entry(WrittenVersion<version> written) {
  return written;
}

template <class Record, int32_t version>
void WriteField(auto& writer, const Record&, const WrittenVersion<version>&) {
  writer.WriteInt(version);
}
template <class Record, int32_t version>
void ReadField(auto& reader, Record&, const WrittenVersion<version>&) {
  reader.ReadInt();
}

template <class Record>
void WriteField(auto&, const Record&, const VersionRange&) {}
template <class Record>
void ReadField(auto& reader, Record&, const VersionRange& versions) {
  if (!reader.VersionIn(versions.first, versions.last)) {
    Raise(fmt::runtime(versions.message), reader.Version, reader.DebugLocation);
  }
}

template <class Record, class T, class Coding>
void WriteField(auto& writer, const Record& record, const Field<Record, T, Coding>& field) {
  Coding::Write(writer, record.*field.member);
}
template <class Record, class T, class Coding>
void ReadField(auto& reader, Record& record, const Field<Record, T, Coding>& field) {
  if constexpr (requires { reader.Version; }) {
    if (reader.Version < field.since) return;
  }
  Coding::Read(reader, record.*field.member);
}

template <class Record, class T, class Coding>
void WriteField(auto&, const Record&, const LegacyField<Record, T, Coding>&) {}
template <class Record, class T, class Coding>
void ReadField(auto& reader, Record& record, const LegacyField<Record, T, Coding>& legacy) {
  if (reader.Version <= legacy.until) ReadField(reader, record, legacy.field);
}

template <class Record, class T, class Coding>
void WriteField(auto& writer, const Record& record, const WhenField<Record, T, Coding>& field) {
  if (record.*field.flag) Coding::Write(writer, record.*field.member);
}
template <class Record, class T, class Coding>
void ReadField(auto& reader, Record& record, const WhenField<Record, T, Coding>& field) {
  if (record.*field.flag) Coding::Read(reader, record.*field.member);
}

template <class Record, class T, class Element>
void WriteField(auto& writer, const Record& record, const CountedListField<Record, T, Element>& field) {
  const List<T>& list = record.*field.member;
  const int count = Clamp(record.*field.count, 0, list.Count());
  writer.WriteInt(count);
  for (int i = 0; i < count; ++i) Element::Write(writer, list[i]);
}
template <class Record, class T, class Element>
void ReadField(auto& reader, Record& record, const CountedListField<Record, T, Element>& field) {
  const int count = reader.ReadCount(Element::kLeast);
  record.*field.count = count;
  List<T>& list = record.*field.member;
  list.clear();
  for (int i = 0; i < count; ++i) Element::Read(reader, list.emplace_back());
}

template <class Record, class Base>
void WriteField(auto& writer, const Record& record, const BaseField<Base>&) {
  record.Base::Write(writer);
}
template <class Record, class Base>
void ReadField(auto& reader, Record& record, const BaseField<Base>&) {
  record.Base::Read(reader);
}

template <class Record, class T, class Coding>
void WriteField(auto&, const Record&, const Skipped<T, Coding>&) {}
template <class Record, class T, class Coding>
void ReadField(auto& reader, Record&, const Skipped<T, Coding>& skipped) {
  if (reader.Version > skipped.until) return;
  T ignored{};
  Coding::Read(reader, ignored);
}

/// The fewest bytes that the fields of a table take in a file. A base part counts none: its table stands in its own
/// file.
template <class Field>
constexpr int LeastOfField(const Field&) {
  return 0;
}
template <class Record, class T, class Coding>
constexpr int LeastOfField(const Field<Record, T, Coding>& field) {
  return field.since == 0 ? LeastOfCodec<Coding>() : 0;
}
template <class Record, class T, class Element>
constexpr int LeastOfField(const CountedListField<Record, T, Element>&) {
  return 4;
}
template <class... Fields>
constexpr int LeastOf(const std::tuple<Fields...>& table);
/// A run of fields named beside the table is as many fields of it.
template <class... Fields>
constexpr int LeastOfField(const std::tuple<Fields...>& run) {
  return LeastOf(run);
}
template <class... Fields>
constexpr int LeastOf(const std::tuple<Fields...>& table) {
  return std::apply([](const auto&... field) { return (0 + ... + LeastOfField(field)); }, table);
}

template <class Record, class... Fields>
void WriteAll(auto& writer, const Record& record, const std::tuple<Fields...>& table) {
  std::apply([&](const auto&... field) { (WriteField(writer, record, field), ...); }, table);
}
template <class Record, class... Fields>
void ReadAll(auto& reader, Record& record, const std::tuple<Fields...>& table) {
  std::apply([&](const auto&... field) { (ReadField(reader, record, field), ...); }, table);
}

/// A run of fields named beside the table, for code that walks them alone too, where it stands in the table.
template <class Record, class... Entries>
constexpr auto Entry(const std::tuple<Entries...>& run) {
  return std::apply([](const auto&... entry) { return std::tuple{Entry<Record>(entry)...}; }, run);
}
template <class Record, class... Fields>
void WriteField(auto& writer, const Record& record, const std::tuple<Fields...>& run) {
  WriteAll(writer, record, run);
}
template <class Record, class... Fields>
void ReadField(auto& reader, Record& record, const std::tuple<Fields...>& run) {
  ReadAll(reader, record, run);
}

/// A run of fields that reading leaves to a step of the record's own, `read` (a member that takes the reader), which
/// reads the run by itself: the table's other walks go through the run where it stands.
template <auto read, class Run>
struct ReadByRun {
  Run run;
};
template <auto read, class... Entries>
constexpr ReadByRun<read, std::tuple<Entries...>> ReadBy(const std::tuple<Entries...>& run) {
  return {run};
}
template <class Record, auto read, class Run>
constexpr auto Entry(const ReadByRun<read, Run>& readBy) {
  using Converted = decltype(Entry<Record>(readBy.run));
  return ReadByRun<read, Converted>{Entry<Record>(readBy.run)};
}
template <auto read, class Run>
constexpr int LeastOfField(const ReadByRun<read, Run>& readBy) {
  return LeastOf(readBy.run);
}
template <class Record, auto read, class Run>
void WriteField(auto& writer, const Record& record, const ReadByRun<read, Run>& readBy) {
  WriteAll(writer, record, readBy.run);
}
template <class Record, auto read, class Run>
void ReadField(auto& reader, Record& record, const ReadByRun<read, Run>&) {
  (record.*read)(reader);
}

}  // namespace kivo::records

/// The table of a plain record, which declares `void Write(SaveDataWriter&) const`,
/// `static Class Read(SaveDataReader&)` and `static const int kLeast` (DECLARE_RECORD).
#define RECORD_FIELDS(Class, ...)                                                   \
  RECORD_FIELDS_OWN_READ(Class, __VA_ARGS__)                                        \
  Class Class::Read(SaveDataReader& reader) {                                       \
    using _ = Class;                                                                \
    Class record;                                                                   \
    records::ReadAll(reader, record, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
    return record;                                                                  \
  }

/// The same but `Read`, for a record that files of older versions hold in another form: its own `Read` chooses by the
/// reader's version among reads of the table's runs (`records::ReadAll`).
#define RECORD_FIELDS_OWN_READ(Class, ...)                                          \
  KIVO_RECORD_LEAST(Class, __VA_ARGS__)                                             \
  void Class::Write(SaveDataWriter& writer) const {                                 \
    using _ = Class;                                                                \
    records::WriteAll(writer, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }

/// The same for a record of a whole object, whose base record follows its own fields in the file.
#define OBJECT_RECORD_FIELDS(Class, Base, ...)                                      \
  void Class::Write(SaveDataWriter& writer) const {                                 \
    using _ = Class;                                                                \
    records::WriteAll(writer, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
    Base::Write(writer);                                                            \
  }                                                                                 \
  void Class::Read(SaveDataReader& reader) {                                        \
    using _ = Class;                                                                \
    records::ReadAll(reader, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});  \
    Base::Read(reader);                                                             \
  }

/// The same for the record that every object record ends with, which has no base.
#define ROOT_RECORD_FIELDS(Class, ...) KIVO_RECORD_METHODS(Class, SaveDataWriter, SaveDataReader, __VA_ARGS__)

/// The same for a record of a file of its own, outside the save files (avatars, gifts), which declares
/// `void Write(BinaryWriter&) const`, `void Read(BinaryReader&)` and `kLeast` (DECLARE_BINARY_RECORD).
#define BINARY_RECORD_FIELDS(Class, ...) \
  KIVO_RECORD_LEAST(Class, __VA_ARGS__)  \
  KIVO_RECORD_METHODS(Class, BinaryWriter, BinaryReader, __VA_ARGS__)

/// The fewest bytes of a record, from its table.
#define KIVO_RECORD_LEAST(Class, ...)                                      \
  constinit const int Class::kLeast = [] {                                 \
    using _ = Class;                                                       \
    return records::LeastOf(std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }();

#define KIVO_RECORD_METHODS(Class, Writer, Reader, ...)                             \
  void Class::Write(Writer& writer) const {                                         \
    using _ = Class;                                                                \
    records::WriteAll(writer, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }                                                                                 \
  void Class::Read(Reader& reader) {                                                \
    using _ = Class;                                                                \
    records::ReadAll(reader, *this, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});  \
  }

/// The codec of a plain struct from the table of its fields, for a struct of another layer or the entries of a list:
/// `RECORD_CODEC(StainCodec, Decals::Decal, &_::index, &_::color);` defines `struct StainCodec`.
#define RECORD_CODEC(Name, Class, ...)                                                                             \
  struct Name {                                                                                                    \
    using _ = Class;                                                                                               \
    static void Write(auto& writer, const Class& value) {                                                          \
      records::WriteAll(writer, value, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});                              \
    }                                                                                                              \
    static void Read(auto& reader, Class& value) {                                                                 \
      records::ReadAll(reader, value, std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)});                               \
    }                                                                                                              \
    [[maybe_unused]] static constexpr int kLeast = records::LeastOf(std::tuple{KIVO_RECORD_ENTRIES(__VA_ARGS__)}); \
  }

/// A plain struct that the data knows by the same fields as its record, in the same order, each in its own codec:
/// `REGISTER_STRUCT_RECORD(ImageWheel::TripleInt, top, center, bottom);` in its source file, in place of its
/// REGISTER_STRUCT line, registers them and is the table of DECLARE_RECORD, as RECORD_FIELDS.
#define REGISTER_STRUCT_RECORD(Class, ...) \
  REGISTER_STRUCT(Class, __VA_ARGS__);     \
  KIVO_RECORD_FIELDS_OF(Class KIVO_RESCAN(KIVO_POINTERS(Class, __VA_ARGS__)))
#define KIVO_RECORD_FIELDS_OF(...) RECORD_FIELDS(__VA_ARGS__)

#define KIVO_RECORD_ENTRIES(...) KIVO_RESCAN(KIVO_RECORD_ENTRY(__VA_ARGS__))
#define KIVO_RECORD_ENTRY(first, ...) \
  records::Entry<_>(first) __VA_OPT__(, KIVO_RECORD_ENTRY_AGAIN KIVO_PARENS(__VA_ARGS__))
#define KIVO_RECORD_ENTRY_AGAIN() KIVO_RECORD_ENTRY
