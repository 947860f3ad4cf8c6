/*
 * Turns a goal and a locale into the names and contexts proposed for the four contact groups, and
 * relates those proposals to a workspace document. Catalog keys are put together from goal, group
 * and part; `text` looks them up, `group` validates the results, and `GoalSelection::selection`
 * joins four valid proposals into one. `all` and `matching` both build on `selection`, so a goal
 * with an unusable text is neither offered nor recognised in a document. Nothing is stored here:
 * `group_edits` returns updates for the caller to apply.
 */
#include "app/core/workspace_activity/onboard/goal.hpp"

#include <fmt/core.h>

#include "app/core/strings/workspace_activity/catalog.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_activity::onboard::goal {

namespace {

constexpr const char* kGoalTarget = "workspace_activity::onboard::goal";

using documents::people::group::ContactGroup;

// The result is the middle and end of a catalog key, so the group's `to_string` text decides which
// entries are found. Changing that text without the catalog makes `text` fall back to raw keys.
std::string group_suffix(ContactGroup contact_group, std::string_view part) {
    return std::string(documents::people::group::to_string(contact_group)) + "." +
           std::string(part);
}

// The pair holds references into `document`, not copies, so it must not be used after the document
// is gone.
std::pair<const std::string&, const std::string&> stored(
    const documents::workspace::WorkspaceDocument& document, ContactGroup contact_group) {
    switch (contact_group) {
        case ContactGroup::Align:
            return {document.align_name, document.align_context};
        case ContactGroup::Partner:
            return {document.partner_name, document.partner_context};
        case ContactGroup::Guide:
            return {document.guide_name, document.guide_context};
        case ContactGroup::Network:
            break;
    }
    // Network arrives here through its `break`, as would a value outside the enumeration, so no
    // path leaves the function without a result.
    return {document.network_name, document.network_context};
}

}  // namespace

// These strings are parts of catalog keys, not display texts. A change here needs the same change
// in the catalog.
std::string_view id_text(Goal goal) {
    switch (goal) {
        case Goal::AttractCustomers:
            return "attract_customers";
        case Goal::FindAJob:
            return "find_a_job";
        case Goal::GrowMyCareer:
            return "grow_my_career";
        case Goal::LeadMyTeam:
            return "lead_my_team";
        case Goal::BuildCommunity:
            return "build_community";
        case Goal::SomethingElse:
            break;
    }
    return "something_else";
}

// Kept apart from `id_text` so that the wording of logs can change without touching a catalog key.
std::string_view log_name(Goal goal) {
    switch (goal) {
        case Goal::AttractCustomers:
            return "AttractCustomers";
        case Goal::FindAJob:
            return "FindAJob";
        case Goal::GrowMyCareer:
            return "GrowMyCareer";
        case Goal::LeadMyTeam:
            return "LeadMyTeam";
        case Goal::BuildCommunity:
            return "BuildCommunity";
        case Goal::SomethingElse:
            break;
    }
    return "SomethingElse";
}

// FindAJob with the suffix "label" looks up "workspace.goal.find_a_job.label". A missing entry is
// not reported here: the key itself comes back as the text, and only a later check in `group` may
// turn it down.
std::string text(Goal goal, std::string_view suffix, localization::Locale locale) {
    const auto key = "workspace.goal." + std::string(id_text(goal)) + "." + std::string(suffix);
    return std::string(catalog::try_translate(localization::as_ref(locale), key).value_or(key));
}

// Both values are marked as changed without looking at a document, so the update is the same even
// when the group already holds these texts.
domain::people::group::GroupUpdate GoalGroup::edit(ContactGroup contact_group) const {
    return {documents::OperationValue<domain::people::group_name::GroupName>::changed(name),
            documents::OperationValue<std::string>::changed(context.text().as_str()),
            contact_group};
}

