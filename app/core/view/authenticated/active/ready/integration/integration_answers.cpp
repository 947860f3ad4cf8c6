/*
 * Turns the service's retained responses into the answers of a render. integration_view_model
 * walks the responses and gives each to response_view_model, which handles command results itself
 * and hands query results to query_answer. From there each kind goes to its own row builder, with
 * rows_of doing the shared work for paged lists. The reader is needed for confirmations alone, so
 * query_answer gets just the locale. Nothing is kept between calls.
 */
#include "app/core/view/authenticated/active/ready/integration/integration_answers.hpp"

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"

namespace orvella::view::authenticated::active::ready::integration {

namespace {

namespace query = orvella::integration::query;
using orvella::integration::integration::Response;
using Answer = IntegrationResponseViewModel;

// The rows of a page in its order, with the page copied.
template <class Rows, class Row, class Snapshot, class Build>
Rows rows_of(const query::Page<Snapshot>& page, std::vector<Row> Rows::*items, Build build) {
    // Relies on Rows being an aggregate with its item list first and the page second: the empty
    // braces start the list, and page_row fills the rest. The member pointer then says which list
    // to fill.
    Rows rows{{}, page_row(page.page)};
    (rows.*items).reserve(page.items.size());
    // One row per item and no filtering: a page of 3 tasks yields 3 rows in the same order, and an
    // empty page yields an empty list that still carries its page row.
    for (const auto& item : page.items) {
        (rows.*items).push_back(build(item));
    }
    return rows;
}

// Picks the answer by the type of the stored result, at compile time for each alternative. A type
// without a branch of its own reaches the last else, which reads a failure member, so an added
// result without that member would fail to compile.
Answer query_answer(const query::QueryAnswer& answer, localization::Locale locale) {
    using Q = query::QueryAnswer;
    return orvella::visit(
        [locale](const auto& read) -> Answer {
            using T = std::decay_t<decltype(read)>;
            if constexpr (std::is_same_v<T, Q::User>) {
                // The user row takes no locale, unlike the other rows built here.
                return {Answer::User{user::user_row(read.user)}};
            } else if constexpr (std::is_same_v<T, Q::Contact>) {
                return {Answer::Contact{contact::contact_row(read.contact, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Contacts>) {
                // Contacts go through a builder of their own for the whole list instead of
                // rows_of, unlike tasks, occurrences, actions and entries.
                return {Answer::Contacts{contact::contacts_row(read.contacts, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Group>) {
                return {Answer::Group{group::group_row(read.group, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Groups>) {
                // Groups come as a plain list without a page, so the rows are collected here
                // rather than by rows_of, again in the order read.
                Answer::Groups groups;
                groups.groups.reserve(read.groups.size());
                for (const auto& summary : read.groups) {
                    groups.groups.push_back(group::group_summary_row(summary, locale));
                }
                return {std::move(groups)};
            } else if constexpr (std::is_same_v<T, Q::Task>) {
                return {Answer::Task{task::task_row(read.task, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Tasks>) {
                // The pointer to member names the list to fill and also fixes the row type, so the
                // lambda must return something that list can hold.
                return {Answer::Tasks{
                    rows_of(read.tasks, &task::IntegrationTasksViewModel::tasks,
                            [locale](const auto& item) { return task::task_row(item, locale); })}};
            } else if constexpr (std::is_same_v<T, Q::Occurrence>) {
                return {Answer::Occurrence{occurrence::occurrence_row(read.occurrence, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Occurrences>) {
                return {Answer::Occurrences{rows_of(
                    read.occurrences, &occurrence::IntegrationOccurrencesViewModel::occurrences,
                    [locale](const auto& item) {
                        return occurrence::occurrence_row(item, locale);
                    })}};
            } else if constexpr (std::is_same_v<T, Q::Action>) {
                return {Answer::Action{action::action_row(read.action, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Actions>) {
                return {Answer::Actions{rows_of(
                    read.actions, &action::IntegrationActionsViewModel::actions,
                    [locale](const auto& item) { return action::action_row(item, locale); })}};
            } else if constexpr (std::is_same_v<T, Q::Entry>) {
                return {Answer::Entry{entry::entry_row(read.entry, locale)}};
            } else if constexpr (std::is_same_v<T, Q::Entries>) {
                return {Answer::Entries{rows_of(
                    read.entries, &entry::IntegrationEntriesViewModel::entries,
                    [locale](const auto& item) { return entry::entry_row(item, locale); })}};
            } else if constexpr (std::is_same_v<T, Q::Overview>) {
                return {Answer::Overview{overview::overview_row(read.overview, locale)}};
            } else {
                // The remaining case, a failed query. It stays a normal answer with its reason, so
                // the request still receives an entry in the map.
                return {Answer::QueryFailed{read.failure}};
            }
        },
        answer.value);
}

}  // namespace

// Command results and query results end up in one flat set of answers: the nested query answer is
// unwrapped here, and no alternative says that it came from a query. A failed command and a failed
// query stay distinct, as CommandFailed and QueryFailed.
IntegrationResponseViewModel response_view_model(const Response& response,
                                                 const domain::workspace::WorkspaceReader& reader,
                                                 localization::Locale locale) {
    return orvella::visit(
        [&](const auto& filed) -> Answer {
            using T = std::decay_t<decltype(filed)>;
            if constexpr (std::is_same_v<T, Response::Done>) {
                return {Answer::Done{}};
            } else if constexpr (std::is_same_v<T, Response::ConfirmationRequired>) {
                // The one branch that needs the reader, for the group name in a contact's row. The
                // finished row goes into the boxed member of the answer.
                return {Answer::ConfirmationRequired{
                    confirmation::confirmation_row(filed, reader, locale)}};
            } else if constexpr (std::is_same_v<T, Response::Declined>) {
                return {Answer::Declined{}};
            } else if constexpr (std::is_same_v<T, Response::UserEdited>) {
                // The same user row as the User query gives, with the pending flag beside it.
                return {Answer::UserEdited{user::user_row(filed.user), filed.avatar_pending}};
            } else if constexpr (std::is_same_v<T, Response::CommandFailed>) {
                return {Answer::CommandFailed{filed.failure}};
            } else {
                // The last alternative carries the query's answer; a response type added without a
                // branch would be treated as one.
                return query_answer(filed.answer, locale);
            }
        },
        response.value);
}

IntegrationViewModel integration_view_model(
    const orvella::integration::integration::Integration& service,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    // Starts empty on each call, so a response the service no longer retains drops out of the next
    // result, and no retained responses give an empty map.
    IntegrationViewModel answers;
    for (const auto& [id, retained] : service.responses()) {
        // Keyed by the identifier's text. Should two identifiers share a text, the later one
        // replaces the earlier.
        answers.responses.insert_or_assign(id.value().as_str(),
                                           response_view_model(retained.response, reader, locale));
    }
    return answers;
}

}  // namespace orvella::view::authenticated::active::ready::integration
