/*
 * Chooses between the prose of a profile's context and its placeholder, and wraps texts as
 * expandable prose, both for that block and for the journal cards.
 */
#include <utility>

#include "app/core/primitives/white_space.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

ContextContent context_content(std::string text, std::string placeholder,
                               localization::Locale locale) {
    // The trimmed result serves this test only: a text of two blanks gives the placeholder, while
    // "  Hi " goes on below with its own white space kept.
    if (primitives::text::trim_white_space(text).empty()) {
        return {ContextContent::Placeholder{std::move(placeholder)}};
    }
    return {ContextContent::Prose{expandable_prose(std::move(text), locale)}};
}

ProseTextViewModel expandable_prose(std::string text, localization::Locale locale) {
    using components::prose_text::ExpansionPolicy;
    return {std::move(text), ExpansionPolicy{ExpansionPolicy::Expandable{
                                 components::catalog_text("active.profile.show_more", locale),
                                 components::catalog_text("active.profile.show_less", locale)}}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
