// The terminal's side of a destructive change: the plan the core computed, shown with its own
// texts, and the person's answer, given in advance with --yes, typed at the terminal, or refused
// without one.
#pragma once

#include <QJsonValue>
#include <iosfwd>
#include <optional>
#include <string>

namespace orvella::cli {

struct ConfirmationPlan {
    std::string confirmation;
    // The title, message and impact, each separated by a blank line.
    std::string prompt;
    std::string confirm_label;
    std::string cancel_label;
    bool destructive = false;
    // What the intent does to which item ("Delete Tea"), shown above the prompt; empty when the
    // answer gives none.
    std::string summary;
};

// The plan an intent's answer carries, when it asks for a confirmation.
std::optional<ConfirmationPlan> confirmation_plan(const QJsonValue& result);

enum class Answer { Confirmed, Declined, NoTerminal };

// Shows the summary and the plan on `out` and reads the answer from `in` ("y" or "yes", or the
// confirm label, in any case); with `yes` confirms without asking; without a terminal and `yes`,
// refuses.
Answer ask(const ConfirmationPlan& plan, bool yes, bool terminal, std::istream& in,
           std::ostream& out);

}  // namespace orvella::cli
