// The questions `Ask` puts to the person, one window at a time. A later caller waits its turn, as
// a second shortcut run from a launcher has no terminal to show a refusal in; a few wait at most
// and the ones past them are refused at once, so a flood of calls cannot pile up windows the
// person must close one by one. A question ends with its caller: when the caller's bus name goes,
// or once the wait the caller gave has passed, since a call that timed out is never heard of
// again though its process lives on. None is put while the workspace is locked, and locking ends
// every question: a window over the lock screen would show the workspace and hold the input the
// unlock needs. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"
#include "lib/result/result.hpp"

class QDBusServiceWatcher;

namespace orvella::capabilities {
class Core;
}  // namespace orvella::capabilities

namespace orvella::kit::intents {

class BootClockDeadline;

// Shows the question and calls `answered` once the person answers (the value) or cancels (none);
// the function it returns closes the window without calling `answered`.
using OpenQuestion = std::function<std::function<void()>(
    Question question, std::function<void(std::optional<QString>)> answered)>;
// Makes the question once its turn comes, so that an entity's choices are those of that moment:
// hands it over, or why it cannot be asked.
using QuestionPrepared = std::function<void(Result<Question, IntentError>)>;
using PrepareQuestion = std::function<void(QuestionPrepared prepared)>;

class QuestionDesk {
  public:
    // Questions that wait behind the one shown.
    static constexpr std::size_t most_waiting = 3;

    // No question stays longer than `longest`, whatever wait its caller gives.
    QuestionDesk(capabilities::Core& core, QDBusConnection bus, OpenQuestion open,
                 localization::Locale locale,
                 std::chrono::milliseconds longest =
                     std::chrono::milliseconds(catalog::question_timeout_ms));
    // Closes the window still open.
    ~QuestionDesk();
    QuestionDesk(const QuestionDesk&) = delete;
    QuestionDesk& operator=(const QuestionDesk&) = delete;

    // Puts the question of the call `reply` answers in line; `reply` gets the value, "Cancelled",
    // or why it was not asked. The caller waits `wait` for it: the question ends then, answered
    // "TimedOut", and its place goes to the next.
    void ask(CallReply reply, std::chrono::milliseconds wait, PrepareQuestion prepare);

    std::size_t questions() const { return line_.size(); }

  private:
    struct Entry;
    struct Found {
        QuestionDesk* desk;
        std::list<Entry>::iterator entry;
    };

    // The desk and its question `id`, when both are still there.
    static std::optional<Found> waiting(const std::weak_ptr<QuestionDesk*>& weak, std::uint64_t id);
    // Lets question `id` take its turn once the bus confirms `caller` is still there; ends it
    // otherwise.
    void confirm_caller(std::uint64_t id, const QString& caller);
    void take_turn();
    void end(std::list<Entry>::iterator entry, const std::optional<IntentError>& error);
    // Stops watching a caller with no question left.
    void forget_if_done(const QString& caller);
    void caller_gone(const QString& caller);
    void view_changed();
    bool locked() const;

    capabilities::Core& core_;
    QDBusConnection bus_;
    OpenQuestion open_;
    localization::Locale locale_;
    std::chrono::milliseconds longest_;
    // The one shown first, then those that wait, in the order asked.
    std::list<Entry> line_;
    std::uint64_t next_id_ = 0;
    std::unique_ptr<QDBusServiceWatcher> callers_;
    // The callbacks of windows, deadlines and the core hold this weakly.
    std::shared_ptr<QuestionDesk*> lifetime_token_;
};

}  // namespace orvella::kit::intents
