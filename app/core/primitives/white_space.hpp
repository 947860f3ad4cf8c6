// Trimming of Unicode white space (the characters with the White_Space property) from UTF-8
// text. The results are views of the input; nothing is copied.
#pragma once

#include <string_view>

namespace orvella::primitives::text {

std::string_view trim_white_space(std::string_view text);
std::string_view trim_trailing_white_space(std::string_view text);

}  // namespace orvella::primitives::text
