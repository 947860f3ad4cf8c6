/*
 * Sends a query request to the read function of its kind and returns that function's answer
 * unchanged. The kind is the case held by the request's variant, and each branch hands over just
 * the part of the query its read needs, along with the shared context.
 */
#include "app/core/integration/query/read.hpp"

namespace orvella::integration::query {

QueryAnswer read(const QueryRequest& request, const ReadContext& context) {
    using R = QueryRequest;
    // The branches are chosen at compile time, once for each kind. That is why one may use
    // query.id and another query.filter: a branch that does not match is discarded and need not
    // compile for that type.
    return orvella::visit(
        [&](const auto& query) -> QueryAnswer {
            using T = std::decay_t<decltype(query)>;
            if constexpr (std::is_same_v<T, R::User>) {
                return user::read(context);
            } else if constexpr (std::is_same_v<T, R::Contact>) {
                return contact::read(query.id, context);
            } else if constexpr (std::is_same_v<T, R::Contacts>) {
                return contacts::read(query.filter, context);
            } else if constexpr (std::is_same_v<T, R::Group>) {
                return group::read(query.group, context);
            } else if constexpr (std::is_same_v<T, R::Groups>) {
                return groups::read(context);
            } else if constexpr (std::is_same_v<T, R::Task>) {
                return task::read(query.id, context);
            } else if constexpr (std::is_same_v<T, R::Tasks>) {
                // Tasks, occurrences, actions and entries all pass on the same type of query, so
                // only the branch decides which kind of item is listed.
                return tasks::read(query.query, context);
            } else if constexpr (std::is_same_v<T, R::Occurrence>) {
                return occurrence::read(query.id, context);
            } else if constexpr (std::is_same_v<T, R::Occurrences>) {
                return occurrences::read(query.query, context);
            } else if constexpr (std::is_same_v<T, R::Action>) {
                return action::read(query.id, context);
            } else if constexpr (std::is_same_v<T, R::Actions>) {
                return actions::read(query.query, context);
            } else if constexpr (std::is_same_v<T, R::Entry>) {
                return entry::read(query.id, context);
            } else if constexpr (std::is_same_v<T, R::Entries>) {
                return entries::read(query.query, context);
            } else {
                // Takes whatever kind is not named above. A new kind of request needs its own
                // branch before this one, or it is answered with the overview.
                return overview::read(context);
            }
        },
        request.value);
}

}  // namespace orvella::integration::query
