// The onboarding review: only groups with contacts are shown and edited, blank contexts block
// finishing, every way out carries the non-blank edits in group order, and a finish is final.
#include "app/core/workspace_activity/onboard/review_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::onboard::review {
namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = ReviewScreenEvent;

// The check-in date proposed by default is a week after this day, hence 9 March in the
// expectations below.
const auto kReviewDay = testing::day("2026-03-02");

// Marks the text as typed by the user, in contrast to the System source of the default contexts.
E edit(ContactGroup group, std::string text) {
    return {E::EditGroupContext{group, TextContent{std::move(text), ContentSource::User}}};
}

// Grace in align and Henry in guide; partner and network have nobody.
struct Onboarding {
    // The store is built by its member initializer, so it exists before the constructor body adds
    // the contacts.
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kReviewDay};
    Onboarding() {
        subject.add_contact("Grace", ContactGroup::Align);
        subject.add_contact("Henry", ContactGroup::Guide);
    }
    domain::workspace::WorkspaceReader reader() { return subject.store().reader(); }
};

// Feeds every event but the last through the screen and returns the outcome of the last one. With
// three events, the first two go through the loop and the third is the one the caller inspects. An
// empty list is treated as a lone Back.
ReviewOutcome run(ReviewScreen screen, std::vector<E> events,
                  const domain::workspace::WorkspaceReader& reader) {
    auto last = E{E::Back{}};
    // Written as index + 1 so that an empty list gives no iterations. Subtracting one from an
    // unsigned size of zero would wrap around.
    for (std::size_t index = 0; index + 1 < events.size(); ++index) {
        // Takes the continuing arm without checking, so only the last event of a list may leave
        // the screen.
        screen = std::move(
            orvella::get<0>(update(std::move(screen), events[index], reader, kReviewDay).arm)
                .state);
    }
    if (!events.empty()) {
        last = events.back();
    }
    return update(std::move(screen), std::move(last), reader, kReviewDay);
}

// Turns commits into "group: context" texts in the order given, so a comparison checks order as
// well as content.
std::vector<std::string> shown(const std::vector<GroupContextCommit>& commits) {
    std::vector<std::string> texts;
    for (const auto& commit : commits) {
        texts.push_back(std::string(documents::people::group::to_string(commit.group)) + ": " +
                        commit.context);
    }
    return texts;
}

TEST(ReviewScreen, ShowsAndEditsOnlyGroupsWithContacts) {
    Onboarding onboarding;
    const auto reader = onboarding.reader();
    const auto screen = ReviewScreen::from_workspace(localization::Locale::English);
    EXPECT_EQ(screen.check_in_name, "Check-in");
    // 2 March plus seven days.
    EXPECT_EQ(screen.check_in_date.resolved(kReviewDay), testing::day("2026-03-09"));
    EXPECT_EQ(screen.active_groups(reader),
              (std::vector{ContactGroup::Align, ContactGroup::Guide}));
    // An unedited group with contacts shows its own name as context, marked as coming from the
    // system.
    EXPECT_EQ(screen.group_context(ContactGroup::Align, reader),
              (TextContent{"align", ContentSource::System}));
    // A group without contacts has no context at all, not even the default one.
    EXPECT_FALSE(screen.group_context(ContactGroup::Partner, reader));

    // Has to be in place before the events run, since the warning is logged while the edit is
    // handled.
    log::testing::RecordCapture capture("info");
    auto outcome = run(screen, {edit(ContactGroup::Partner, "Peers"), E{E::Back{}}}, reader);
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"review context edit for inactive group partner; ignoring"});
    const auto& back =
        orvella::get<ReviewTransition::Back>(orvella::get<1>(outcome.arm).transition.value);
    // The partner edit was dropped, and the untouched defaults of align and guide do not count as
    // edits.
    EXPECT_TRUE(back.contexts.empty());
}

TEST(ReviewScreen, WaysOutCarryTheNonBlankEditsInGroupOrder) {
    Onboarding onboarding;
    const auto reader = onboarding.reader();
    const auto screen = ReviewScreen::from_workspace(localization::Locale::English);
    // Guide is edited before align, yet align is expected first: the order is that of the groups,
    // not of the edits. The padding around "Mentors" is trimmed on the way out.
    auto outcome = run(screen,
                       {edit(ContactGroup::Guide, " Mentors "),
                        edit(ContactGroup::Align, "Customers"), E{E::EditUser{}}},
                       reader);
    const auto& transition = orvella::get<1>(outcome.arm).transition;
    EXPECT_EQ(shown(orvella::get<ReviewTransition::EditUser>(transition.value).contexts),
              (std::vector<std::string>{"align: Customers", "guide: Mentors"}));

    // A blank context blocks finishing and commits nothing for its group.
    auto blanked =
        run(screen,
            {edit(ContactGroup::Align, "  "), edit(ContactGroup::Guide, "Mentors"), E{E::Finish{}}},
            reader);
    // The blank align context turns Finish into an event that keeps the screen open, so the state
    // is read from arm 0.
    ASSERT_TRUE(blanked.is_continuing());
    const auto& open = orvella::get<0>(blanked.arm).state;
    EXPECT_FALSE(open.can_finish(reader, kReviewDay));
    // The block applies to finishing only. The valid guide edit is still there to be carried by
    // another way out.
    EXPECT_EQ(shown(open.group_context_commits(reader)),
              std::vector<std::string>{"guide: Mentors"});
}

TEST(ReviewScreen, FinishingIsFinal) {
    Onboarding onboarding;
    const auto reader = onboarding.reader();
    // Only align is edited. Guide keeps its default, which is not blank and so does not hold up
    // finishing, and which does not appear among the commits either.
    auto outcome = run(ReviewScreen::from_workspace(localization::Locale::English),
                       {edit(ContactGroup::Align, "Customers"), E{E::Finish{}}}, reader);
    ASSERT_FALSE(outcome.is_continuing());
    const auto& transition = orvella::get<1>(outcome.arm).transition;
    const auto& finish = orvella::get<ReviewTransition::Finish>(transition.value);
    EXPECT_EQ(finish.check_in_name, "Check-in");
    EXPECT_EQ(finish.check_in_date, testing::day("2026-03-09"));
    EXPECT_EQ(shown(finish.contexts), std::vector<std::string>{"align: Customers"});
    // The finish carries a screen with it, already marked as waiting for completion.
    ASSERT_TRUE(transition.screen->completion_pending);

    log::testing::RecordCapture capture("info");
    // A second Finish on that screen must not produce another transition, so a repeated press
    // cannot complete the onboarding twice.
    auto again = update(*transition.screen, E{E::Finish{}}, reader, kReviewDay);
    EXPECT_TRUE(again.is_continuing());
    EXPECT_EQ(
        capture.messages(log::Level::warn),
        std::vector<std::string>{"review event arrived while completion is pending; ignoring"});

    // With nobody in any group there is nothing to review and no way to finish.
    testing::StoreUnderTest empty(testing::StoreKind::Memory, testing::active_workspace(),
                                  kReviewDay);
    // The default check-in name and date are not enough: at least one group must have a contact.
    EXPECT_FALSE(ReviewScreen::from_workspace(localization::Locale::English)
                     .can_finish(empty.store().reader(), kReviewDay));
}

}  // namespace
}  // namespace orvella::workspace_activity::onboard::review
