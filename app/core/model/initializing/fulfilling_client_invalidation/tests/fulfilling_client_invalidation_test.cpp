/*
 * Tests the clean-up as a state machine: hand-made answers go into `update`, and the commands that
 * come back are read as request texts and compared. Most tests go through `drive`, which starts a
 * fresh clean-up, feeds it the answers one by one and stops when it ends. They pin the requests
 * sent at the start, the marker delete coming after all removals in every order of answers, the
 * outcome of failed removals, and the handling of a marker answer that comes too early.
 */
#include "app/core/model/initializing/fulfilling_client_invalidation/fulfilling_client_invalidation.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initializing::fulfilling_client_invalidation {
namespace {

using effects::document::DocumentRuntimeError;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::storage::response::StorageDeleteResponse;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_account_directory;
using model::testing::sample_key_prefix;
using runtime::testing::Probe;
using ::testing::ElementsAre;
using Event = FulfillingClientInvalidationEvent;
using Transition = FulfillingClientInvalidationTransition;

// The date is the part that matters: finding it again in Done shows that the context given to
// `start` came through the clean-up.
initialized::system::SystemContext sample_system() {
    return initialized::system::SystemContext{
        {},
        {},
        {},
        {},
        {initialized::system::SelectedTimezone::Overridden{temporal::timezone::Timezone::utc()}},
        temporal::date::Date::from_str_unchecked("2026-03-10")};
}

// An empty key will do, because `update` picks the slot by the event's type and not by the key in
// the answer.
SecretDeleteResponse secret_deleted() {
    return {SecretDeleteResponse::Deleted{DeviceSecretKey{}}};
}

// The five removals, answered with success, in the order of the requests.
std::array<Event, 5> successes() {
    // Tests address these by position: 0 is the runtime reset, 3 the passphrase and 4 the account
    // directory.
    return {Event{Event::RuntimeReset{}}, Event{Event::ClientTokenDeleted{secret_deleted()}},
            Event{Event::ClientAccessStateDeleted{secret_deleted()}},
            Event{Event::PassphraseDeleted{secret_deleted()}},
            Event{Event::AccountDirectoryRemoved{{StorageDeleteResponse::Deleted{}}}}};
}

// Kept apart from the five because it is a valid answer only after all of them have succeeded.
const Event marker_removed{Event::MarkerRemoved{{StorageDeleteResponse::Deleted{}}}};

// After a run just one of `state` and `ended` is set: the state if the clean-up still waits, the
// transition if it completed.
struct Driven {
    std::optional<FulfillingClientInvalidation> state;
    std::optional<Transition> ended;
    // The requests of every update, in order.
    std::vector<std::string> requests;
};

// The command returned by `start` is not recorded, so `requests` begins with what the first
// `update` asked for.
Driven drive(std::vector<Event> answers) {
    auto started =
        FulfillingClientInvalidation::start(sample_system(), model::testing::sample_scope());
    Driven driven{std::move(started.state), std::nullopt, {}};
    for (auto& answer : answers) {
        auto outcome =
            FulfillingClientInvalidation::update(std::move(*driven.state), std::move(answer));
        // `update` has taken the value, and what remains is a moved-from state. It is cleared here
        // and set again only if the outcome continues.
        driven.state.reset();
        // Both handlers return the same optional type, as `fold` yields one value for either arm:
        // the kept state, or nothing once the transition has been stored in `driven`.
        auto [state, command] = std::move(outcome).fold(
            [](FulfillingClientInvalidation kept) -> std::optional<FulfillingClientInvalidation> {
                return kept;
            },
            [&driven](Transition transition) -> std::optional<FulfillingClientInvalidation> {
                driven.ended = std::move(transition);
                return std::nullopt;
            });
        // Read for either arm, so the render that accompanies a final transition is counted among
        // the requests too.
        Probe<Event> probe(std::move(command));
        for (auto& text : request_texts(probe)) {
            driven.requests.push_back(std::move(text));
        }
        driven.state = std::move(state);
        // With the clean-up over there is no state to feed, so any answers left are not delivered.
        if (driven.ended) {
            break;
        }
    }
    return driven;
}

TEST(FulfillingClientInvalidation, StartsEveryRemovalAtOnce) {
    auto started =
        FulfillingClientInvalidation::start(sample_system(), model::testing::sample_scope());
    Probe<Event> probe(std::move(started.command));
    // ElementsAre also shows what is absent: no request at this point touches
    // current-session.toml.
    EXPECT_THAT(request_texts(probe),
                ElementsAre("document reset", "secret delete " + sample_key_prefix + ".clientToken",
                            "secret delete " + sample_key_prefix + ".clientAccessState",
                            "secret delete " + sample_key_prefix + ".encryptionPassphrase",
                            "remove " + sample_account_directory, "render"));
}

// Whatever the order of the answers, the marker delete follows the last removal, exactly once.
TEST(FulfillingClientInvalidation, DeletesTheMarkerOnlyAfterEveryRemoval) {
    // next_permutation visits every order only when it begins with the sorted one; from 0 to 4
    // that makes 5! = 120 rounds before it returns false.
    std::array<std::size_t, 5> order{0, 1, 2, 3, 4};
    do {
        auto all = successes();
        std::vector<Event> answers;
        for (auto index : order) {
            answers.push_back(all[index]);
        }
        answers.push_back(marker_removed);
        auto driven = drive(std::move(answers));
        // The first four answers request nothing, the fifth requests the delete, and the marker's
        // own answer brings the render of the final transition.
        ASSERT_THAT(driven.requests, ElementsAre("delete current-session.toml", "render"));
        ASSERT_TRUE(driven.ended.has_value());
        EXPECT_EQ(orvella::get<Transition::Done>(driven.ended->value).system.today,
                  temporal::date::Date::from_str_unchecked("2026-03-10"));
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(FulfillingClientInvalidation, AnyFailureKeepsTheMarker) {
    struct Case {
        std::string name;
        std::size_t failing;
        Event failure;
        std::string logged;
    };
    // The three cases cover the three ways a slot is filled: from the reset's optional error, from
    // a secret deletion and from a storage deletion.
    const Case cases[] = {
        {"runtime reset", 0,
         Event{Event::RuntimeReset{DocumentRuntimeError{DocumentRuntimeError::Runtime{"busy"}}}},
         DocumentRuntimeError{DocumentRuntimeError::Runtime{"busy"}}.to_string()},
        {"passphrase", 3,
         Event{Event::PassphraseDeleted{{SecretDeleteResponse::DeleteError{"keychain locked"}}}},
         "keychain locked"},
        {"account directory", 4,
         Event{Event::AccountDirectoryRemoved{{StorageDeleteResponse::DeleteError{"busy disk"}}}},
         "busy disk"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Made anew for each case, so the single error record expected below belongs to this run
        // alone.
        RecordCapture capture;
        auto answers = successes();
        answers[item.failing] = item.failure;
        // The failure arrives last, after the other four succeeded.
        std::vector<Event> ordered;
        for (std::size_t index = 0; index < answers.size(); ++index) {
            if (index != item.failing) {
                ordered.push_back(answers[index]);
            }
        }
        ordered.push_back(answers[item.failing]);
        auto driven = drive(std::move(ordered));
        // The lone render belongs to the failing transition; a marker delete would show up in
        // front of it.
        EXPECT_THAT(driven.requests, ElementsAre("render"));
        ASSERT_TRUE(driven.ended.has_value());
        EXPECT_EQ(orvella::get<Transition::Failed>(driven.ended->value).message,
                  "Orvella could not finish removing invalidated client data");
        const auto errors = capture.records(Level::error);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_EQ(errors[0].message, "permanent local account cleanup failed; marker retained");
        // The cause is found in the log record's first field only, since the transition's message
        // is the same for every case.
        EXPECT_EQ(errors[0].fields.at(0).value, item.logged);
    }
}

TEST(FulfillingClientInvalidation, AFailedMarkerDeleteFailsTheCleanUp) {
    auto answers = successes();
    std::vector<Event> ordered(answers.begin(), answers.end());
    ordered.push_back(
        Event{Event::MarkerRemoved{{StorageDeleteResponse::DeleteError{"read-only"}}}});
    // The five successes open the marker's slot, so the sixth answer is accepted and its failure
    // is the one that first_failure finds.
    auto driven = drive(std::move(ordered));
    ASSERT_TRUE(driven.ended.has_value());
    EXPECT_TRUE(orvella::holds_alternative<Transition::Failed>(driven.ended->value));
}

TEST(FulfillingClientInvalidation, AMarkerAnswerBeforeTheDeleteIsIgnored) {
    RecordCapture capture;
    auto driven = drive({marker_removed});
    EXPECT_FALSE(driven.ended.has_value());
    EXPECT_TRUE(driven.requests.empty());
    const auto warnings = capture.records(Level::warn);
    ASSERT_EQ(warnings.size(), 1U);
    // `update` passes only the text before the comma; the routing helper adds ", ignoring event".
    EXPECT_EQ(warnings[0].message,
              "invalidation-marker response before account cleanup completed, ignoring event");
    // The clean-up still completes once the removals are in.
    auto answers = successes();
    std::vector<Event> rest(answers.begin(), answers.end());
    rest.push_back(marker_removed);
    // Goes on with the very state that received the stray answer. `drive` would not do here, as it
    // begins with a new clean-up each time.
    auto state = std::move(*driven.state);
    for (auto& answer : rest) {
        auto outcome = FulfillingClientInvalidation::update(std::move(state), std::move(answer));
        if (!outcome.is_continuing()) {
            // In the outcome's variant, index 1 is the completing arm and index 0 the continuing
            // one.
            EXPECT_TRUE(orvella::holds_alternative<Transition::Done>(
                orvella::get<1>(outcome.arm).transition.value));
            return;
        }
        state = std::move(orvella::get<0>(outcome.arm).state);
    }
    // Reached only if all six answers leave the clean-up still waiting.
    FAIL() << "the clean-up did not complete";
}

}  // namespace
}  // namespace orvella::model::initializing::fulfilling_client_invalidation
