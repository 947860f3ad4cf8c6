/*
 * Drives onboarding through four steps, user, goal, people and review, with the current screen
 * held in step_. An event goes to the handler for its step, which lets that screen's own update
 * decide between staying and leaving, then stores what was submitted and replaces step_. Commands
 * from a screen are lifted into onboarding events and returned even when the step changes. For
 * user, goal and finish submissions, the matching feed request is returned only after the store
 * has accepted the change; a refusal keeps the user on the same step.
 */
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"

#include <utility>
#include <vector>

#include "app/core/domain/people/user/update.hpp"
#include "app/core/state_machine/route.hpp"
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"
#include "app/core/workspace_activity/command_feed/publish.hpp"
#include "app/core/workspace_activity/onboard/onboarding_commit.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::onboard {

namespace {

constexpr const char* kOnboardingTarget = "workspace_activity::onboard";

using OnboardingCommand = runtime::Command<OnboardingEvent>;
using orvella::commands::request::CommandRequest;
using Text = documents::OperationValue<std::string>;

OnboardingCommand publish_request(CommandRequest request) {
    return command_feed::publish<OnboardingEvent>(std::move(request));
}

// The submitted texts stored as the user's, written even when equal to the stored ones.
Result<std::monostate, domain::error::Error> store_user(const user::UserSubmitAttempt& attempt,
                                                        WorkspaceStore& store) {
    // The operation's own result is dropped, so the caller learns only whether the store took the
    // change or which error it gave.
    return store
        .apply_operation(domain::people::user::update::UpdateUserOperation::profile(
            Text::changed(attempt.first_name), Text::changed(attempt.last_name),
            Text::changed(attempt.context)))
        .transform([](auto) { return std::monostate{}; });
}

// Mirrors the fields store_user writes, so the feed reports the same three texts. The avatar is
// marked unchanged because this submission does not carry a picture edit.
CommandRequest user_request(const user::UserSubmitAttempt& attempt) {
    return {CommandRequest::UpdateUser{{Text::changed(attempt.first_name),
                                        Text::changed(attempt.last_name),
                                        Text::changed(attempt.context),
                                        {orvella::commands::avatar::AvatarEdit::Unchanged{}}}}};
}

// The four edits of a goal, as the set commit takes them and as the feed reports them.
struct GoalEdits {
    // Both lists are filled from the same updates in the same order. They are separate because the
    // commit consumes its list, while the requests must outlive it to be published afterwards.
    std::vector<group_commit::GroupEdit> commits;
    std::vector<orvella::commands::update_group::GroupEdit> requests;
};

GoalEdits goal_edits(const goal::GoalSelection& selection) {
    GoalEdits edits;
    for (const auto& update : selection.group_edits()) {
        auto name = update.name.map([](const auto& group_name) { return group_name.as_str(); });
        // The name is copied here and moved on the next line. Swapping the two lines without
        // swapping the move would hand the commit a moved-from name.
        edits.commits.push_back({update.group, name, update.context});
        edits.requests.push_back({update.group, std::move(name), update.context});
    }
    return edits;
}

// Copies group and context into the command's own type, keeping order and count; an empty input
// gives an empty list.
std::vector<orvella::commands::complete_onboarding::GroupContext> requested_contexts(
    const std::vector<domain::onboarding::GroupContext>& contexts) {
    std::vector<orvella::commands::complete_onboarding::GroupContext> requested;
    for (const auto& context : contexts) {
        requested.push_back({context.group, context.context});
    }
    return requested;
}

}  // namespace

// Wraps the screen's own description in the step's name, so a goal selection reads "goal step
// (select)". What is kept out of logs is decided by the inner to_string.
std::string to_string(const OnboardingEvent& event) {
    using E = OnboardingEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::User& e) { return "user step (" + user::to_string(e.event) + ")"; },
            [](const E::Goal& e) { return "goal step (" + goal_screen::to_string(e.event) + ")"; },
            [](const E::People& e) { return "people step (" + people::to_string(e.event) + ")"; },
            [](const E::Review& e) { return "review step (" + review::to_string(e.event) + ")"; }},
        event.value);
}

