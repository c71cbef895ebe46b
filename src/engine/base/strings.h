#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace kivo {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// Keeps empty pieces: "a,,b" gives three.
List<std::string> Split(std::string_view text, char separator);
std::string Join(const List<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view Trim(std::string_view text);

/// ASCII only, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

inline const char* BoolText(bool value) { return value ? "True" : "False"; }

/// The whole text must be the number; the locale is ignored.
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

/// " (did you mean 'x'?)" for the candidate nearest to a mistyped name; empty without candidates.
std::string SuggestNearest(std::string_view name, const List<std::string>& candidates);

std::string Demangle(const char* symbol);

}  // namespace kivo
