#include "puzzles/safe/number_combination_safe.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(NumberCombinationSafe, NumberCombinationSafe::SerializableNumberCombinationSafe, 45);

namespace {

int ButtonsOf(const NumberCombinationSafe& safe) { return safe.buttons.Count(); }

List<int> DigitsOf(const NumberCombinationSafe& safe) {
  List<int> digits;
  for (const NumberCombinationSafe::NumberButton& entry : safe.buttons) digits.Add(entry.GetSelectedNumber());
  return digits;
}

/// A button that the record has no digit for, or a digit that no button shows, starts at 0.
void ShowDigits(const NumberCombinationSafe::SerializableNumberCombinationSafe& record, NumberCombinationSafe& safe) {
  for (int i = 0; i < safe.buttons.Count(); ++i) {
    const int number = i < record.numbers.Count() ? record.numbers[i] : 0;
    safe.buttons[i].SetSelectedNumber(number >= 0 && number < NumberCombinationSafe::DIGIT_COUNT ? number : 0);
  }
  safe.UpdateButtonGraphics(true);
}

}  // namespace

// The count and the digits; a count that the bytes left cannot hold is as damaged as a negative one.
KEPT_OBJECT_RECORD_FIELDS(NumberCombinationSafe::SerializableNumberCombinationSafe, SerializableInternalCC,
                          NumberCombinationSafe, records::SavedAs(&_::numberCount, &ButtonsOf),
                          records::SavedAs(&_::numbers, &DigitsOf), records::CountedList(&_::numberCount, &_::numbers),
                          records::OnLoad(&ShowDigits));

}  // namespace kivo