// This and the three functions below tag a screen's future events with their step, so that update
// can send them back to the screen that asked for them. A wrong tag would end in the invalid
// route.
OnboardingCommand map_user_command(runtime::Command<user::UserScreenEvent> command) {
    return std::move(command).map([](user::UserScreenEvent e) {
        return OnboardingEvent{OnboardingEvent::User{std::move(e)}};
    });
}

OnboardingCommand map_goal_command(runtime::Command<goal_screen::GoalScreenEvent> command) {
    return std::move(command).map([](goal_screen::GoalScreenEvent e) {
        return OnboardingEvent{OnboardingEvent::Goal{std::move(e)}};
    });
}

OnboardingCommand map_people_command(runtime::Command<people::PeopleScreenEvent> command) {
    return std::move(command).map([](people::PeopleScreenEvent e) {
        return OnboardingEvent{OnboardingEvent::People{std::move(e)}};
    });
}

OnboardingCommand map_review_command(runtime::Command<review::ReviewScreenEvent> command) {
    return std::move(command).map([](review::ReviewScreenEvent e) {
        return OnboardingEvent{OnboardingEvent::Review{std::move(e)}};
    });
}

// Onboarding begins at the user step whatever the workspace already holds; stored values only fill
// that screen.
OnboardingWorkspaceActivity OnboardingWorkspaceActivity::from_workspace(
    const domain::workspace::WorkspaceReader& reader) {
    return OnboardingWorkspaceActivity(Step(user::UserScreen::from_workspace(reader)));
}

