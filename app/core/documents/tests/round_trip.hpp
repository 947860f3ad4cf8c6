// Table cases that store a value, read it with a layout and write it back over the same
// document: the stored form afterwards, or the failure's message when it does not read.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/tests/stored_tree.hpp"

namespace orvella::documents::testing {

struct RoundTrip {
    const char* name;
    nlohmann::json stored;
    // The stored form after writing back, or, as a JSON string, the message of the failure.
    nlohmann::json written;

    friend void PrintTo(const RoundTrip& param, std::ostream* out) { *out << param.name; }
};

// Stores the case's value at the root key "value", reads it with `hydrate`, writes it back with
// `reconcile`, and checks that writing the same value a second time records nothing.
template <class Hydrate, class Reconcile>
void expect_round_trip(const RoundTrip& round_trip, Hydrate&& hydrate, Reconcile&& reconcile) {
    crdt::Document document = document_with({{"value", round_trip.stored}});
    const auto read = hydrate(document, crdt::root, "value");
    if (round_trip.written.is_string()) {
        ASSERT_FALSE(read.has_value()) << "read a value that should fail";
        EXPECT_EQ(surgeon::to_string(read.error()), round_trip.written.get<std::string>());
        return;
    }
    ASSERT_TRUE(read.has_value()) << surgeon::to_string(read.error());
    const surgeon::Slot slot{document, crdt::root, "value"};
    ASSERT_TRUE(reconcile(*read, slot).has_value());
    EXPECT_TRUE(same_tree(stored(document, crdt::root, "value"), round_trip.written));
    document.commit();
    ASSERT_TRUE(reconcile(*read, slot).has_value());
    EXPECT_EQ(document.commit(), std::nullopt) << "writing an unchanged value recorded changes";
}

}  // namespace orvella::documents::testing
