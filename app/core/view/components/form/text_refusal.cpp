/*
 * Turns the verdict of validation::text_refusal into a localized message and places it in the
 * error of a text input. Both input builders go through text_refusal_message and differ in the
 * shape they check against and the input they build.
 */
#include "app/core/view/components/form/text_refusal.hpp"

#include <utility>

#include "app/core/primitives/white_space.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::form {

std::string too_long_message(std::size_t limit, localization::Locale locale) {
    // The limit is inserted as plain digits, without grouping, in every locale.
    return catalog_text_with("form.text.too_long", locale, {{"limit", std::to_string(limit)}});
}

std::string refused_character_message(localization::Locale locale) {
    return catalog_text("form.text.refused_character", locale);
}

std::optional<std::string> text_refusal_message(std::string_view text, validation::TextShape shape,
                                                localization::Locale locale) {
    // Only the text under check is trimmed; the inputs below keep the content as given. Blanks at
    // either end therefore don't count towards the limit.
    const auto refusal = validation::text_refusal(primitives::text::trim_white_space(text), shape);
    if (!refusal) {
        return std::nullopt;
    }
    // TooLong is the one refusal told apart, because its message needs the limit of this shape.
    // Any other refusal gets the general message.
    if (*refusal == validation::TextRefusal::TooLong) {
        return too_long_message(validation::max_characters(shape), locale);
    }
    return refused_character_message(locale);
}

text::TextInputViewModel refusing_line_input(std::string label,
                                             forms::forms::text::content::TextContent content,
                                             localization::Locale locale) {
    // Must run before `content` is moved into the result, as it reads `content.value`.
    auto error = text_refusal_message(content.value, validation::TextShape::Line, locale);
    return {std::move(label),
            std::nullopt,
            std::move(content),
            text::TextInputKind::SingleLine,
            text::TextInputDisplay::Plain,
            std::move(error)};
}

text::TextInputViewModel refusing_prose_input(std::string label, std::string placeholder,
                                              forms::forms::text::content::TextContent content,
                                              localization::Locale locale) {
    auto error = text_refusal_message(content.value, validation::TextShape::Prose, locale);
    auto input = text::TextInputViewModel::multiline_with_placeholder(
        std::move(label), std::move(placeholder), std::move(content));
    // The factory takes no error, so it is set afterwards.
    input.error = std::move(error);
    return input;
}

}  // namespace orvella::view::components::form
