/*
 * Turns a service reply into a plan, and a plan into one of three answers. The caller passes the
 * plan from the first function to the second, then sends Confirm or Decline with the plan's
 * confirmation text. No state is kept between calls.
 */
#include "app/desktop/OrvellaCli/confirmation_prompt.hpp"

#include <QJsonObject>
#include <QString>
#include <istream>
#include <ostream>

#include "app/desktop/OrvellaCli/terminal_text.hpp"

namespace orvella::cli {

std::optional<ConfirmationPlan> confirmation_plan(const QJsonValue& result) {
    const auto object = result.toObject();
    // A result that is not a JSON object converts to an empty one, so it ends here as well.
    if (!object.contains(QStringLiteral("confirmation"))) {
        return std::nullopt;
    }
    const auto text = [&](const char* key) {
        return visible_lines(object.value(QLatin1String(key)).toString()).toStdString();
    };
    return ConfirmationPlan{text("confirmation"),
                            text("prompt"),
                            text("confirmLabel"),
                            text("cancelLabel"),
                            object.value(QStringLiteral("destructive")).toBool(),
                            text("summary")};
}

Answer ask(const ConfirmationPlan& plan, bool yes, bool terminal, std::istream& in,
           std::ostream& out) {
    if (!plan.summary.empty()) {
        out << plan.summary << "\n\n";
    }
    out << plan.prompt << "\n\n";
    // Checked after the plan is printed, so the output shows what was confirmed even when nobody
    // is asked.
    if (yes) {
        out << plan.confirm_label << " (--yes)\n";
        return Answer::Confirmed;
    }
    if (!terminal) {
        return Answer::NoTerminal;
    }
    // The line has no newline, so it is flushed to appear before the read blocks.
    out << plan.confirm_label << " [y] / " << plan.cancel_label << " [N]: " << std::flush;
    std::string line;
    // End of input before any character counts as a no.
    if (!std::getline(in, line)) {
        return Answer::Declined;
    }
    const auto typed = QString::fromStdString(line).trimmed();
    const auto confirmed =
        typed.compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0 ||
        typed.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0 ||
        typed.compare(QString::fromStdString(plan.confirm_label), Qt::CaseInsensitive) == 0;
    return confirmed ? Answer::Confirmed : Answer::Declined;
}

}  // namespace orvella::cli