OnboardingCommand OnboardingWorkspaceActivity::update(
    OnboardingEvent event, WorkspaceStore& store, temporal::date::Date today,
    localization::Locale locale,
    std::optional<effects::storage::StorageFailureKind> refusing_disk) {
    using E = OnboardingEvent;
    // The event is taken by value and visited as mutable, which lets the handlers move the payload
    // out instead of copying it.
    return orvella::visit(
        Overloaded{
            [&](E::User& user_event) -> OnboardingCommand {
                auto* screen = orvella::get_if<user::UserScreen>(&step_);
                // The screen's commands are still returned after a step change, so an event can
                // arrive once its step is gone. It is then routed as invalid and step_ stays as it
                // was.
                if (screen == nullptr) {
                    return state_machine::route::invalid<OnboardingEvent>(
                        "user event arrived in non-User step");
                }
                // The screen is moved out of step_, so from here each path must assign step_
                // again. The kept branch does so inside the fold and returns a null attempt; a
                // submission leaves the assignment to the code below.
                auto [attempt, command] =
                    user::update(std::move(*screen), std::move(user_event.event))
                        .fold(
                            [this](user::UserScreen kept) {
                                step_ = Step(std::move(kept));
                                return std::unique_ptr<user::UserSubmitAttempt>();
                            },
                            [](user::UserScreenTransition submitted) {
                                return std::move(submitted.attempt);
                            });
                auto lifted = map_user_command(std::move(command));
                if (!attempt) {
                    return lifted;
                }
                // Built before the store is touched but returned only at the end of the success
                // path. When the store refuses, it is dropped, so the feed does not report a
                // change that was not made.
                auto published = publish_request(user_request(*attempt));
                auto stored = store_user(*attempt, store);
                if (!stored) {
                    ORVELLA_LOG_WARN(
                        kOnboardingTarget,
                        "user submit commit failed: " + domain::error::to_string(stored.error()));
                    // The attempt carries the submitted screen, so putting it back keeps what the
                    // user typed, now with the error beside it. The log line above has to read the
                    // error before it is moved.
                    attempt->screen.refusal = std::move(stored).error();
                    step_ = Step(std::move(attempt->screen));
                    return lifted;
                }
                auto goal = goal_screen::GoalScreen::from_workspace(store.reader(), locale);
                // Restores a goal picked before the user went back. Only `selected` is replaced:
                // with SomethingElse saved and AttractCustomers carried, the two still differ, so
                // proceeding commits the carried goal.
                if (attempt->screen.carried_goal) {
                    goal.selected = attempt->screen.carried_goal;
                }
                step_ = Step(std::move(goal));
                return OnboardingCommand::all(std::move(lifted), std::move(published));
            },
            [&](E::Goal& goal_event) -> OnboardingCommand {
                auto* screen = orvella::get_if<goal_screen::GoalScreen>(&step_);
                if (screen == nullptr) {
                    return state_machine::route::invalid<OnboardingEvent>(
                        "goal event arrived in non-Goal step");
                }
                // Unlike the other steps, the goal screen is copied rather than moved, because a
                // failed commit further down needs it intact.
                const auto before = *screen;
                auto [transition, command] =
                    goal_screen::update(before, std::move(goal_event.event), locale)
                        .fold(
                            [this](goal_screen::GoalScreen kept) {
                                step_ = Step(std::move(kept));
                                return std::optional<goal_screen::GoalTransition>();
                            },
                            [](goal_screen::GoalTransition done) {
                                return std::optional<goal_screen::GoalTransition>(std::move(done));
                            });
                auto lifted = map_goal_command(std::move(command));
                if (!transition) {
                    return lifted;
                }
                if (auto* back =
                        orvella::get_if<goal_screen::GoalTransition::Back>(&transition->value)) {
                    // The user screen is rebuilt from stored values, which know nothing of an
                    // uncommitted choice. The goal and its unsaved flag travel on that screen
                    // until the user submits it.
                    auto user_screen = user::UserScreen::from_workspace(store.reader());
                    user_screen.carried_goal = back->selected;
                    user_screen.carried_goal_unsaved = back->unsaved;
                    step_ = Step(std::move(user_screen));
                    return lifted;
                }
                auto& proceed =
                    orvella::get<goal_screen::GoalTransition::Proceed>(transition->value);
                // No selection means the workspace already matches the goal, so the step advances
                // without a commit or a feed request.
                if (!proceed.selection) {
                    step_ = Step(people::PeopleScreen{});
                    return lifted;
                }
                auto edits = goal_edits(*proceed.selection);
                // The edits go to the store as one set, and the list is moved away here. Only
                // edits.requests may be used after this line.
                auto committed = group_commit::commit_group_set(std::move(edits.commits), store);
                if (!committed) {
                    ORVELLA_LOG_WARN(
                        kOnboardingTarget,
                        "goal commit failed: " + group_commit::debug_string(committed.error()));
                    // The selection the user made is kept, so proceeding again retries the same
                    // commit.
                    step_ = Step(before);
                    return lifted;
                }
                step_ = Step(people::PeopleScreen{});
                // Reached only after the whole set was committed. One request is appended for each
                // edit, in the order of the edits, behind the screen's own commands.
                for (auto& request : edits.requests) {
                    lifted.append(
                        publish_request({CommandRequest::UpdateGroup{std::move(request)}}));
                }
                return lifted;
            },
            [&](E::People& people_event) -> OnboardingCommand {
                auto* screen = orvella::get_if<people::PeopleScreen>(&step_);
                if (screen == nullptr) {
                    return state_machine::route::invalid<OnboardingEvent>(
                        "people event arrived in non-People step");
                }
                // The people screen is given the store itself, so its changes are made inside
                // people::update. What comes back here is only whether to stay, go back or
                // proceed.
                auto [transition, command] =
                    people::update(std::move(*screen), std::move(people_event.event), store, today)
                        .fold(
                            [this](people::PeopleScreen kept) {
                                step_ = Step(std::move(kept));
                                return std::optional<people::PeopleTransition>();
                            },
                            [](people::PeopleTransition done) {
                                return std::optional<people::PeopleTransition>(done);
                            });
                // An empty optional equals neither value, so when the screen was kept both tests
                // fail and the step_ set in the fold stands. Going back reads the goal afresh,
                // since people edits may have changed what the workspace matches.
                if (transition == people::PeopleTransition::Back) {
                    step_ = Step(goal_screen::GoalScreen::from_workspace(store.reader(), locale));
                } else if (transition == people::PeopleTransition::Proceed) {
                    step_ = Step(review::ReviewScreen::from_workspace(locale));
                }
                return map_people_command(std::move(command));
            },
            [&](E::Review& review_event) -> OnboardingCommand {
                auto* screen = orvella::get_if<review::ReviewScreen>(&step_);
                if (screen == nullptr) {
                    return state_machine::route::invalid<OnboardingEvent>(
                        "review event arrived in non-Review step");
                }
                const auto reader = store.reader();
                auto [transition, command] =
                    review::update(std::move(*screen), std::move(review_event.event), reader, today)
                        .fold(
                            [this](review::ReviewScreen kept) {
                                step_ = Step(std::move(kept));
                                return std::optional<review::ReviewTransition>();
                            },
                            [](review::ReviewTransition done) {
                                return std::optional<review::ReviewTransition>(std::move(done));
                            });
                auto lifted = map_review_command(std::move(command));
                if (!transition) {
                    return lifted;
                }
                // step_ was emptied by the move above, so this screen is what goes back into it on
                // the paths that stay on review.
                auto shown = *transition->screen;
                // Going back or on to the user's step keeps the contexts edited on the way.
                const auto leave = [&](std::vector<review::GroupContextCommit>& contexts,
                                       bool to_user) -> OnboardingCommand {
                    // The contexts are committed before step_ is replaced. If they are refused,
                    // the review screen stays up with the refusal, and the user does not lose the
                    // edits by leaving.
                    if (auto refused = apply_group_context_commits(std::move(contexts), store)) {
                        ORVELLA_LOG_WARN(kOnboardingTarget,
                                         "group context commit failed: " +
                                             domain::error::to_string(refused->error));
                        shown.refusal = std::move(refused);
                        step_ = Step(std::move(shown));
                        // The command belongs to the enclosing handler and is only captured here,
                        // so a plain return would not move it.
                        return std::move(lifted);
                    }
                    // The user screen is read after the commit, so it starts from the values now
                    // stored.
                    step_ = to_user ? Step(user::UserScreen::from_workspace(store.reader()))
                                    : Step(people::PeopleScreen{});
                    return std::move(lifted);
                };
                return orvella::visit(
                    Overloaded{
                        [&](review::ReviewTransition::Finish& finish) -> OnboardingCommand {
                            // Checked before anything is published or committed, so a disk that is
                            // known to refuse leaves the workspace as it was. The reason is kept
                            // in unsaved_finish, and completion_pending is cleared to let the user
                            // finish again.
                            if (refusing_disk) {
                                ORVELLA_LOG_WARN(
                                    kOnboardingTarget, "review finish refused: the disk refuses",
                                    {{"reason", effects::storage::to_string(*refusing_disk)}});
                                shown.completion_pending = false;
                                shown.unsaved_finish = refusing_disk;
                                step_ = Step(std::move(shown));
                                return std::move(lifted);
                            }
                            auto published = publish_request({CommandRequest::CompleteOnboarding{
                                {domain::date_value::DateValue::from(finish.check_in_date),
                                 requested_contexts(finish.contexts)}}});
                            // The contexts are copied into the commit, since the review transition
                            // still owns them.
                            auto finished = onboarding_commit::commit_onboarding_completion(
                                {finish.contexts, finish.check_in_name, finish.check_in_date},
                                store, today);
                            // Success takes two things: a result without an error, and one that
                            // holds ActionReferences. Any other alternative means the commit
                            // returned normally yet onboarding is not complete, and it is handled
                            // below with the failures.
                            if (finished &&
                                orvella::holds_alternative<domain::work::ActionReferences>(
                                    *finished)) {
                                // The review screen stays in place after a successful finish, and
                                // completion_pending is left as the screen set it. Only now is the
                                // completion request added to the returned command.
                                step_ = Step(std::move(shown));
                                lifted.append(std::move(published));
                                return std::move(lifted);
                            }
                            if (!finished) {
                                ORVELLA_LOG_WARN(kOnboardingTarget,
                                                 "review finish failed: " +
                                                     domain::error::to_string(finished.error()));
                                // Set only when there is an error to show. In the incomplete case
                                // below, the screen returns without a new refusal.
                                shown.refusal = review::ReviewRefusal{std::nullopt,
                                                                      std::move(finished).error()};
                            } else {
                                ORVELLA_LOG_WARN(kOnboardingTarget,
                                                 "review finish left onboarding incomplete");
                            }
                            // The finish did not happen: the user may change what stopped it and
                            // finish again.
                            shown.completion_pending = false;
                            step_ = Step(std::move(shown));
                            return std::move(lifted);
                        },
                        [&](review::ReviewTransition::EditUser& edit) {
                            return leave(edit.contexts, true);
                        },
                        [&](review::ReviewTransition::Back& back) {
                            return leave(back.contexts, false);
                        },
                    },
                    transition->value);
            },
        },
        event.value);
}

