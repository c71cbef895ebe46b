#pragma once

#include <cctype>
#include <string_view>

#include "engine/data/node.h"

namespace kivo {

class Scope;

/// Works out what follows the "=" of a value in a data file; docs/content.md lists the operators and functions.
/// Faults are blamed on `where`.
Node EvaluateFormula(std::string_view formula, const Scope& scope, const Node& where);

/// All but nothing, false, 0, the empty text and the empty list.
bool IsTruthy(const Node& value);

inline bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace kivo
