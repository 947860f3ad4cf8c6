/*
 * Answers the queries about the user, the contacts and the contact groups from the cached profiles
 * of the document, computed for the context's date. Each read takes a profile, picks the summaries
 * it needs and copies them into snapshots. SelectedContact stands between a raw summary and a
 * contact snapshot: a summary that cannot be turned into one is not shown as a contact.
 * groups::summaries is shared with the overview reads.
 */
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/query/read.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::query {

namespace {

constexpr auto people_log_target = "integration::query";

using workspace_activity::contact_selection::SelectedContact;

// An individual without a picture is answered here; the resolver of the context is called only
// when there is one to resolve.
snapshots::AvatarStatus avatar_status(const domain::profile::IndividualSummary& summary,
                                      const ReadContext& context) {
    if (!summary.avatar) {
        return {snapshots::AvatarStatus::None{}};
    }
    return context.avatars(*summary.avatar);
}

}  // namespace

QueryAnswer user::read(const ReadContext& context) {
    const auto profile = context.document.workspace_profile(context.today);
    const auto& summary = profile->user;
    return {QueryAnswer::User{
        {summary.first_name, summary.last_name, summary.context, avatar_status(summary, context)}}};
}

QueryAnswer contact::read(const domain_identifiers::ContactIdValue& id,
                          const ReadContext& context) {
    // Summaries are keyed by individual, so the contact identifier is first wrapped as one to be
    // comparable with them.
    const auto wanted =
        documents::people::individual::IndividualId::contact(documents::id::ContactId::from(id));
    const auto profile = context.document.workspace_profile(context.today);
    for (const auto& summary : profile->contacts) {
        if (summary.individual_id != wanted) {
            continue;
        }
        const auto selected = SelectedContact::from_summary(summary);
        // The contact was found but lacks the facts a snapshot needs. The caller gets the same
        // NotFound as for an unknown identifier; only the log tells the two apart.
        if (!selected) {
            ORVELLA_LOG_WARN(people_log_target, "skipping contact summary without contact facts",
                             {{"id", id.as_str()}});
            return failed(QueryFailure::NotFound);
        }
        return {QueryAnswer::Contact{
            {snapshots::contact::ContactSummarySnapshot::of(*selected, context.document.document()),
             summary.first_name, summary.last_name, summary.context,
             avatar_status(summary, context)}}};
    }
    return failed(QueryFailure::NotFound);
}

QueryAnswer contacts::read(const workspace_activity::activity::SidebarContactsFilter& filter,
                           const ReadContext& context) {
    using workspace_activity::screens::tasks::PaginationPolicy;
    const auto profile = context.document.workspace_profile(context.today);
    // The filter runs over all contacts before any paging, because the total reported below counts
    // every match.
    const auto selection = filter.select(profile->contacts);
    // Stays empty unless the policy is Limited, which means all matches from the offset on.
    std::optional<std::uint64_t> limit;
    if (const auto* limited =
            orvella::get_if<PaginationPolicy::Limited>(&filter.pagination.policy.value)) {
        limit = limited->limit.value;
    }
    const std::uint64_t offset = filter.pagination.offset.value;
    // The page is described from the request and the full selection, not from the items kept. With
    // 25 matches, a limit of 10 and an offset of 20 it reads limit 10, total 25, offset 20.
    QueryAnswer::Contacts answer{{{}, {limit, selection.size(), offset}}};
    // The test is whether a limit is present, not its value, so a limit of 0 is passed on as 0 and
    // not as "no limit".
    const auto kept = domain::profile::page(
        std::span<const SelectedContact>(selection), static_cast<std::size_t>(offset),
        limit ? std::optional<std::size_t>(static_cast<std::size_t>(*limit)) : std::nullopt);
    answer.contacts.items.reserve(kept.size());
    for (const auto& contact : kept) {
        answer.contacts.items.push_back(
            snapshots::contact::ContactSummarySnapshot::of(contact, context.document.document()));
    }
    return {std::move(answer)};
}

QueryAnswer group::read(documents::people::group::ContactGroup group, const ReadContext& context) {
    const auto profile = context.document.group_profile(group, context.today);
    snapshots::group::GroupSnapshot answer{
        group,
        domain::workspace::group_name(context.document.document(), group),
        profile->context,
        {}};
    // Only active members are listed. One without contact facts is left out with no warning,
    // unlike in contact::read, so the list can be shorter than the number of active members.
    for (const auto& [id, summary] : profile->active_members()) {
        if (const auto selected = SelectedContact::from_summary(*summary)) {
            answer.contacts.push_back(snapshots::contact::ContactSummarySnapshot::of(
                *selected, context.document.document()));
        }
    }
    return {QueryAnswer::Group{std::move(answer)}};
}

// Keeps the order of the profile's groups. The name comes from the document, while the count is
// the one the profile already holds.
std::vector<snapshots::group::GroupSummarySnapshot> groups::summaries(const ReadContext& context) {
    const auto profile = context.document.workspace_profile(context.today);
    std::vector<snapshots::group::GroupSummarySnapshot> summaries;
    summaries.reserve(profile->groups.size());
    for (const auto& group : profile->groups) {
        summaries.push_back(
            {group.group, domain::workspace::group_name(context.document.document(), group.group),
             group.active_contact_count});
    }
    return summaries;
}

QueryAnswer groups::read(const ReadContext& context) {
    return {QueryAnswer::Groups{summaries(context)}};
}

}  // namespace orvella::integration::query
