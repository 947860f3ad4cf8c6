/*
 * Keeps the questions in a line and puts one at a time to the person. A question joins in ask,
 * waits until the bus confirms its caller, is prepared and opened by take_turn when it is at the
 * front, and leaves through end, which posts the next turn. A deadline, a lost caller, a locked
 * workspace or an answer can each end it first. Callbacks that may come late therefore hold a weak
 * token and the entry's number, and look the entry up again through waiting before they touch it.
 */
#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <algorithm>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Intents/boot_clock_deadline.hpp"
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using capabilities::log_category::integration;

// What a caller hears when the line is full: the question windows are the application's open
// form.
IntentError line_full(localization::Locale locale) {
    // The key goes along with the translated text, so the refusal can be recognised whatever the
    // locale.
    const catalog::Title title{"app_intents.errors.workflow_open",
                               "Finish or close the open form in Orvella first."};
    return {IntentError::Refused{std::string(title.key), title_text(title, locale)}};
}

IntentError locked_error() {
    return {IntegrationFailure{IntegrationFailure::Locked{}}};
}

}  // namespace

// One question in the line, from the call that asked it until its reply. It is kept in a list, so
// removing one entry leaves iterators to the others valid.
struct QuestionDesk::Entry {
    // Given out by next_id_ and not reused, so a late callback cannot mistake a newer question for
    // its own.
    std::uint64_t id;
    CallReply reply;
    PrepareQuestion prepare;
    std::unique_ptr<BootClockDeadline> deadline;
    // Set while its window is open.
    std::function<void()> close;
    // Set once the question is being prepared. take_turn is called from several places and would
    // otherwise prepare the front question again.
    bool turn_taken = false;
    // The bus said the caller was still there once its name was watched.
    bool caller_confirmed = false;
};

QuestionDesk::QuestionDesk(capabilities::Core& core, QDBusConnection bus, OpenQuestion open,
                           localization::Locale locale, std::chrono::milliseconds longest)
    : core_(core),
      bus_(std::move(bus)),
      open_(std::move(open)),
      locale_(locale),
      longest_(longest),
      callers_(std::make_unique<QDBusServiceWatcher>()),
      lifetime_token_(std::make_shared<QuestionDesk*>(this)) {
    callers_->setConnection(bus_);
    // Only departures matter; a caller whose name appears on the bus has no entry to act on.
    callers_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(callers_.get(), &QDBusServiceWatcher::serviceUnregistered,
                     [this](const QString& caller) { caller_gone(caller); });
    // The core calls its observers inside an update: the questions are ended on the next turn.
    core_.observe_view([weak = std::weak_ptr<QuestionDesk*>(lifetime_token_)](
                           const view::ViewModel&, const view::ViewModel&) {
        capabilities::post_to_main([weak] {
            if (const auto alive = weak.lock()) {
                (*alive)->view_changed();
            }
        });
    });
}

QuestionDesk::~QuestionDesk() {
    // Dropped first, so that a callback set off by closing a window finds no desk and leaves the
    // line alone while it is being walked.
    lifetime_token_.reset();
    for (auto& entry : line_) {
        if (entry.close) {
            std::exchange(entry.close, nullptr)();
        }
    }
}

// Only the Locked reason counts. A core that is not ready for another reason does not stop a
// question from joining the line.
bool QuestionDesk::locked() const {
    const auto ready = readiness(core_.view());
    return !ready && holds_alternative<IntegrationFailure::Locked>(ready.error().value);
}

void QuestionDesk::ask(CallReply reply, std::chrono::milliseconds wait, PrepareQuestion prepare) {
    if (locked()) {
        reply.fail(locked_error());
        return;
    }
    // The question at the front does not count as waiting. If most_waiting were 3, a line of 3
    // would still take a fourth, and a line of 4 would refuse.
    if (line_.size() > most_waiting) {
        ORVELLA_LOG_DEBUG(integration, "question refused: the line of questions is full");
        reply.fail(line_full(locale_));
        return;
    }
    // Copied before the reply is moved into the line, because the watch and the check below still
    // need the name.
    const auto caller = reply.caller();
    callers_->addWatchedService(caller);
    const auto id = next_id_++;
    line_.push_back({id, std::move(reply), std::move(prepare), nullptr, nullptr, false, false});
    // Time spent in the line counts, since the deadline starts on joining and not when the window
    // opens. The shorter of the caller's wait and the desk's limit applies: 90 seconds asked with
    // a limit of 60 gives 60.
    line_.back().deadline = std::make_unique<BootClockDeadline>(
        std::min(wait, longest_), [weak = std::weak_ptr<QuestionDesk*>(lifetime_token_), id] {
            if (const auto found = waiting(weak, id)) {
                found->desk->end(found->entry,
                                 IntentError{IntegrationFailure{IntegrationFailure::TimedOut{}}});
            }
        });
    confirm_caller(id, caller);
}

