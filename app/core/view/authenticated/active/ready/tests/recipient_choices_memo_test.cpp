// The recipient choices an add-action form keeps between its renders: typing hands out the kept
// choices, and every change they show (people added, renamed or deactivated, the locale, the
// chosen recipient) makes them again, exactly as a render that keeps nothing makes them.
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recipient_choices_memo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using documents::id::ContactId;
using localization::Locale;
using ::orvella::commands::individual::IndividualTarget;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::action::ActionWorkflow;
using ::orvella::workspace_activity::workflows::recipients::RecipientContext;
namespace contact_ops = domain::people::contact;

// One fixed day for every edit, form event and render, so no result depends on the clock.
const auto kToday = temporal::date::Date::from_ymd(2026, 3, 2).value();

// A cached workspace of the user Ada with the contacts Grace and Alan, and an add-action workflow
// whose recipients start as everyone, the user included. Tests change the people through the cache
// or the form through its events, then compare render(), which keeps the choices, with
// render_anew(), which starts without them.
class PlanningForEveryone {
  public:
    PlanningForEveryone()
        : cached_([] {
              auto document = documents::workspace::WorkspaceDocument::for_new_user(
                  "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
              // Set before the cache takes the document over, so the cached workspace is active
              // from the start and needs no edit for it.
              document.stage = documents::workspace::Stage::Active;
              return document;
          }()),
          grace_(add("Grace", "Hopper")),
          workflow_(ActionWorkflow::add(
                        RecipientContext{RecipientContext::Everyone{{IndividualTarget::User{}}}},
                        domain::workspace::WorkspaceReader(cached_))
                        .value()) {
        // Added after the workflow was made, so the form was opened while Grace was the one
        // contact and the first render already has to show someone newer.
        add("Alan", "Turing");
    }

    // Goes through an edit transaction, as the other people edits here do, so the cache learns of
    // the change. No contact_id is passed in; the id of the new contact comes from the operation's
    // result.
    ContactId add(const std::string& first, const std::string& last) {
        return cached_
            .try_edit_transaction(
                contact_ops::upsert::UpsertContactOperation{
                    .first_name = first,
                    .last_name = last,
                    .context = "",
                    .next_action = {contact_ops::ContactNextStep::PlanOn{kToday}},
                    .avatar = std::nullopt,
                    .group = documents::people::group::ContactGroup::Align,
                    .today = kToday,
                    .contact_id = std::nullopt,
                    .replace_next_action = false},
                kToday)
            .value()
            .contact_id;
    }
    // Patches the last name alone and passes the other fields empty. ASSERT_TRUE returns from this
    // helper but not from the test that called it, so a refused edit is reported and the test goes
    // on.
    void rename_grace(const std::string& last) {
        ASSERT_TRUE(cached_.try_edit_transaction(
            contact_ops::update::UpdateContactOperation::patch(
                grace_, {}, contact_ops::TextPatch::changed(last), {}, {}),
            kToday));
    }
    void deactivate_grace() {
        ASSERT_TRUE(cached_.try_edit_transaction(
            contact_ops::deactivate::DeactivateContactOperation{grace_}, kToday));
    }
    // Updates the form directly and not through the workflow's update, so an event here cannot end
    // the workflow.
    void form(ActionFormEvent event) { workflow_.form.update(std::move(event), kToday); }
    const ContactId& grace() const { return grace_; }

    // As the window renders it, keeping the choices while the people snapshot stays.
    ActionWorkflowViewModel render(Locale locale) const {
        const domain::workspace::WorkspaceReader reader(cached_);
        // The last argument is the people snapshot the cache holds at this moment. render_anew()
        // leaves it out.
        return action_workflow_view_model(workflow_, reader, kToday, locale,
                                          cached_.workspace_profile(kToday));
    }
    // The same, keeping nothing.
    ActionWorkflowViewModel render_anew(Locale locale) const {
        const domain::workspace::WorkspaceReader reader(cached_);
        auto fresh = workflow_;
        // Copying the workflow copies the pointer to the slot, not the slot. Without a new one,
        // this render would read the choices kept for workflow_ and could change them and their
        // counts.
        fresh.form.recipients_view = std::make_shared<
            ::orvella::workspace_activity::workflows::action::RecipientsViewCacheSlot>();
        return action_workflow_view_model(fresh, reader, kToday, locale);
    }
    // Found through the form of workflow_, so its counts are those of render() and leave
    // render_anew() out.
    const RecipientChoicesMemo& memo() const { return RecipientChoicesMemo::of(workflow_.form); }
    // Hands out one more owner of the snapshot. A test that counts owners must not hold on to the
    // result.
    std::shared_ptr<const domain::profile::WorkspaceProfile> people() const {
        return cached_.workspace_profile(kToday);
    }
    // Leaves workflow_ moved from, so form(), render() and memo() are not to be called afterwards.
    ActionWorkflow take_workflow() { return std::move(workflow_); }

  private:
    // Members are initialised in this order, and it matters: add() for grace_ edits cached_, and
    // workflow_ reads the workspace from it.
    domain::cache::CachedWorkspaceDocument cached_;
    ContactId grace_;
    ActionWorkflow workflow_;
};

TEST(RecipientChoicesMemo, KeptWhileTypingAndMadeAgainForEveryChangeTheyShow) {
    // The two counts are told apart because a change need not touch both: a new locale or another
    // chosen recipient builds the choices again from the people already listed, while a change to
    // the people lists them again as well.
    struct Step {
        const char* name;
        std::function<void(PlanningForEveryone&, Locale&)> change;
        bool listed_again;
        bool built_again;
    };
    // Replaces the whole title, so a keystroke is the text after it: "L", then "Lu". The captured
    // pointer is to a string literal, which outlives the steps.
    const auto type = [](const char* title) {
        return [title](PlanningForEveryone& planning, Locale&) {
            planning.form({ActionFormEvent::EditTitle{
                {title, forms::forms::text::content::ContentSource::User}}});
        };
    };
    const std::vector<Step> steps{
        {"a keystroke in the name", type("L"), false, false},
        {"another keystroke", type("Lu"), false, false},
        {"a contact added",
         [](PlanningForEveryone& planning, Locale&) { planning.add("Barbara", "Liskov"); }, true,
         true},
        {"a contact renamed",
         [](PlanningForEveryone& planning, Locale&) { planning.rename_grace("Brewster"); }, true,
         true},
        {"another recipient chosen",
         [](PlanningForEveryone& planning, Locale&) {
             // Grace stays chosen for the steps below, which is what lets the last one deactivate
             // the chosen contact.
             planning.form(
                 {ActionFormEvent::SelectTarget{{IndividualTarget::Contact{planning.grace()}}}});
         },
         false, true},
        {"the locale changed",
         [](PlanningForEveryone&, Locale& locale) { locale = Locale::German; }, false, true},
        {"a keystroke after them", type("Lun"), false, false},
        {"the chosen contact deactivated",
         [](PlanningForEveryone& planning, Locale&) { planning.deactivate_grace(); }, true, true},
    };
    PlanningForEveryone planning;
    Locale locale = Locale::English;
    // Fills the memo first, or the first keystroke would be charged with the first listing and
    // build.
    planning.render(locale);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Steps run on the same workspace and add up, so each is judged by how far the counts
        // move, not by their totals.
        const auto listings = planning.memo().listings();
        const auto builds = planning.memo().builds();
        step.change(planning, locale);
        const auto view = planning.render(locale);
        EXPECT_EQ(planning.memo().listings() - listings, step.listed_again ? 1U : 0U);
        EXPECT_EQ(planning.memo().builds() - builds, step.built_again ? 1U : 0U);
        const auto fresh = planning.render_anew(locale);
        EXPECT_EQ(view, fresh);
        // Compares what the shell would receive too, which also covers a difference that the
        // view's own equality might overlook.
        EXPECT_EQ(wire::encode(view).value(), wire::encode(fresh).value());
    }
}

