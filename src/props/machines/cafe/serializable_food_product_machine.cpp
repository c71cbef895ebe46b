#include "props/machines/cafe/serializable_food_product_machine.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(FoodProductMachine::SerializableFoodProductMachine, 24);

namespace {

/// The machine shows the loaded recipe when it starts.
void AwaitTheRecipe(const FoodProductMachine::SerializableFoodProductMachine& record, FoodProductMachine& machine) {
  machine.serializedRecipeIndex = record.serializedRecipeIndex;
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(FoodProductMachine::SerializableFoodProductMachine, SerializableBaseCC, FoodProductMachine,
                          records::SavedFrom(&_::serializedRecipeIndex, &FoodProductMachine::selectedRecipeIndex),
                          records::OnLoad(&AwaitTheRecipe));

}  // namespace kivo
