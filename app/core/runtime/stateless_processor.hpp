// The processor of a worker that keeps nothing between requests: its processing step and its
// failure response are plain functions, and `LogTarget` names the module for its records.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace orvella::runtime {

template <class RequestType, class ResponseType, ResponseType (*Process)(RequestType),
          ResponseType (*Failure)(const RequestType&, std::string), const char* LogTarget>
struct StatelessProcessor {
    using Request = RequestType;
    using Response = ResponseType;
    static constexpr std::string_view log_target = LogTarget;

    // Works on a copy, leaving the request whole for a failure answer.
    Response process(Request& request) { return Process(request); }
    static Response failure(const Request& request, std::string message) {
        return Failure(request, std::move(message));
    }
};

}  // namespace orvella::runtime
