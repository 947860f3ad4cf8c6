// One editable text field: caption, hint, the current content with who wrote it, how it is shown,
// and why its text cannot be used when it cannot. The content is taken over from the model
// unchanged, so the shell can tell its own typing from text the core set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::components::text {

enum class TextInputKind : std::uint32_t { SingleLine, Multiline };

// Masked inputs hide the typed characters, as passphrase fields do.
enum class TextInputDisplay : std::uint32_t { Plain, Masked };

struct TextInputViewModel {
    std::string label;
    std::optional<std::string> placeholder;
    forms::forms::text::content::TextContent content;
    TextInputKind kind = TextInputKind::SingleLine;
    TextInputDisplay display = TextInputDisplay::Plain;
    // Drawn under the field. A field of a generic form leaves it empty: the form's field carries
    // its message.
    std::optional<std::string> error = std::nullopt;

    static TextInputViewModel single_line_with_placeholder(
        std::string label, std::string placeholder,
        forms::forms::text::content::TextContent content);
    static TextInputViewModel multiline_with_placeholder(
        std::string label, std::string placeholder,
        forms::forms::text::content::TextContent content);
    // The six-digit code field of the sign-in and account-deletion screens.
    static TextInputViewModel verification_code_for_locale(
        localization::Locale locale, forms::forms::text::content::TextContent content);

    friend bool operator==(const TextInputViewModel&, const TextInputViewModel&) = default;
};

}  // namespace orvella::view::components::text

ORVELLA_WIRE_ENUM(orvella::view::components::text::TextInputKind, "TextInputKind", SingleLine,
                  Multiline);
ORVELLA_WIRE_ENUM(orvella::view::components::text::TextInputDisplay, "TextInputDisplay", Plain,
                  Masked);
ORVELLA_WIRE_DECLARE(orvella::view::components::text::TextInputViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::text::TextInputKind);
ORVELLA_WIRE_DECLARE(orvella::view::components::text::TextInputDisplay);
