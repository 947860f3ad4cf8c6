#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"

#include <QDBusConnectionInterface>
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
    const catalog::Title title{"app_intents.errors.workflow_open",
                               "Finish or close the open form in Orvella first."};
    return {IntentError::Refused{std::string(title.key), title_text(title, locale)}};
}

IntentError locked_error() {
    return {IntegrationFailure{IntegrationFailure::Locked{}}};
}

}  // namespace

struct QuestionDesk::Entry {
    std::uint64_t id;
    CallReply reply;
    PrepareQuestion prepare;
    std::unique_ptr<BootClockDeadline> deadline;
    // Set while its window is open.
    std::function<void()> close;
    bool turn_taken = false;
};

QuestionDesk::QuestionDesk(capabilities::Core& core, QDBusConnection bus, OpenQuestion open,
                           localization::Locale locale, std::chrono::milliseconds lifetime)
    : core_(core),
      bus_(std::move(bus)),
      open_(std::move(open)),
      locale_(locale),
      lifetime_(lifetime),
      callers_(std::make_unique<QDBusServiceWatcher>()),
      lifetime_token_(std::make_shared<QuestionDesk*>(this)) {
    callers_->setConnection(bus_);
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
    lifetime_token_.reset();
    for (auto& entry : line_) {
        if (entry.close) {
            std::exchange(entry.close, nullptr)();
        }
    }
}

bool QuestionDesk::locked() const {
    const auto ready = readiness(core_.view());
    return !ready && holds_alternative<IntegrationFailure::Locked>(ready.error().value);
}

void QuestionDesk::ask(CallReply reply, PrepareQuestion prepare) {
    if (locked()) {
        reply.fail(locked_error());
        return;
    }
    if (line_.size() > most_waiting) {
        ORVELLA_LOG_DEBUG(integration, "question refused: the line of questions is full");
        reply.fail(line_full(locale_));
        return;
    }
    const auto caller = reply.caller();
    // A caller gone before its name is watched would never be heard of again.
    callers_->addWatchedService(caller);
    if (const auto* bus = bus_.interface(); bus == nullptr || !bus->isServiceRegistered(caller)) {
        if (std::none_of(line_.begin(), line_.end(), [&caller](const Entry& entry) {
                return entry.reply.caller() == caller;
            })) {
            callers_->removeWatchedService(caller);
        }
        return;
    }
    const auto id = next_id_++;
    line_.push_back({id, std::move(reply), std::move(prepare), nullptr, nullptr, false});
    line_.back().deadline = std::make_unique<BootClockDeadline>(
        lifetime_, [weak = std::weak_ptr<QuestionDesk*>(lifetime_token_), id] {
            if (const auto alive = weak.lock()) {
                if (const auto entry = (*alive)->find(id); entry != (*alive)->line_.end()) {
                    (*alive)->end(entry,
                                  IntentError{IntegrationFailure{IntegrationFailure::TimedOut{}}});
                }
            }
        });
    take_turn();
}

std::list<QuestionDesk::Entry>::iterator QuestionDesk::find(std::uint64_t id) {
    return std::find_if(line_.begin(), line_.end(),
                        [id](const Entry& entry) { return entry.id == id; });
}

void QuestionDesk::take_turn() {
    if (line_.empty() || line_.front().turn_taken) {
        return;
    }
    auto& entry = line_.front();
    entry.turn_taken = true;
    const auto id = entry.id;
    const std::weak_ptr<QuestionDesk*> weak = lifetime_token_;
    entry.prepare([weak, id](Result<Question, IntentError> prepared) {
        const auto alive = weak.lock();
        if (!alive) {
            return;
        }
        auto& desk = **alive;
        const auto entry = desk.find(id);
        // Its caller went, or the workspace locked, while its choices were read.
        if (entry == desk.line_.end()) {
            return;
        }
        if (!prepared) {
            desk.end(entry, prepared.error());
            return;
        }
        entry->close =
            desk.open_(std::move(prepared).value(), [weak, id](std::optional<QString> value) {
                const auto alive = weak.lock();
                if (!alive) {
                    return;
                }
                auto& desk = **alive;
                const auto answered = desk.find(id);
                if (answered == desk.line_.end()) {
                    return;
                }
                // The window closes itself.
                answered->close = nullptr;
                if (value) {
                    answered->reply.answer({*value});
                    desk.end(answered, std::nullopt);
                } else {
                    desk.end(answered, IntentError{IntentError::Cancelled{}});
                }
            });
    });
}

void QuestionDesk::end(std::list<Entry>::iterator entry, const std::optional<IntentError>& error) {
    if (entry->close) {
        std::exchange(entry->close, nullptr)();
    }
    if (error) {
        entry->reply.fail(*error);
    }
    const auto caller = entry->reply.caller();
    line_.erase(entry);
    if (std::none_of(line_.begin(), line_.end(),
                     [&caller](const Entry& other) { return other.reply.caller() == caller; })) {
        callers_->removeWatchedService(caller);
    }
    // The next question opens on a turn of its own, after the window that closed is gone.
    capabilities::post_to_main([weak = std::weak_ptr<QuestionDesk*>(lifetime_token_)] {
        if (const auto alive = weak.lock()) {
            (*alive)->take_turn();
        }
    });
}

void QuestionDesk::caller_gone(const QString& caller) {
    for (auto entry = line_.begin(); entry != line_.end();) {
        const auto next = std::next(entry);
        if (entry->reply.caller() == caller) {
            // No one is left to hear an answer.
            end(entry, std::nullopt);
        }
        entry = next;
    }
}

void QuestionDesk::view_changed() {
    if (line_.empty() || !locked()) {
        return;
    }
    ORVELLA_LOG_DEBUG(integration, "workspace locked; ending the questions");
    while (!line_.empty()) {
        end(line_.begin(), locked_error());
    }
}

}  // namespace orvella::kit::intents
