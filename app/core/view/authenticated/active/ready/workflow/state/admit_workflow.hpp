// The ready workspace's admit-devices workflow, as far as its view reads it: the pending device
// requests, the current one, the last failure and the stage. The workflow's steps arrive with
// the account workflows themselves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/id.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::admit {

// A device that asked to join the account.
struct PendingClient {
    std::string device_name;
    api::id::ClientPublicId id;
    api::client::details::ShellType shell_type = api::client::details::ShellType::Terminal;
};

struct AdmitFailureReason {
    struct None {};
    struct AdmitRequestFailed {
        std::string message;
    };
    struct RejectRequestFailed {
        std::string message;
    };
    Variant<None, AdmitRequestFailed, RejectRequestFailed> value;
};

// The server's answer to an approval.
struct FulfillResponse {
    struct Waiting {};
    struct Succeeded {};
    struct Failed {
        std::string reason;
    };
    Variant<Waiting, Succeeded, Failed> value;
};

struct FulfillAdmitStage {
    api::id::ClientPublicId client_id;
    FulfillResponse response;
};

struct RejectAdmitStage {
    api::id::ClientPublicId client_id;
};

struct AdmitStage {
    struct Review {};
    struct Approving {
        FulfillAdmitStage stage;
    };
    struct Rejecting {
        RejectAdmitStage stage;
    };
    struct Rekeying {};
    struct Completed {};
    Variant<Review, Approving, Rejecting, Rekeying, Completed> value;
};

// Always has a current request while open, and an approving or rejecting stage always names a
// pending request: it closes when no request is left.
struct AdmitClientsWorkflow {
    std::vector<PendingClient> pending;
    // The request the workflow is on, once recorded.
    std::optional<PendingClient> current;
    AdmitFailureReason last_failure;
    AdmitStage stage;

    // The recorded current request, else the first pending one.
    const PendingClient& current_client() const;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::admit
