// For whom an action is: the user or one contact, with the name and avatar to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::target {

enum class TargetKindViewModel : std::uint32_t { User, Contact };

struct TargetViewModel {
    TargetKindViewModel kind = TargetKindViewModel::User;
    // The contact's identifier; absent for the user.
    std::optional<std::string> id;
    std::string name;
    avatar::AvatarStatusViewModel avatar;
    friend bool operator==(const TargetViewModel&, const TargetViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::target

ORVELLA_WIRE_ENUM(
    orvella::view::authenticated::active::ready::task_summaries::target::TargetKindViewModel,
    "TargetKindViewModel", User, Contact);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::target::TargetViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::target::TargetKindViewModel);
