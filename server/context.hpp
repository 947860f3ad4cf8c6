// What every route works with: the store (used under the server's one lock), the policy, the
// clock, the sink of e-mail codes and their limits, and the hub of event streams.
#pragma once

#include <cstdint>
#include <mutex>

#include "server/clock.hpp"
#include "server/policy.hpp"
#include "server/store/database.hpp"

namespace orvella::devserver {

class CodeSink;
struct CodeLimits;
class EventHub;

struct Context {
    store::Database& db;
    const Policy& policy;
    const Clock& clock;
    CodeSink& codes;
    CodeLimits& code_limits;
    EventHub& hub;
    // The server's one lock, for a reply that reads its rows one at a time after its handler.
    std::mutex& lock;

    std::int64_t now() const { return unix_seconds(clock()); }
};

}  // namespace orvella::devserver
