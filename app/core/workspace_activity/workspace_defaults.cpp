/*
 * Looks up a new workspace's starting texts by catalog key, falling back to the key itself so that
 * a caller gets a text even without a translation.
 */
#include "app/core/workspace_activity/workspace_defaults.hpp"

#include <string_view>

#include "app/core/strings/workspace_activity/catalog.hpp"

namespace orvella::workspace_activity::workspace_defaults {

namespace {

std::string translated_or_key(localization::Locale locale, std::string_view key) {
    return std::string(catalog::try_translate(localization::as_ref(locale), key).value_or(key));
}

}  // namespace

std::string default_check_in_name(localization::Locale locale) {
    return translated_or_key(locale, "workspace.check_in.action_name");
}

primitives::string::NonEmptyString default_group_context_non_empty(
    documents::people::group::ContactGroup group, localization::Locale locale) {
    // The key is built from the group's own name, so renaming what to_string returns also changes
    // which catalog entry is found.
    const auto key = "workspace.group." + std::string(documents::people::group::to_string(group)) +
                     ".default_context";
    // The catalog build refuses an empty text, so the key stands in only for a missing one.
    auto text = translated_or_key(locale, key);
    if (auto context = primitives::string::NonEmptyString::from_optional(text)) {
        return std::move(*context);
    }
    // Dereferenced without a check because the key has a fixed prefix and so is never empty.
    return *primitives::string::NonEmptyString::from_optional(key);
}

std::array<std::string, 4> default_group_contexts(localization::Locale locale) {
    using documents::people::group::ContactGroup;
    std::array<std::string, 4> contexts;
    // This order is the contract, as the result carries no group names.
    const std::array groups{ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                            ContactGroup::Network};
    // The bound comes from groups while contexts has a fixed size of four, so both must grow
    // together.
    for (std::size_t index = 0; index < groups.size(); ++index) {
        contexts[index] = default_group_context_non_empty(groups[index], locale).as_str();
    }
    return contexts;
}

}  // namespace orvella::workspace_activity::workspace_defaults
