#pragma once

#include <string>
#include <string_view>

namespace kivo {

/// Joins the Arabic letters of a text and puts each line in the order in which it is drawn, left to right.
/// Drawing neither joins nor reorders, so a text passes through here exactly once. Placeholders such as {0} stay whole,
/// and so do the folders, files and settings that a text names (~/.local/share/kivo, services.conf, XDG_DATA_HOME).
std::string ToVisualOrder(std::string_view logical);

/// Whether a line holds right-to-left letters, and so, in visual order, begins at its right end.
bool HasRightToLeftLetters(std::u32string_view text);

}  // namespace kivo
