// The admit-devices workflow as the account-workflow sheet shows it: one device request at a
// time, reviewed, approved or rejected, then the workspace re-keyed for the new device.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {
struct AdmitClientsWorkflow;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit

namespace orvella::view::authenticated::active::ready::workflow::admit {

// The request under review. `approve` and `reject` carry `client_id`; `cancel` closes the review
// undecided, and the request, still waiting, is asked about again with the account's next news.
struct AdmitClientViewModel {
    std::string client_id;
    std::string prompt;
    std::string device_name;
    // "terminal", "web", "apple", "android", "windows" or "linux"; never translated.
    std::string shell_type;
    // When the device asked ("Asked Dec 30, 2026, 10:14 PM UTC"), so that requests of devices
    // with one name are told apart.
    std::string requested_label;
    std::string guidance;
    // Present while two or more requests wait.
    std::optional<std::string> remaining_label;
    std::optional<std::string> failure_message;
    components::command::Command approve;
    components::command::Command reject;
    components::command::Command cancel;
    friend bool operator==(const AdmitClientViewModel&, const AdmitClientViewModel&) = default;
};

struct AdmitStageViewModel {
    struct Review {
        AdmitClientViewModel client;
        friend bool operator==(const Review&, const Review&) = default;
    };
    struct Approving {
        std::string device_name;
        std::string message;
        friend bool operator==(const Approving&, const Approving&) = default;
    };
    struct ApprovalSent {
        std::string title;
        std::string message;
        friend bool operator==(const ApprovalSent&, const ApprovalSent&) = default;
    };
    struct Rejecting {
        std::string device_name;
        std::string message;
        friend bool operator==(const Rejecting&, const Rejecting&) = default;
    };
    struct Rekeying {
        std::string device_name;
        std::string message;
        std::string detail;
        friend bool operator==(const Rekeying&, const Rekeying&) = default;
    };
    struct Completed {
        std::string title;
        std::string message;
        components::command::Command action;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    Variant<Review, Approving, ApprovalSent, Rejecting, Rekeying, Completed> value;
    friend bool operator==(const AdmitStageViewModel&, const AdmitStageViewModel&) = default;
};

struct AdmitClientsWorkflowViewModel {
    std::string heading;
    AdmitStageViewModel stage;
    friend bool operator==(const AdmitClientsWorkflowViewModel&,
                           const AdmitClientsWorkflowViewModel&) = default;
};

AdmitClientsWorkflowViewModel admit_clients_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::admit::AdmitClientsWorkflow&
        workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workflow::admit

ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitStageViewModel,
    "AdmitStageViewModel", 6, review, approving, approvalSent, rejecting, rekeying, completed);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitStageViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientsWorkflowViewModel);
