#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivo {

/// The code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The pieces between line feeds; a text without any is one line, even when empty.
std::vector<std::u32string_view> SplitLines(std::u32string_view text);

/// Case changes for every script that has case, whatever the process's locale. `language` is a tag such as "tr":
/// Turkish and Azerbaijani pair dotted i with İ and dotless ı with I.
std::string ToUpperUtf8(std::string_view text, std::string_view language = {});
std::string ToLowerUtf8(std::string_view text, std::string_view language = {});

}  // namespace kivo