// The commit of a saved action changes the people snapshot in place when the cache alone holds it.
TEST(RecipientChoicesMemo, ASavedActionLeavesThePeopleSnapshotToTheCache) {
    PlanningForEveryone planning;
    // A title and a date three days ahead, 5 March, fill the form so that the save below goes
    // through and ends the workflow.
    planning.form(
        {ActionFormEvent::EditTitle{{"Lunch", forms::forms::text::content::ContentSource::User}}});
    using forms::forms::date::date_picker::DatePickerEvent;
    planning.form({ActionFormEvent::EditDate{DatePickerEvent{DatePickerEvent::Select{
        forms::forms::date::date_picker::DatePickerOption::from_date(kToday.add_days(3))}}}});
    planning.render(Locale::English);
    // The pointer returned by people() dies at the end of this statement, so the weak one watches
    // the snapshot without adding an owner.
    const std::weak_ptr<const domain::profile::WorkspaceProfile> people = planning.people();
    // One owner is the cache, the other came with the render and is held through the workflow.
    // Without this check the count of 1 below could pass with nothing ever kept.
    ASSERT_EQ(people.use_count(), 2);
    auto outcome = ::orvella::workspace_activity::workflows::action::update(
        planning.take_workflow(),
        {::orvella::workspace_activity::workflows::action::ActionWorkflowEvent::Save{}}, kToday);
    // The outcome is still in scope when the owners are counted, so the finished workflow's result
    // must not hold the snapshot either.
    ASSERT_FALSE(outcome.is_continuing());
    EXPECT_EQ(people.use_count(), 1);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
