// Reading an integration query from the open workspace's cached projections. Reads never change
// the workspace; their only side effects are warnings in the log.
#pragma once

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/integration/query/query_answer.hpp"
#include "app/core/integration/query_request.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::integration::query {

// What every read is given: the document, today's date and the workspace time zone, and how the
// open workspace resolves a picture.
struct ReadContext {
    const domain::cache::CachedWorkspaceDocument& document;
    temporal::date::Date today;
    const temporal::timezone::Timezone& time_zone;
    const snapshots::AvatarResolver& avatars;
};

QueryAnswer read(const QueryRequest& request, const ReadContext& context);

namespace user {
QueryAnswer read(const ReadContext& context);
}
namespace contact {
QueryAnswer read(const domain_identifiers::ContactIdValue& id, const ReadContext& context);
}
namespace contacts {
QueryAnswer read(const workspace_activity::activity::SidebarContactsFilter& filter,
                 const ReadContext& context);
}
namespace group {
QueryAnswer read(documents::people::group::ContactGroup group, const ReadContext& context);
}
namespace groups {
QueryAnswer read(const ReadContext& context);
// The four groups' summaries, in the order align, partner, guide, network.
std::vector<snapshots::group::GroupSummarySnapshot> summaries(const ReadContext& context);
}  // namespace groups
namespace task {
QueryAnswer read(const domain_identifiers::TaskIdValue& id, const ReadContext& context);
}
namespace tasks {
QueryAnswer read(const TasksQuery& query, const ReadContext& context);
}
namespace occurrence {
QueryAnswer read(const domain_identifiers::OccurrenceIdValue& id, const ReadContext& context);
}
namespace occurrences {
QueryAnswer read(const tasks::TasksQuery& query, const ReadContext& context);
}
namespace action {
// The action's snapshot, from the first of its tasks in the windows' order, whatever its status
// and owner; none when no task of it is listed.
Result<std::optional<snapshots::action::ActionSnapshot>, QueryFailure> find(
    const domain_identifiers::ActionIdValue& id, const ReadContext& context);
QueryAnswer read(const domain_identifiers::ActionIdValue& id, const ReadContext& context);
}  // namespace action
namespace actions {
QueryAnswer read(const tasks::TasksQuery& query, const ReadContext& context);
}
namespace entry {
QueryAnswer read(const domain_identifiers::EntryIdValue& id, const ReadContext& context);
}
namespace entries {
QueryAnswer read(const tasks::TasksQuery& query, const ReadContext& context);
}
namespace overview {
QueryAnswer read(const ReadContext& context);
}

}  // namespace orvella::integration::query
