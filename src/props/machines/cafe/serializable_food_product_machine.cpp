#include "props/machines/cafe/serializable_food_product_machine.h"

#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(FoodProductMachine::SerializableFoodProductMachine, 24);

OBJECT_RECORD_FIELDS(FoodProductMachine::SerializableFoodProductMachine, SerializableBaseCC, &_::serializedRecipeIndex);

void FoodProductMachine::SerializableFoodProductMachine::Save() {
  serializedRecipeIndex = Live<FoodProductMachine>()->selectedRecipeIndex;
  SerializableBaseCC::Save();
}

void FoodProductMachine::SerializableFoodProductMachine::Load() {
  Live<FoodProductMachine>()->serializedRecipeIndex = serializedRecipeIndex;
  SerializableBaseCC::Load();
}

}  // namespace kivo
