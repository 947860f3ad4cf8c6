// The recovery key screen: the copy made at once and on request, the answers that keep the key on
// screen, and the one confirmation that ends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/model/initialized/authenticating/registration/recovery_key_screen.hpp"
#include "app/core/model/initializing/tests/machine.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::registration::recovery_key {
namespace {

using effects::clipboard::ClipboardRequest;
using effects::clipboard::ClipboardResponse;
using ::testing::ElementsAre;
using Screen =
    initializing::testing::Machine<RecoveryKeyScreen, RecoveryKeySaved, RecoveryKeyEvent>;

// The screen receives the key as bytes and these tests only compare it as text, so it need not be
// a usable key.
const std::string key_text = "AGE-SECRET-KEY-1EXAMPLE";

// The cast only views the characters as bytes; key_text lives for the whole run, so the view stays
// valid. The machine then feeds events and answers to the update function.
Screen start() {
    return Screen(RecoveryKeyScreen::start(encryption::SecretBytes(std::span(
                      reinterpret_cast<const std::uint8_t*>(key_text.data()), key_text.size()))),
                  &RecoveryKeyScreen::update);
}

const ClipboardResponse copied{ClipboardResponse::Copied{}};
const ClipboardResponse refused{ClipboardResponse::Failed{"clipboard unavailable"}};
const RecoveryKeyEvent copy_again{RecoveryKeyEvent::CopyToClipboard{}};

RecoveryKeyEvent acknowledge(AcknowledgmentChoice choice) {
    return {RecoveryKeyEvent::Acknowledge{choice}};
}

// The request number counts from 0 in the order the screen made them, so 0 is the copy made at the
// start and 1 the first one asked for again.
std::string copied_text(const Screen& screen, std::size_t request) {
    return orvella::get<ClipboardRequest::WriteText>(
               screen.requests.at<ClipboardRequest>(request).value)
        .text;
}

// The last row carries a failure with a reason, yet its text is just "clipboard result": neither
// the outcome nor the reason shows in an event's text.
TEST(RecoveryKeyEventText, EachCaseHasItsDisplayText) {
    const std::vector<std::pair<RecoveryKeyEvent, std::string>> cases = {
        {{RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::NotPayingAttention}},
         "acknowledge: not paying attention"},
        {{RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}, "acknowledge: yes saved"},
        {{RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::ShowAgain}},
         "acknowledge: show again"},
        {{RecoveryKeyEvent::CopyToClipboard{}}, "copy to clipboard"},
        {{RecoveryKeyEvent::ClipboardResult{{ClipboardResponse::Failed{"no clipboard"}}}},
         "clipboard result"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(to_string(event), text);
    }
}

TEST(RecoveryKeyScreen, CopiesTheKeyAtOnceAndAgainAfterAFailure) {
    // Set up before the screen starts, so that records made while starting would be caught as
    // well.
    log::testing::RecordCapture capture("info");
    auto screen = start();
    EXPECT_EQ(screen.state().copy_state(), CopyState::Copying);
    EXPECT_EQ(screen.state().recovery_key(), key_text);
    ASSERT_THAT(screen.requests.described(), ElementsAre("copy to clipboard"));
    EXPECT_EQ(copied_text(screen, 0), key_text);
    EXPECT_EQ(screen.requests.renders(), 1u);

    // A refused copy puts the screen back to Ready instead of ending it, which leaves the user
    // free to ask again.
    screen.answer(0, refused);
    EXPECT_EQ(screen.state().copy_state(), CopyState::Ready);
    screen.send(copy_again);
    EXPECT_EQ(screen.state().copy_state(), CopyState::Copying);
    ASSERT_EQ(screen.requests.size(), 2u);
    EXPECT_EQ(copied_text(screen, 1), key_text);
    screen.answer(1, copied);
    EXPECT_EQ(screen.state().copy_state(), CopyState::Copied);
    // A failed copy is not worth a record.
    EXPECT_TRUE(capture.messages(log::Level::warn).empty());
    EXPECT_TRUE(capture.messages(log::Level::error).empty());
}

TEST(RecoveryKeyScreen, OnlyYesSavedEndsIt) {
    log::testing::RecordCapture capture("model=info");
    auto screen = start();
    screen.answer(0, copied);
    for (auto choice :
         {AcknowledgmentChoice::ShowAgain, AcknowledgmentChoice::NotPayingAttention}) {
        // Counted anew for each choice, so the check below demands exactly one more render per
        // answer.
        const auto renders = screen.requests.renders();
        screen.send(acknowledge(choice));
        EXPECT_FALSE(screen.completed());
        EXPECT_EQ(screen.state().copy_state(), CopyState::Copied);
        EXPECT_EQ(screen.requests.renders(), renders + 1);
        // Still only the copy from the start: asking to see the key again renders it but does not
        // copy it again.
        EXPECT_EQ(screen.requests.size(), 1u);
    }
    screen.send(acknowledge(AcknowledgmentChoice::YesSaved));
    EXPECT_TRUE(screen.completed());
    // The match is on the full list, so the copy and the two earlier answers must not have left an
    // info record of their own.
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("recovery key saved, completing registration"));
}

// Replies are not matched to their requests. The second copy is answered first and gives Copied;
// the late refusal of the first then sets the state back to Ready, although the newer copy
// succeeded.
TEST(RecoveryKeyScreen, OverlappingCopiesAreDecidedByTheLastReply) {
    auto screen = start();
    screen.send(copy_again);
    ASSERT_EQ(screen.requests.size(), 2u);
    screen.answer(1, copied);
    EXPECT_EQ(screen.state().copy_state(), CopyState::Copied);
    screen.answer(0, refused);
    EXPECT_EQ(screen.state().copy_state(), CopyState::Ready);
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::registration::recovery_key
