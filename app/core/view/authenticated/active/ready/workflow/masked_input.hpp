// The input of a passphrase or recovery key in an account workflow: one masked line without a
// placeholder, holding the workflow's stored content unchanged.
#pragma once

#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/view/components/text/text.hpp"

namespace orvella::view::authenticated::active::ready::workflow {

components::text::TextInputViewModel masked_input(
    std::string label, const forms::forms::text::content::TextContent& content);

}  // namespace orvella::view::authenticated::active::ready::workflow
