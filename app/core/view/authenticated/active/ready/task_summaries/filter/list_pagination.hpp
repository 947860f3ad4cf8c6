// Where a page of a list lies: how many items match, how many were skipped and how many at most
// are shown.
#pragma once

#include <cstdint>
#include <optional>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::filter {

struct ListPaginationViewModel {
    // Items matching before paging.
    std::uint64_t total_matches = 0;
    std::uint64_t offset = 0;
    // Absent when every match from the offset on is shown.
    std::optional<std::uint64_t> limit;
    friend bool operator==(const ListPaginationViewModel&,
                           const ListPaginationViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::filter

ORVELLA_WIRE_DEBUG_SAFE(
    orvella::view::authenticated::active::ready::task_summaries::filter::ListPaginationViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::filter::ListPaginationViewModel);
