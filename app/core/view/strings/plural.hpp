// Counted texts: the form of the count's CLDR plural category, else the plain text, with the
// count filled in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella::view::plural {

// The text of `key` for `count` in `locale`, its "%{count}" replaced by the count in ASCII
// digits.
std::string counted(std::string_view key, std::string_view locale, std::size_t count);

// The same with the count filled into the placeholder `name` ("minutes" fills "%{minutes}").
std::string counted_parameter(std::string_view key, std::string_view locale, std::string_view name,
                              std::uint8_t count);
std::string counted_parameter(std::string_view key, std::string_view locale, std::string_view name,
                              std::uint64_t count);

}  // namespace orvella::view::plural
