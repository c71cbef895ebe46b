#pragma once

#include "props/machines/cafe/food_product_machine.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// Which recipe the food machine showed.
class FoodProductMachine::SerializableFoodProductMachine : public SerializableBaseCC {
 public:
  int32_t serializedRecipeIndex = 0;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
