#pragma once

#include <typeinfo>

#include "engine/base/list.h"

// Components that the game adds to objects by itself (a manager that makes itself on first use, a part that another
// component adds), so that no scene needs to name them. One line in the class's source file, beside its
// registration: `REGISTER_MADE_BY_CODE(TouchParserManager);`.
#define REGISTER_MADE_BY_CODE(Class) KIVO_MADE_BY_CODE_AT(Class, __LINE__)
#define KIVO_MADE_BY_CODE_AT(Class, line) KIVO_MADE_BY_CODE_LINE(Class, line)
#define KIVO_MADE_BY_CODE_LINE(Class, line) KIVO_MADE_BY_CODE_NAMED(Class, kivo_made_by_code_##line)
#define KIVO_MADE_BY_CODE_NAMED(Class, name)             \
  [[maybe_unused]] static const bool name = [] {         \
    ::kivo::registration::MarkMadeByCode(typeid(Class)); \
    return true;                                         \
  }()

namespace kivo {

struct ClassInfo;

namespace registration {

void MarkMadeByCode(const std::type_info& type);

}  // namespace registration

/// The classes marked so, in no particular order.
List<const ClassInfo*> ClassesMadeByCode();

}  // namespace kivo
