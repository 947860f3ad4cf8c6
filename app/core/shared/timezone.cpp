#include "app/core/shared/timezone.hpp"

#include <string>

#include "lib/log/log.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::shared::timezone {

using effects::time::timezone::TimezoneResponse;

TimezoneResponse resolve() {
    auto zone = temporal::timezone::Timezone::system();
    if (!zone) {
        const std::string text = temporal::error::to_string(zone.error());
        ORVELLA_LOG_ERROR("shared::timezone", "system timezone discovery failed",
                          {{"error", text}});
        return TimezoneResponse{TimezoneResponse::Failed{text}};
    }
    return TimezoneResponse{
        TimezoneResponse::Resolved{effects::time::timezone::from_temporal(*zone)}};
}

}  // namespace orvella::shared::timezone
