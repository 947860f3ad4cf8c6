// The next step planned for a contact when it is added, activated, or loses its only action.
#pragma once

#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/domain/work/materialization.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::people::contact {

struct ContactNextStep {
    // A deferral: a schedule task for the contact due on the date.
    struct PlanOn {
        temporal::date::Date date;
        friend bool operator==(const PlanOn&, const PlanOn&) = default;
    };
    // A one-time event owned by the user, for the contact.
    struct Schedule {
        std::string name;
        temporal::date::Date date;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };

    Variant<PlanOn, Schedule> value;

    friend bool operator==(const ContactNextStep&, const ContactNextStep&) = default;
};

// What the next step created: an action, or a deferral task.
using CreatedNextArtifact = Variant<work::ActionReferences, documents::id::TaskId>;

}  // namespace orvella::domain::people::contact
