/*
 * Turns the events of two reading stages into text by variant index, giving the name of the
 * alternative and a fixed marker in place of its content.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/events.hpp"

#include <array>
#include <string_view>

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files {

namespace reading_workspace_files {

// The names are matched by position, so they must follow the order of the variant's alternatives.
// Index 0 gives "Ring([REDACTED])".
std::string to_string(const ReadingWorkspaceFilesStateEvent& event) {
    static constexpr std::array<std::string_view, 4> names{"Ring", "Pending", "Inflight", "Rekey"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

}  // namespace reading_workspace_files

namespace discovering_assets {

std::string to_string(const DiscoveringAssetsStateEvent& event) {
    static constexpr std::array<std::string_view, 6> names{"DirectoryListed", "EntryListed",
                                                           "AcceptedRead",    "ReferenceRead",
                                                           "InflightRead",    "PendingRead"};
    // An index past the six names makes at throw std::out_of_range, so a new alternative needs its
    // name added at the same position.
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

}  // namespace discovering_assets

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files
   // reading_stored_workspace_files