// The name is checked before the context, and a bad name returns at once, so one call logs at most
// one error. The record gives the goal, group and locale, which together point to the faulty
// catalog entry.
std::optional<GoalGroup> group(Goal goal, localization::Locale locale, ContactGroup contact_group) {
    const auto group_text = documents::people::group::to_string(contact_group);
    auto name = domain::people::group_name::GroupName::from_str(
        text(goal, group_suffix(contact_group, "name"), locale));
    if (!name) {
        ORVELLA_LOG_ERROR(kGoalTarget,
                          fmt::format("{} {} name in {} is invalid: {}", log_name(goal), group_text,
                                      localization::as_ref(locale),
                                      domain::people::group_name::to_string(name.error())));
        return std::nullopt;
    }
    auto context = domain::people::context::Context::from_str(
        text(goal, group_suffix(contact_group, "context"), locale));
    if (!context) {
        ORVELLA_LOG_ERROR(kGoalTarget,
                          fmt::format("{} {} context in {} is invalid: {}", log_name(goal),
                                      group_text, localization::as_ref(locale),
                                      primitives::error::to_string(context.error())));
        return std::nullopt;
    }
    return GoalGroup{std::move(*name), std::move(*context)};
}

// All four groups are built before any is tested, so faults in several groups are each logged in
// one call instead of the first hiding the others.
std::optional<GoalSelection> GoalSelection::selection(Goal goal, localization::Locale locale) {
    auto label = text(goal, "label", locale);
    auto align = group(goal, locale, ContactGroup::Align);
    auto partner = group(goal, locale, ContactGroup::Partner);
    auto guide = group(goal, locale, ContactGroup::Guide);
    auto network = group(goal, locale, ContactGroup::Network);
    if (!align || !partner || !guide || !network) {
        return std::nullopt;
    }
    const std::array names{&align->name, &partner->name, &guide->name, &network->name};
    // Starting `second` one past `first` compares each pair once and no name with itself: four
    // names give the six pairs 0-1, 0-2, 0-3, 1-2, 1-3 and 2-3. `GroupName::matches` decides what
    // counts as the same name, not plain string equality.
    for (std::size_t first = 0; first < names.size(); ++first) {
        for (std::size_t second = first + 1; second < names.size(); ++second) {
            if (domain::people::group_name::GroupName::matches(names[first]->as_str(),
                                                               names[second]->as_str())) {
                ORVELLA_LOG_ERROR(kGoalTarget, "omitting goal with duplicate group names");
                return std::nullopt;
            }
        }
    }
    // The proposals may be moved only now, because `names` points into them throughout the
    // comparison.
    return GoalSelection{std::move(label),  std::move(*align),   std::move(*partner),
                         std::move(*guide), std::move(*network), goal};
}

// Unusable goals leave no gap, so a position in the result is not the value of a Goal. If FindAJob
// is left out, GrowMyCareer sits at index 1 although its enumerator is 2. The list can be empty.
std::vector<GoalSelection> GoalSelection::all(localization::Locale locale) {
    std::vector<GoalSelection> offered;
    for (const auto goal : kGoals) {
        if (auto chosen = selection(goal, locale)) {
            offered.push_back(std::move(*chosen));
        }
    }
    return offered;
}

// Proposals are rebuilt for the given locale, so a document that holds the texts of another locale
// matches only where the texts coincide.
std::optional<GoalSelection> GoalSelection::matching(
    const documents::workspace::WorkspaceDocument& document, localization::Locale locale) {
    for (auto& offered : all(locale)) {
        if (offered.is_saved_in(document)) {
            // The vector ends with the loop, so the match is moved out into the returned value
            // rather than referred to.
            return std::move(offered);
        }
    }
    return std::nullopt;
}

// Compares character for character, unlike the duplicate check in `selection`. One changed name or
// context among the eight is enough for false; `label` and `goal` play no part.
bool GoalSelection::is_saved_in(const documents::workspace::WorkspaceDocument& document) const {
    const std::array<std::pair<ContactGroup, const GoalGroup*>, 4> groups{
        {{ContactGroup::Align, &align},
         {ContactGroup::Partner, &partner},
         {ContactGroup::Guide, &guide},
         {ContactGroup::Network, &network}}};
    for (const auto& [contact_group, proposal] : groups) {
        const auto [name, context] = stored(document, contact_group);
        if (name != proposal->name.as_str() || context != proposal->context.text().as_str()) {
            return false;
        }
    }
    return true;
}

// Includes groups that already hold the proposed texts; each update names its own group.
std::array<domain::people::group::GroupUpdate, 4> GoalSelection::group_edits() const {
    return {align.edit(ContactGroup::Align), partner.edit(ContactGroup::Partner),
            guide.edit(ContactGroup::Guide), network.edit(ContactGroup::Network)};
}

}  // namespace orvella::workspace_activity::onboard::goal
