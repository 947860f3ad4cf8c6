// Icon roles: a view model names what a mark stands for, and the shell picks the picture.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::icon {

// The order is the wire's, not alphabetical; the four contact groups are align, partner, guide
// and network.
enum class AppIcon : std::uint32_t {
    ActivateContact,
    AddAction,
    Account,
    Align,
    Back,
    Clipboard,
    Complete,
    Commitment,
    Event,
    Edit,
    Guide,
    Logout,
    Lock,
    Unlock,
    Network,
    Partner,
    RecordInteraction,
    Schedule,
    SentimentNegative,
    SentimentNeutral,
    SentimentPositive,
    Tasks,
    Delete,
    DeactivateContact,
    Device,
    Reschedule,
    Skip,
    Sort,
    Help,
    Repeating,
    AddContact,
    Forward,
    ChangePassphrase,
    EndAction,
    Move,
};

}  // namespace orvella::view::icon

ORVELLA_WIRE_ENUM(orvella::view::icon::AppIcon, "AppIcon", ActivateContact, AddAction, Account,
                  Align, Back, Clipboard, Complete, Commitment, Event, Edit, Guide, Logout, Lock,
                  Unlock, Network, Partner, RecordInteraction, Schedule, SentimentNegative,
                  SentimentNeutral, SentimentPositive, Tasks, Delete, DeactivateContact, Device,
                  Reschedule, Skip, Sort, Help, Repeating, AddContact, Forward, ChangePassphrase,
                  EndAction, Move);
ORVELLA_WIRE_DECLARE(orvella::view::icon::AppIcon);
