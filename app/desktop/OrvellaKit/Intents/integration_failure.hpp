// Why the running core could not serve a request from outside the windows, and every other reason
// a wait for the core ends without its answer. Each carries the key and the text shown to the
// person who asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::kit::intents {

struct IntegrationFailure {
    // The core shows the locked state.
    struct Locked {
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    // The workspace needs a newer application version; the core's own text, unchanged.
    struct UpdateRequired {
        std::string message;
        friend bool operator==(const UpdateRequired&, const UpdateRequired&) = default;
    };
    // The core shows the sign-in flow: nobody is signed in on this device.
    struct SignedOut {
        friend bool operator==(const SignedOut&, const SignedOut&) = default;
    };
    // The core shows a failure or a client invalidation, or left the workspace.
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    // No answer, or the awaited condition did not hold, in time.
    struct TimedOut {
        friend bool operator==(const TimedOut&, const TimedOut&) = default;
    };
    Variant<Locked, UpdateRequired, SignedOut, Unavailable, TimedOut> value;
    friend bool operator==(const IntegrationFailure&, const IntegrationFailure&) = default;
};

// Ends a wait alike: a failure of the core, the caller giving up, or a refusal of the intent
// itself (a condition that cannot hold, an answer of the wrong kind) with its key and text.
struct IntentError {
    struct Cancelled {
        friend bool operator==(const Cancelled&, const Cancelled&) = default;
    };
    // A refusal about one value of the call: the value's name as the refusing side knows it (a
    // parameter's, or the core's for a field of its request), and what `text` says after it.
    struct RefusedValue {
        std::string name;
        std::string rest;
        friend bool operator==(const RefusedValue&, const RefusedValue&) = default;
    };
    struct Refused {
        std::string key;
        std::string text;
        std::optional<RefusedValue> value = {};
        friend bool operator==(const Refused&, const Refused&) = default;
    };
    Variant<IntegrationFailure, Cancelled, Refused> value;
    friend bool operator==(const IntentError&, const IntentError&) = default;
};

// The catalog key of the failure's text; empty for an update that is required, whose text is the
// core's message.
std::string_view key(const IntegrationFailure& failure);
// The text shown in `locale`: the keyed text, or the update's message exactly as carried.
std::string text(const IntegrationFailure& failure, localization::Locale locale);

// A short stable name per reason ("Locked", "UpdateRequired", "SignedOut", "Unavailable",
// "TimedOut",
// "Cancelled", or the refusal's key): the name of the error a remote caller receives.
std::string error_name(const IntentError& error);
std::string text(const IntentError& error, localization::Locale locale);

}  // namespace orvella::kit::intents
