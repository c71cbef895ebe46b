#include "playtest/authored_names.h"

namespace kivo::playtest {

std::string AuthoredPath(const Ref<GameObject>& object) { return ""; }

}  // namespace kivo::playtest
