// The screen that shows a new recovery key once: at registration and at the end of a rotation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/effects/clipboard/clipboard.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::registration::recovery_key {

// The user's answer to whether the key is saved.
enum class AcknowledgmentChoice : std::uint32_t { NotPayingAttention, YesSaved, ShowAgain };

// "not paying attention", "yes saved" or "show again".
constexpr std::string_view to_string(AcknowledgmentChoice choice) {
    switch (choice) {
        case AcknowledgmentChoice::NotPayingAttention:
            return "not paying attention";
        case AcknowledgmentChoice::YesSaved:
            return "yes saved";
        case AcknowledgmentChoice::ShowAgain:
            return "show again";
    }
    return "";
}

struct RecoveryKeyEvent {
    struct Acknowledge {
        AcknowledgmentChoice choice = AcknowledgmentChoice::NotPayingAttention;
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    struct CopyToClipboard {
        friend bool operator==(const CopyToClipboard&, const CopyToClipboard&) = default;
    };
    // The clipboard's answer to the screen's own copy request.
    struct ClipboardResult {
        effects::clipboard::ClipboardResponse response;
        friend bool operator==(const ClipboardResult&, const ClipboardResult&) = default;
    };
    Variant<Acknowledge, CopyToClipboard, ClipboardResult> value;
    friend bool operator==(const RecoveryKeyEvent&, const RecoveryKeyEvent&) = default;
};

// "acknowledge: <choice>", "copy to clipboard" or "clipboard result": what the logs show.
inline std::string to_string(const RecoveryKeyEvent& event) {
    if (const auto* acknowledge = orvella::get_if<RecoveryKeyEvent::Acknowledge>(&event.value)) {
        return "acknowledge: " + std::string(to_string(acknowledge->choice));
    }
    return orvella::holds_alternative<RecoveryKeyEvent::CopyToClipboard>(event.value)
               ? "copy to clipboard"
               : "clipboard result";
}

}  // namespace orvella::model::initialized::authenticating::registration::recovery_key

ORVELLA_WIRE_ENUM(
    orvella::model::initialized::authenticating::registration::recovery_key::AcknowledgmentChoice,
    "AcknowledgmentChoice", NotPayingAttention, YesSaved, ShowAgain);
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::registration::recovery_key::RecoveryKeyEvent,
    "RecoveryKeyEvent", 2, acknowledge, copyToClipboard, ClipboardResult);
