#pragma once

#include "engine/base/ordered_map.h"
#include "engine/data/register.h"

namespace kivo {

/// A map that a registered field can hold: its pairs are stored and restored through the two lists `keys` and
/// `values`, which hold them only while that happens. Registered for every pair of types that a program uses.
template <class TKey, class TValue>
class SerializableDictionary : public OrderedMap<TKey, TValue> {
 public:
  SerializableDictionary() {
    static_cast<void>(
        registration::Registrar<registration::Role::Fields, SerializableDictionary, void, ClassInfo::Kind::Plain,
                                &SerializableDictionary::keys, &SerializableDictionary::values>::kRegistered);
  }

  List<TKey> keys;
  List<TValue> values;

  /// Before its fields are stored: the lists take the pairs, in their order, key i and its value at the same index.
  void BeforeStore() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.Add(key);
      values.Add(value);
    }
  }

  /// After its fields were restored: the pairs again, in the lists' order, and the lists empty. Lists of unequal
  /// length leave it empty and raise; a key that comes twice raises the map's own error.
  void AfterRestore() {
    this->clear();
    if (keys.Count() != values.Count()) {
      Raise(
          "there are {} keys and {} values after deserialization. Make sure that both key and value types are "
          "serializable.",
          keys.Count(), values.Count());
    }
    for (int i = 0; i < keys.Count(); ++i) this->Add(keys[i], values[i]);
    keys.clear();
    values.clear();
  }
};

template <class TKey, class TValue>
struct registration::Spelling<registration::Role::Fields, SerializableDictionary<TKey, TValue>> {
  static constexpr const char* kName = "SerializableDictionary";
  static constexpr const char* kMembers = "keys, values";
};

}  // namespace kivo
