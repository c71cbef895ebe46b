#include "puzzles/safe/number_combination_safe.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(NumberCombinationSafe::SerializableNumberCombinationSafe, 45);

void NumberCombinationSafe::SerializableNumberCombinationSafe::Write(SaveDataWriter& writer) const {
  writer.WriteInt(numberCount);
  for (int i = 0; i < numberCount; ++i) writer.WriteInt(i < numbers.Count() ? numbers[i] : 0);
  SerializableInternalCC::Write(writer);
}

void NumberCombinationSafe::SerializableNumberCombinationSafe::Read(SaveDataReader& reader) {
  // A count that the bytes left cannot hold is as damaged as a negative one.
  numberCount = reader.ReadCount(sizeof(int32_t));
  numbers = List<int>(numberCount);
  for (int& number : numbers) number = reader.ReadInt();
  SerializableInternalCC::Read(reader);
}

void NumberCombinationSafe::SerializableNumberCombinationSafe::Save() {
  const Ref<NumberCombinationSafe> safe = Live<NumberCombinationSafe>();
  numberCount = safe->buttons.Count();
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
