#include "app/core/shared/application_logging/application_logger.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/core/shared/ffi/framing.hpp"

namespace orvella::shared::application_logging {
namespace {

// LOGGER: set once and never destroyed, so a late record from any thread finds it intact.
std::atomic<const ApplicationLogger*> logger{nullptr};

std::vector<std::uint8_t> framed(std::string_view text) {
    auto bytes = ffi::frame_buffer();
    bytes.insert(bytes.end(), text.begin(), text.end());
    ffi::write_frame_length(bytes);
    return bytes;
}

}  // namespace

ApplicationLogger::~ApplicationLogger() {
    table_->free(object_);
}

void ApplicationLogger::log(std::string_view first, std::string_view second,
                            std::string_view third) const {
    const auto a = framed(first);
    const auto b = framed(second);
    const auto c = framed(third);
    table_->log(object_, a.data(), a.size(), b.data(), b.size(), c.data(), c.size());
}

bool install(void* object, const ApplicationLoggerCallbacks* table) {
    auto candidate = std::make_unique<ApplicationLogger>(object, table);
    const ApplicationLogger* expected = nullptr;
    if (logger.compare_exchange_strong(expected, candidate.get())) {
        candidate.release();  // lives for the rest of the process
        return true;
    }
    return false;  // the candidate's destructor hands the object back to the shell
}

const ApplicationLogger* installed() {
    return logger.load(std::memory_order_acquire);
}

}  // namespace orvella::shared::application_logging
