// The line under a text field that says why its text cannot be saved: too long, or holding a
// character the free-text rule refuses. A blank required field is not told here; the shell names
// the missing fields itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "app/core/validation/free_text.hpp"
#include "app/core/view/components/text/text.hpp"

namespace orvella::view::components::form {

// "Too long: at most 300 characters."
std::string too_long_message(std::size_t limit, localization::Locale locale);
// A control character, a line break where one line is asked for, or a direction override.
std::string refused_character_message(localization::Locale locale);

// Nothing when `text`, trimmed as the forms store it, is acceptable as `shape`.
std::optional<std::string> text_refusal_message(std::string_view text, validation::TextShape shape,
                                                localization::Locale locale);

// A plain one-line field without placeholder holding `content` (a name), saying under itself why
// the line rule refuses it when it does.
text::TextInputViewModel refusing_line_input(std::string label,
                                             forms::forms::text::content::TextContent content,
                                             localization::Locale locale);
// A multi-line field with its placeholder holding `content` (a context), saying under itself why
// the prose rule refuses it when it does.
text::TextInputViewModel refusing_prose_input(std::string label, std::string placeholder,
                                              forms::forms::text::content::TextContent content,
                                              localization::Locale locale);

}  // namespace orvella::view::components::form
