#pragma once

#include <tuple>
#include <type_traits>

namespace kivo {

/// One field that a pooled object takes over from its template as it is, and where the live thing keeps it: `at`
/// answers that place, or null when the thing lacks the part. With `when`, the object takes it back only where the
/// description says so.
template <class Pooled, class T, class At>
struct PooledField {
  T Pooled::* pooled;
  At at;
  bool Pooled::* when = nullptr;
};

template <class Pooled, class T, class At>
PooledField(T Pooled::*, At, std::type_identity_t<bool Pooled::*> = nullptr) -> PooledField<Pooled, T, At>;

/// Copies each field of the table from the thing into the description, where the thing has it.
template <class Pooled>
void CopyIn(Pooled& described, const auto& source, const auto& fields) {
  std::apply(
      [&](const auto&... field) {
        ((field.at(source) ? void(described.*field.pooled = *field.at(source)) : void()), ...);
      },
      fields);
}

/// Gives the thing back each field of the table that it has and the description allows.
template <class Pooled>
void CopyBack(const Pooled& pooled, auto& target, const auto& fields) {
  std::apply(
      [&](const auto&... field) {
        (((field.at(target) && (!field.when || pooled.*field.when)) ? void(*field.at(target) = pooled.*field.pooled)
                                                                    : void()),
         ...);
      },
      fields);
}

}  // namespace kivo
