#include "core/containers/lock_touchparser_when_any_has_children.h"

#include "engine/data/register.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(LockTouchparserWhenAnyHasChildren, Behaviour, TouchParser, Transforms);
REGISTER_STATE(LockTouchparserWhenAnyHasChildren, bingbing);

void LockTouchparserWhenAnyHasChildren::LateUpdate() {
  bingbing =
      std::ranges::any_of(Transforms, [](const Ref<GameObject>& place) { return place && place->ChildCount() > 0; });
  // Written every frame, so this wins over anything else that sets the flag.
  if (TouchParser) TouchParser->TouchBusy = bingbing;
}

}  // namespace kivo
