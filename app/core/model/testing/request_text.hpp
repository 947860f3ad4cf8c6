// For state tests: each request a probe holds as one short text ("render", "now",
// "timer 900000000000", "secret delete <key>", "write <path>", "POST v2/auth/verify", ...), so a
// test states the exact requests of a step, in order, as one list. The texts are made in one
// source file, so a test does not compile every capability's request types.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::testing {

// The text of one request; "other" for a kind without a text.
std::string request_text(const runtime::EffectPayload& request);

template <class E>
std::string request_text(const runtime::testing::Probe<E>& probe, std::size_t index) {
    return request_text(probe.request_payload(index));
}

// The texts of requests `from` onwards.
template <class E>
std::vector<std::string> request_texts(const runtime::testing::Probe<E>& probe,
                                       std::size_t from = 0) {
    std::vector<std::string> texts;
    for (auto index = from; index < probe.request_count(); ++index) {
        texts.push_back(request_text(probe.request_payload(index)));
    }
    return texts;
}

}  // namespace orvella::model::testing
