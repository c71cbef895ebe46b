#include "props/rides/ride_buttons.h"

#include "interactions/tappables/effect_object.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

Ref<TouchInputParser> ParserOf(const Ref<EffectObject>& button) {
  if (!button) return nullptr;
  return button->Tappable.TouchParser ? button->Tappable.TouchParser : button->GetComponent<TouchInputParser>();
}

}  // namespace

void RideButtons::Choose(const Ref<EffectObject>& pressed, const Ref<EffectObject>& other) {
  if (const Ref<TouchInputParser> parser = ParserOf(pressed)) parser->TouchBusy = true;
  if (const Ref<TouchInputParser> parser = ParserOf(other)) parser->TouchBusy = false;
  if (other) other->Tappable.TurnOff(false, false);
}

}  // namespace kivo
