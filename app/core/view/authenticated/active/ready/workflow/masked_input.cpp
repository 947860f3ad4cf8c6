/*
 * Builds the masked single-line text field that the lock form and the recovery key prompt share,
 * moving the label in and leaving the optional slot after it empty.
 */
#include "app/core/view/authenticated/active/ready/workflow/masked_input.hpp"

#include <utility>

namespace orvella::view::authenticated::active::ready::workflow {

components::text::TextInputViewModel masked_input(
    std::string label, const forms::forms::text::content::TextContent& content) {
    return {std::move(label), std::nullopt, content, components::text::TextInputKind::SingleLine,
            components::text::TextInputDisplay::Masked};
}

}  // namespace orvella::view::authenticated::active::ready::workflow
