// The intents service with its handlers on a private session bus, in front of a scripted core:
// every integration request the service sends is recorded and answered by the test's `respond`.
#pragma once

#include <gtest/gtest.h>

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_handlers.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/private_bus.hpp"

namespace orvella::kit::intents::testing {

using integration::integration::IntegrationEvent;

// Carries a call from a D-Bus caller to a scripted core and back. The `caller` connection reaches
// the service over the private bus, a handler turns the call into a request through `client`, and
// the bridge's on_event stores what `respond` returns under the request's identifier in a new
// ready view. The client finds its answer there and the handler replies. A test sets `respond`
// before calling, then checks the reply, `requests` or commands().
class IntentsOnBus : public ::testing::Test {
  protected:
    void SetUp() override {
        capabilities::testing::ensure_qt_application();
        // Without a bus daemon the tests are skipped, not failed.
        if (!bus.running()) {
            GTEST_SKIP() << "dbus-daemon cannot be started";
        }
        // Service and caller have separate connections, so a call really crosses the bus.
        service = std::make_unique<IntentsService>(bus.connect(QStringLiteral("service")),
                                                   localization::Locale::English);
        ASSERT_TRUE(service->publish());
        caller = bus.connect(QStringLiteral("caller"));
        client.start();
        bridge.on_event = [this](const app::Event& event) {
            // A navigation event leaves the view as the test set it.
            if (!holds_alternative<app::ReadyActiveModelEvent::Integration>(
                    ready_event(event).value)) {
                return;
            }
            const auto& request = integration_event(event);
            // One visitor serves each kind of request: a kind whose `id` has a text form gives
            // that text, and other kinds still compile.
            const auto id = orvella::visit(
                [](const auto& sent) -> std::string {
                    if constexpr (requires { sent.id.as_str(); }) {
                        return sent.id.as_str();
                    } else {
                        return {};
                    }
                },
                request.value);
            // Acknowledgements return before being recorded or answered, so `requests` holds just
            // what the handlers asked for.
            if (holds_alternative<IntegrationEvent::Acknowledge>(request.value)) {
                return;
            }
            // Recorded before `respond` runs, so a `respond` that looks at `requests` already
            // finds the current one as the last.
            requests.push_back(request);
            answers[id] = respond(request);
            bridge.view = ready(answers);
        };
        // The ready view is rendered before the handlers are installed, so a test's first call
        // meets a ready core and does not wait in the start-up queue.
        bridge.view = ready();
        core.process_effect({0, {effects::RenderOperation{}}});
        install_intents(*service, client, localization::Locale::English, [] {});
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments = {},
                      std::string_view interface = catalog::intents_interface) {
        const auto q = [](std::string_view text) {
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        auto message = QDBusMessage::createMethodCall(
            q(catalog::service_name), q(catalog::object_path), q(interface), method);
        message.setArguments(arguments);
        // Caller and service share this thread, so a blocking call would stop the service from
        // answering; the call is asynchronous and the loop runs until it finishes.
        QDBusPendingCall pending = caller.asyncCall(message);
        EXPECT_TRUE(capabilities::testing::run_until([&] { return pending.isFinished(); }));
        return pending.reply();
    }

    // The commands the service sent, in order.
    std::vector<commands::request::CommandRequest> commands() const {
        std::vector<commands::request::CommandRequest> sent;
        for (const auto& request : requests) {
            // Queries are passed over, so a test can compare the commands without counting the
            // lookups made around them.
            if (const auto* command = get_if<IntegrationEvent::Command>(&request.value)) {
                sent.push_back(*command->request);
            }
        }
        return sent;
    }

    std::function<Answer(const IntegrationEvent&)> respond = [](const IntegrationEvent&) {
        return Answer{};
    };
    std::vector<IntegrationEvent> requests;
    Answers answers;
    ScriptedCoreBridge bridge;
    capabilities::Core core{bridge};
    // The deadline is longer than in the client's own tests because each answer here also waits
    // for traffic on the bus.
    IntegrationClient client{core, std::chrono::milliseconds(2000)};
    PrivateBus bus;
    // Declared after the client and the bus, so the service is destroyed before both.
    std::unique_ptr<IntentsService> service;
    // QDBusConnection has no default constructor, so this unconnected one stands in until SetUp
    // assigns the real one.
    QDBusConnection caller{QString()};
};

// The failure's name is appended to this, for example "Locked".
inline const QString error_prefix = QStringLiteral("app.orvella.Orvella.Error.");
inline constexpr const char* a_contact_id = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";

// For texts known to be real days; the result is unwrapped without a check.
inline domain::date_value::DateValue day(std::string_view text) {
    return domain::date_value::DateValue::from_str(text).value();
}

inline Answer failed(orvella::integration::command::CommandFailure failure) {
    return {Answer::CommandFailed{std::move(failure)}};
}

}  // namespace orvella::kit::intents::testing
