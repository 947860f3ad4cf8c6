/*
 * Keeps a form's recipient choices in two stages, the listed recipients and the choices built from
 * them, each redone only when its own inputs change. Both live in the cache slot that the form
 * holds, which is where they survive between renders.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recipient_choices_memo.hpp"

#include <utility>

#include "app/core/domain/profile/people.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

RecipientChoicesMemo& RecipientChoicesMemo::of(
    const ::orvella::workspace_activity::workflows::action::ActionForm& form) {
    auto& cache = form.recipients_view->cache;
    // An empty slot, or one holding another cache type, fails the cast and is replaced below.
    if (auto* memo = dynamic_cast<RecipientChoicesMemo*>(cache.get())) {
        return *memo;
    }
    cache = std::make_unique<RecipientChoicesMemo>();
    return static_cast<RecipientChoicesMemo&>(*cache);
}

RecipientChoices RecipientChoicesMemo::choices(
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people,
    const RecipientListing& list, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale, const ::orvella::commands::individual::IndividualTarget& current,
    const ActionFormEventRoute& route) {
    if (people == nullptr) {
        ++listings_;
        ++builds_;
        return recipient_choices(list(), reader, locale, current, route);
    }
    // Compares pointers, not contents. Holding the old snapshot in people_ keeps its address from
    // being reused by a new one.
    if (people != people_) {
        listed_ = list();
        people_ = people;
        // Dropping the choices forces the rebuild below even when locale and recipient are
        // unchanged.
        choices_.reset();
        ++listings_;
    }
    if (!choices_ || locale != locale_ || current != current_) {
        choices_ = recipient_choices(listed_, reader, locale, current, route);
        locale_ = locale;
        current_ = current;
        ++builds_;
    }
    return *choices_;
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
