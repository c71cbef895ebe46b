/*
 * Makes two buttons exclude each other by setting the busy flag on the touch parser behind each,
 * then switching the released one off.
 */
#include "props/rides/ride_buttons.h"

#include "interactions/tappables/effect_object.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

Ref<TouchInputParser> ParserOf(const Ref<EffectObject>& button) {
  if (!button) return nullptr;
  // The tappable's own parser comes first; the component lookup serves a button whose tappable
  // holds none.
  return button->Tappable.TouchParser ? button->Tappable.TouchParser : button->GetComponent<TouchInputParser>();
}

}  // namespace

void RideButtons::SetBusy(const Ref<EffectObject>& button, bool busy) {
  if (const Ref<TouchInputParser> parser = ParserOf(button)) parser->TouchBusy = busy;
}

void RideButtons::Choose(const Ref<EffectObject>& pressed, const Ref<EffectObject>& other) {
  SetBusy(pressed, true);
  SetBusy(other, false);
  if (other) other->Tappable.TurnOff(false, false);
}

}  // namespace kivo
