// Reading any recurrence text never crashes; a text that reads prints back to one that reads
// to the same schedule, and one search step from the reference date stays in the calendar.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lib/temporal/fuzz/fuzz_input.hpp"
#include "lib/temporal/recurrence/schedule.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvella::temporal::recurrence::RecurrenceSchedule;
    const auto input = orvella::temporal::fuzz::split_input(data, size);
    const auto schedule = RecurrenceSchedule::parse(input.text, input.date);
    if (!schedule) {
        return 0;
    }
    const auto printed = schedule->into_string(input.date);
    const auto reread = RecurrenceSchedule::parse(printed, input.date);
    if (!reread || *reread != *schedule) {
        std::fprintf(stderr, "printed text does not read back: %s\n", printed.c_str());
        std::abort();
    }
    if (schedule->next_occurrence_after(input.date) < input.date) {
        std::fprintf(stderr, "search went backwards from %s\n",
                     input.date.into_iso_string().c_str());
        std::abort();
    }
    return 0;
}
