// Whether a contact is one the user currently works with.
#pragma once

#include <cstdint>

#include "app/core/documents/text_table.hpp"

namespace orvella::documents::people::contact {

// The first is the default, also for a stored contact without a lifecycle.
enum class ContactLifecycle : std::uint32_t { Active, Inactive };

inline constexpr TextTable<ContactLifecycle, 2> kContactLifecycleTexts{{
    {ContactLifecycle::Active, "Active"},
    {ContactLifecycle::Inactive, "Inactive"},
}};

}  // namespace orvella::documents::people::contact
