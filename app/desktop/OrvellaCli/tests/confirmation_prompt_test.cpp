// The terminal confirmation: the core's plan shown as it came, and every way of answering.
#include "app/desktop/OrvellaCli/confirmation_prompt.hpp"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <sstream>

namespace orvella::cli {
namespace {

// The last field, the summary, is empty, so the output is expected to start with the prompt
// itself; the cases below look for it at position 0. The prompt has blank lines of its own, and a
// match proves they came through unchanged.
const ConfirmationPlan plan{"c0ffee", "Delete Ada?\n\nHer history goes too.\n\n3 tasks removed",
                            "Delete", "Cancel",
                            true,     ""};

TEST(ConfirmationPrompt, ReadsThePlanAnAnswerCarries) {
    const QJsonObject answer{{QStringLiteral("confirmation"), QStringLiteral("c0ffee")},
                             {QStringLiteral("prompt"), QString::fromStdString(plan.prompt)},
                             {QStringLiteral("confirmLabel"), QStringLiteral("Delete")},
                             {QStringLiteral("cancelLabel"), QStringLiteral("Cancel")},
                             {QStringLiteral("destructive"), true},
                             {QStringLiteral("summary"), QStringLiteral("Delete Ada Lovelace")}};
    const auto read = confirmation_plan(answer);
    // Ends the test when no plan was read: the lines below dereference the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->summary, "Delete Ada Lovelace");
    EXPECT_EQ(read->confirmation, plan.confirmation);
    EXPECT_EQ(read->prompt, plan.prompt);
    EXPECT_EQ(read->confirm_label, "Delete");
    EXPECT_TRUE(read->destructive);
    // An answer without a plan's keys gives no plan rather than one with empty texts.
    EXPECT_FALSE(confirmation_plan(QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}}));
}

TEST(ConfirmationPrompt, EveryWayOfAnswering) {
    // "no terminal" has a "y" waiting in its input and must still not be confirmed, while "in
    // advance" is confirmed with nothing to read.
    const struct {
        const char* name;
        bool yes;
        bool terminal;
        std::string typed;
        Answer answer;
        bool asks;
    } cases[] = {
        {"in advance", true, false, "", Answer::Confirmed, false},
        {"no terminal", false, false, "y\n", Answer::NoTerminal, false},
        {"y", false, true, "y\n", Answer::Confirmed, true},
        {"yes in capitals", false, true, " YES \n", Answer::Confirmed, true},
        {"the confirm label", false, true, "delete\n", Answer::Confirmed, true},
        {"n", false, true, "n\n", Answer::Declined, true},
        {"just enter", false, true, "\n", Answer::Declined, true},
        {"end of input", false, true, "", Answer::Declined, true},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.typed);
        std::ostringstream out;
        EXPECT_EQ(ask(plan, c.yes, c.terminal, in, out), c.answer) << c.name;
        // `rfind` with position 0 can match only at the start. The prompt is expected there even
        // in the two cases that ask nothing.
        EXPECT_EQ(out.str().rfind(plan.prompt + "\n\n", 0), 0U) << c.name;
        // Comparing with `asks` checks both directions: the question must be missing where it is
        // false.
        EXPECT_EQ(out.str().find("Delete [y] / Cancel [N]: ") != std::string::npos, c.asks)
            << c.name;
    }
}

TEST(ConfirmationPrompt, TheSummaryNamesTheItemAboveTheCoresTexts) {
    auto named = plan;
    named.summary = "Delete Tea with Ada";
    std::istringstream in("n\n");
    std::ostringstream out;
    EXPECT_EQ(ask(named, false, true, in, out), Answer::Declined);
    EXPECT_EQ(out.str().rfind("Delete Tea with Ada\n\n" + plan.prompt + "\n\n", 0), 0U);
}

}  // namespace
}  // namespace orvella::cli
