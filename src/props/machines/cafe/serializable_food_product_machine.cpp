#include "props/machines/cafe/serializable_food_product_machine.h"

#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(FoodProductMachine, FoodProductMachine::SerializableFoodProductMachine, 24);

// The machine shows the loaded recipe when it starts.
KEPT_OBJECT_RECORD_FIELDS(FoodProductMachine::SerializableFoodProductMachine, SerializableBaseCC, FoodProductMachine,
                          records::Kept(&_::serializedRecipeIndex, &FoodProductMachine::selectedRecipeIndex,
                                        &FoodProductMachine::serializedRecipeIndex));

}  // namespace kivo
