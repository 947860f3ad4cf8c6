// A confirmation draws what it affects line by line, its message in the secondary colour and its
// impact in the primary one; the notice that the change is no longer possible reads as an error
// with one button that Return presses.
#include "app/desktop/OrvellaKit/Views/Account/confirmation_view.hpp"

#include <gtest/gtest.h>

#include <QPushButton>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"

namespace orvella::kit::account {
namespace {

namespace confirmation = view::components::confirmation;
using Look = SubjectLine::Look;
using Subject = confirmation::ConfirmationSubjectViewModel;
using testing::command;
using view::components::command::CommandAction;

TEST(ConfirmationSubject, NamesWhatTheChangeAffectsLineByLine) {
    view::authenticated::active::ready::task_summaries::target::TargetViewModel target;
    target.name = "Grace Hopper";
    view::authenticated::active::ready::contact_group::ContactGroupViewModel group;
    group.name = "Partners";
    struct Row {
        const char* name;
        Subject subject;
        std::vector<SubjectLine> lines;
    };
    const Row rows[] = {
        {"action",
         {Subject::Action{"Call about the grant", target, "Event", "Yours"}},
         {{"Grace Hopper", Look::Plain},
          {"Call about the grant", Look::Headline},
          {"Event · Yours", Look::Secondary}}},
        {"contact",
         {Subject::Contact{"Grace Hopper", group, std::nullopt}},
         {{"Grace Hopper", Look::Headline}, {"Partners", Look::Secondary}}},
        {"inactive contact",
         {Subject::Contact{"Grace Hopper", group, std::string("Inactive")}},
         {{"Grace Hopper", Look::Headline},
          {"Partners", Look::Secondary},
          {"Inactive", Look::Secondary}}},
        {"account", {Subject::Account{"ada@example.com"}}, {{"ada@example.com", Look::Headline}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(subject_lines(row.subject), row.lines);
    }
}

class ConfirmationViewTest : public ::testing::Test {
  protected:
    const QLabel* label_showing(const QString& text) {
        for (const auto* label : view.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return label;
            }
        }
        return nullptr;
    }
    QPushButton* button(const char* identifier) {
        return view.findChild<QPushButton*>(QString::fromLatin1(identifier));
    }

    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    ConfirmationView view{updater, QStringLiteral("confirm"), QStringLiteral("cancel"),
                          QStringLiteral("phrase"),
                          [](forms::forms::text::content::TextContent) { return app::Event{}; }};
};

TEST_F(ConfirmationViewTest, TheMessageIsSecondaryAndTheImpactPrimary) {
    view.show();
    view.apply(testing::through_bridge(confirmation::ConfirmationViewModel{
        confirmation::ConfirmationViewModel::Review{confirmation::ConfirmationReviewViewModel{
            "Delete your account?",
            {Subject::Account{"ada@example.com"}},
            "Every device loses its data.",
            "3 devices, 12 contacts",
            {confirmation::ConfirmationInputViewModel::None{}},
            std::nullopt,
            command("Delete Account", CommandAction::ConfirmAccountDeletion),
            command("Cancel", CommandAction::Cancel, true, true),
            confirmation::ConfirmationCommandRole::Standard}}}));
    testing::save_screenshot(view, "confirmation-review");
    const auto* message = label_showing("Every device loses its data.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->foregroundRole(), QPalette::PlaceholderText);
    const auto* impact = label_showing("3 devices, 12 contacts");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->foregroundRole(), QPalette::WindowText);
    const auto* subject = label_showing("ada@example.com");
    ASSERT_NE(subject, nullptr);
    EXPECT_TRUE(subject->font().bold());
    EXPECT_TRUE(button("confirm")->isDefault());
    EXPECT_FALSE(button("cancel")->isDefault());
}

TEST_F(ConfirmationViewTest, TheUnavailableNoticeIsAnErrorWithOneDefaultButton) {
    view.show();
    const auto done = command("Done", CommandAction::Dismiss);
    view.apply(testing::through_bridge(
        confirmation::ConfirmationViewModel{confirmation::ConfirmationViewModel::Unavailable{
            confirmation::ConfirmationUnavailableViewModel{
                "Delete the action?", "This change is no longer available.", done}}}));
    testing::save_screenshot(view, "confirmation-unavailable");
    const auto* message = label_showing("This change is no longer available.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->palette().color(QPalette::WindowText),
              style::error_color(message->palette()));
    EXPECT_FALSE(button("confirm")->isVisible());
    ASSERT_TRUE(button("cancel")->isVisible());
    EXPECT_TRUE(button("cancel")->isDefault());
    EXPECT_EQ(button("cancel")->text(), "Done");

    view.apply(testing::through_bridge(confirmation::ConfirmationViewModel{
        confirmation::ConfirmationViewModel::Submitting{"Delete the action?", "Deleting…"}}));
    EXPECT_FALSE(button("confirm")->isVisible());
    EXPECT_FALSE(button("cancel")->isVisible());
    EXPECT_EQ(label_showing("This change is no longer available."), nullptr);
}

}  // namespace
}  // namespace orvella::kit::account
