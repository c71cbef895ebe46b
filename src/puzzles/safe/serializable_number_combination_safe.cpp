#include "puzzles/safe/number_combination_safe.h"
#include "scenes/records/record_fields.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(NumberCombinationSafe::SerializableNumberCombinationSafe, 45);

// The count and the digits; a count that the bytes left cannot hold is as damaged as a negative one.
OBJECT_RECORD_FIELDS(NumberCombinationSafe::SerializableNumberCombinationSafe, SerializableInternalCC, &_::numbers);

void NumberCombinationSafe::SerializableNumberCombinationSafe::Save() {
  const Ref<NumberCombinationSafe> safe = Live<NumberCombinationSafe>();
  numbers.clear();
  for (const NumberButton& entry : safe->buttons) numbers.Add(entry.GetSelectedNumber());
  SerializableInternalCC::Save();
}

void NumberCombinationSafe::SerializableNumberCombinationSafe::Load() {
  const Ref<NumberCombinationSafe> safe = Live<NumberCombinationSafe>();
  // A button that the record has no digit for, or a digit that no button shows, starts at 0.
  for (int i = 0; i < safe->buttons.Count(); ++i) {
    const int number = i < numbers.Count() ? numbers[i] : 0;
    safe->buttons[i].SetSelectedNumber(number >= 0 && number < DIGIT_COUNT ? number : 0);
  }
  safe->UpdateButtonGraphics(true);
  SerializableInternalCC::Load();
}

}  // namespace kivo
