#pragma once

#include "characters/rig/face_expression.h"

namespace kivo {

/// Every character in the scene pulls a face at a prop for a moment; Neutral means nobody reacts.
void ReactWithAllCharacters(FaceExpressionEnum expression);

}  // namespace kivo
