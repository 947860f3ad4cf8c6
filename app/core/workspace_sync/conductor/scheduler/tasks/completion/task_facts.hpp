// What the scheduler asks of every task besides its work: the asset transfer it names, the ring
// generation it is bound to, how that binding meets the current ring, and its status text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {

// One asset upload or download; one set aside blocks the commits carrying its binding.
struct AssetTransferTarget {
    struct Pull {
        api::id::WorkspaceAssetDocumentId document_asset_id;
        api::id::WorkspaceAssetPublicId asset_id;
        api::ring::RingGeneration ring_generation;
        friend bool operator==(const Pull&, const Pull&) = default;
    };
    struct Push {
        api::id::WorkspaceAssetDocumentId document_asset_id;
        api::id::WorkspaceAssetPublicId asset_id;
        api::ring::RingGeneration ring_generation;
        api::id::RequestId request_id;
        friend bool operator==(const Push&, const Push&) = default;
    };
    Variant<Pull, Push> value;
    friend bool operator==(const AssetTransferTarget&, const AssetTransferTarget&) = default;
};

// "pull asset <document asset id> (<asset id>) in v3", "push asset … request <request id>".
std::string to_string(const AssetTransferTarget& target);

// The ring generation a task's work belongs to; none for work that follows the latest ring.
struct RingBinding {
    std::optional<api::ring::RingGeneration> generation;

    static RingBinding latest() { return {}; }
    static RingBinding bound(api::ring::RingGeneration generation) { return {generation}; }
    friend bool operator==(const RingBinding&, const RingBinding&) = default;
};

// "latest" or "v3".
std::string to_string(const RingBinding& binding);

// How a binding meets the current ring: operating work runs only on it, retiring work may still
// clean up after an older ring, converging work moves the workspace onto a newer one.
enum class RingWorkKind : std::uint8_t { Operate, Retire, Converge };

// "operate", "retire" or "converge".
std::string_view to_string(RingWorkKind kind);

// Where a task stands, as its status text.
class TaskStatusDescription {
  public:
    explicit TaskStatusDescription(std::string text) : text_(std::move(text)) {}

    // From the text form of any value that has one, such as a phase.
    template <class T>
    static TaskStatusDescription from_display(const T& value) {
        using std::to_string;
        return TaskStatusDescription(std::string(to_string(value)));
    }

    const std::string& text() const { return text_; }
    friend bool operator==(const TaskStatusDescription&, const TaskStatusDescription&) = default;

  private:
    std::string text_;
};

inline const std::string& to_string(const TaskStatusDescription& description) {
    return description.text();
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
