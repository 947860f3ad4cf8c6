/*
 * Builds plainly displayed text fields from strings and content taken by value and moved into
 * place. The verification-code field looks up its label and placeholder in the catalog for the
 * locale, then goes through the single-line factory.
 */
#include "app/core/view/components/text/text.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::text {

TextInputViewModel TextInputViewModel::single_line_with_placeholder(
    std::string label, std::string placeholder, forms::forms::text::content::TextContent content) {
    // Values follow the member order of the struct; error comes last and is left out, so it starts
    // empty.
    return {std::move(label), std::move(placeholder), std::move(content), TextInputKind::SingleLine,
            TextInputDisplay::Plain};
}

TextInputViewModel TextInputViewModel::multiline_with_placeholder(
    std::string label, std::string placeholder, forms::forms::text::content::TextContent content) {
    return {std::move(label), std::move(placeholder), std::move(content), TextInputKind::Multiline,
            TextInputDisplay::Plain};
}

TextInputViewModel TextInputViewModel::verification_code_for_locale(
    localization::Locale locale, forms::forms::text::content::TextContent content) {
    return single_line_with_placeholder(catalog_text("auth.verify_code_label", locale),
                                        catalog_text("auth.verify_code_placeholder", locale),
                                        std::move(content));
}

}  // namespace orvella::view::components::text