// A caller gone before its name was watched would never be heard of again: once the watch is in
// place, the bus says whether the name is still there, without the window waiting for it, and
// only then may the question be put.
void QuestionDesk::confirm_caller(std::uint64_t id, const QString& caller) {
    auto* bus = bus_.interface();
    if (bus == nullptr) {
        // The entry is the last one because ask calls this straight after adding it; without a bus
        // interface its caller cannot be confirmed.
        end(std::prev(line_.end()), std::nullopt);
        return;
    }
    // The watcher belongs to callers_, so it goes away with the desk if the bus has not answered
    // by then.
    auto* owner = new QDBusPendingCallWatcher(
        bus->asyncCall(QStringLiteral("NameHasOwner"), caller), callers_.get());
    QObject::connect(owner, &QDBusPendingCallWatcher::finished, owner,
                     [weak = std::weak_ptr<QuestionDesk*>(lifetime_token_),
                      id](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const auto found = waiting(weak, id);
                         if (!found) {
                             return;
                         }
                         const QDBusPendingReply<bool> present = *answered;
                         // An error from the bus is treated like a name that is gone.
                         if (!present.isValid() || !present.value()) {
                             // No one is left to hear an answer.
                             found->desk->end(found->entry, std::nullopt);
                             return;
                         }
                         found->entry->caller_confirmed = true;
                         // This does nothing unless the confirmed question is at the front. One
                         // confirmed early waits until those before it have ended.
                         found->desk->take_turn();
                     });
}

std::optional<QuestionDesk::Found> QuestionDesk::waiting(const std::weak_ptr<QuestionDesk*>& weak,
                                                         std::uint64_t id) {
    // Finds the desk and the entry for a late callback, or nothing when either is gone. The desk
    // lives on the main thread, so the result holds for the rest of the callback as long as the
    // entry is not ended.
    const auto alive = weak.lock();
    if (!alive) {
        return std::nullopt;
    }
    auto& line = (*alive)->line_;
    const auto entry =
        std::find_if(line.begin(), line.end(), [id](const Entry& each) { return each.id == id; });
    if (entry == line.end()) {
        return std::nullopt;
    }
    return Found{*alive, entry};
}

void QuestionDesk::forget_if_done(const QString& caller) {
    // A caller can have several questions in the line, so its name stays watched until the last of
    // them has left.
    if (std::none_of(line_.begin(), line_.end(),
                     [&caller](const Entry& entry) { return entry.reply.caller() == caller; })) {
        callers_->removeWatchedService(caller);
    }
}

void QuestionDesk::take_turn() {
    if (line_.empty() || line_.front().turn_taken || !line_.front().caller_confirmed) {
        return;
    }
    auto& entry = line_.front();
    entry.turn_taken = true;
    // The number is passed on instead of the reference, which would dangle once the entry is
    // ended.
    const auto id = entry.id;
    const std::weak_ptr<QuestionDesk*> weak = lifetime_token_;
    entry.prepare([weak, id](Result<Question, IntentError> prepared) {
        // Its caller went, or the workspace locked, while its choices were read.
        const auto found = waiting(weak, id);
        if (!found) {
            return;
        }
        if (!prepared) {
            found->desk->end(found->entry, prepared.error());
            return;
        }
        // Opening returns the function that closes the window; it is kept so that a deadline, a
        // lock or a lost caller can take the window down.
        found->entry->close = found->desk->open_(
            std::move(prepared).value(), [weak, id](std::optional<QString> value) {
                const auto answered = waiting(weak, id);
                if (!answered) {
                    return;
                }
                // The window closes itself.
                answered->entry->close = nullptr;
                if (value) {
                    answered->entry->reply.answer({*value});
                    // The reply has been given, so end gets no error; passing one would send a
                    // second reply to the same call.
                    answered->desk->end(answered->entry, std::nullopt);
                } else {
                    answered->desk->end(answered->entry, IntentError{IntentError::Cancelled{}});
                }
            });
    });
}

void QuestionDesk::end(std::list<Entry>::iterator entry, const std::optional<IntentError>& error) {
    // Cleared before it is called, so the window is closed once even if closing leads back to this
    // entry.
    if (entry->close) {
        std::exchange(entry->close, nullptr)();
    }
    if (error) {
        entry->reply.fail(*error);
    }
    // Read before the entry is erased, while the check for other questions of the same caller must
    // come after it.
    const auto caller = entry->reply.caller();
    line_.erase(entry);
    forget_if_done(caller);
    // The next question opens on a turn of its own, after the window that closed is gone.
    capabilities::post_to_main([weak = std::weak_ptr<QuestionDesk*>(lifetime_token_)] {
        if (const auto alive = weak.lock()) {
            (*alive)->take_turn();
        }
    });
}

void QuestionDesk::caller_gone(const QString& caller) {
    for (auto entry = line_.begin(); entry != line_.end();) {
        // Taken before end erases the current entry, which would leave its iterator unusable.
        const auto next = std::next(entry);
        if (entry->reply.caller() == caller) {
            // No one is left to hear an answer.
            end(entry, std::nullopt);
        }
        entry = next;
    }
}

void QuestionDesk::view_changed() {
    // Runs after each change of the view, so it returns at once unless there are questions and the
    // workspace is locked.
    if (line_.empty() || !locked()) {
        return;
    }
    ORVELLA_LOG_DEBUG(integration, "workspace locked; ending the questions");
    // Each pass removes the front entry, so the loop ends with an empty line, and the turns posted
    // along the way find nothing to do.
    while (!line_.empty()) {
        end(line_.begin(), locked_error());
    }
}

}  // namespace orvella::kit::intents