// Works for each kind of avatar edit because they all have a `target`. The explicit reference
// return type avoids a copy, and the result is valid only as long as the edit passed in.
const avatar::AvatarTarget& picture_owner(const avatar::AvatarEvent& edit) {
    return orvella::visit(
        [](const auto& change) -> const avatar::AvatarTarget& { return change.target; },
        edit.value);
}

void OnboardingWorkspaceActivity::keep_refused_picture(RefusedPicture picture) {
    // Keeps at most one refused picture per owner, the latest. With pictures held for A and B, a
    // new one for A removes the old and leaves B, then A.
    std::erase_if(refused_pictures_, [&](const RefusedPicture& kept) {
        return picture_owner(kept.edit) == picture_owner(picture.edit);
    });
    refused_pictures_.push_back(std::move(picture));
}

void OnboardingWorkspaceActivity::settle_unsaved_finish() {
    // Does nothing on the other steps, which have no unsaved finish to clear.
    if (auto* review = orvella::get_if<review::ReviewScreen>(&step_)) {
        review->unsaved_finish.reset();
    }
}

bool OnboardingWorkspaceActivity::has_unsaved_edits(
    const documents::workspace::WorkspaceDocument& stored_user) const {
    using forms::forms::text::content::ContentSource;
    // Refused pictures belong to the activity and not to a screen, so they count as unsaved on
    // whatever step is showing.
    if (!refused_pictures_.empty()) {
        return true;
    }
    return orvella::visit(
        Overloaded{
            [&](const user::UserScreen& screen) {
                // Both conditions are needed. If "ab" is stored, a user's "abc" counts as unsaved,
                // but typing back to "ab" does not, and neither does text that came from a source
                // other than the user.
                const auto typed_differs = [](const user::Field& field, const std::string& stored) {
                    return field.content().source == ContentSource::User &&
                           field.content().value != stored;
                };
                // The goal carried back from the next step lives only on this screen, so it counts
                // even when the three texts match the stored ones.
                return screen.carried_goal_unsaved ||
                       typed_differs(screen.first_name, stored_user.user_first_name) ||
                       typed_differs(screen.last_name, stored_user.user_last_name) ||
                       typed_differs(screen.context, stored_user.user_context);
            },
            [](const goal_screen::GoalScreen& screen) {
                // The same test that goal_screen::update uses to set the unsaved flag on Back; the
                // two should stay alike, or the answer would change when the user steps back.
                return screen.selected.has_value() && screen.selected != screen.saved;
            },
            [](const people::PeopleScreen& screen) {
                // An open contact or a running deletion counts by its mere presence, whether or
                // not anything in it was changed.
                return screen.contact != nullptr || screen.delete_workflow != nullptr;
            },
            [](const review::ReviewScreen& screen) {
                // Edited contexts count without being compared with stored ones. The date is
                // compared with that of a freshly built review screen, and the locale is passed
                // only because building one requires it.
                return !screen.edited_contexts.empty() ||
                       !(screen.check_in_date ==
                         review::ReviewScreen::from_workspace(localization::Locale::English)
                             .check_in_date);
            },
        },
        step_);
}

// Describes the step now showing in the same "step (detail)" form as the events, so log lines for
// both read alike. The review step has a fixed text.
std::string to_string(const OnboardingWorkspaceActivity& activity) {
    return orvella::visit(
        orvella::Overloaded{
            [](const user::UserScreen& s) { return "user step (" + user::to_string(s) + ")"; },
            [](const goal_screen::GoalScreen& s) {
                return "goal step (" + goal_screen::to_string(s) + ")";
            },
            [](const people::PeopleScreen& s) {
                return "people step (" + people::to_string(s) + ")";
            },
            [](const review::ReviewScreen&) { return std::string("review step (review)"); }},
        activity.step());
}

}  // namespace orvella::workspace_activity::onboard
