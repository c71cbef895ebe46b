/*
 * Keeps one list of classes, filled as registrations run.
 */
#include "engine/data/made_by_code.h"

#include "engine/data/class_info.h"

namespace kivo {

namespace {

List<const ClassInfo*>& Marked() {
  // Built on first use, because static initialisers in other files may add to it first.
  static List<const ClassInfo*> marked;
  return marked;
}

}  // namespace

void registration::MarkMadeByCode(const std::type_info& type) { Marked().Add(&ClassInfo::Of(type)); }

List<const ClassInfo*> ClassesMadeByCode() { return Marked(); }

}  // namespace kivo
