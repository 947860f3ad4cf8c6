// Deleting the account: the code exchanged for a token, the exact phrase, and where each server
// failure leaves the user; an account already gone counts as deleted.
#include "app/core/model/initialized/authenticated/active/ready/workflow/delete_account/delete_account_workflow.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/drive.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/fixtures.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using workflow::testing::reply;
using Event = DeleteAccountWorkflowEvent;
using Stage = DeleteAccountStage;
using Failure = DeleteAccountFailure;
using Drive = workflow::testing::Drive<DeleteAccountWorkflow, DeleteAccountTransition, Event>;

// Runs the account-deletion workflow against scripted server replies and checks which requests it
// issues, which stage it lands in and how it completes. Sending an event runs one update and keeps
// the returned command as a new step; answering a request turns the reply into an event and feeds
// that back in. Request texts and bodies are read from the last step alone, so a check has to come
// before the next send or answer. Tests start at the review stage or, through a longer helper,
// with a deletion token already obtained.
const std::string request_code = "POST v2/account/delete/request-verification";
const std::string verify_code = "POST v2/account/delete/verify";
const std::string delete_account = "DELETE v2/account";
const std::string token_reply = R"({"deletionToken":"dt_token"})";
// The reason field sets this reply apart from a bare 401: at the deletion step a 401 with a null
// body leads back with AuthorizationExpired, while this body completes the workflow as Deleted.
const std::string account_gone = R"({"error":"unauthorized","reason":"accountDeleted"})";

// The workflow's update takes the server context as a third argument, while Drive calls an update
// with two, so the lambda supplies a fresh context for each event.
Drive reviewing() {
    return Drive(DeleteAccountWorkflow::start(), DeleteCommand::done(),
                 [](DeleteAccountWorkflow workflow, Event event) {
                     return DeleteAccountWorkflow::update(std::move(workflow), std::move(event),
                                                          workflow::testing::server());
                 });
}

Event typed_code(std::string text) {
    return {
        Event::CodeChanged{{std::move(text), forms::forms::text::content::ContentSource::User}}};
}

Event typed_phrase(std::string text) {
    return {
        Event::PhraseChanged{{std::move(text), forms::forms::text::content::ContentSource::User}}};
}

template <class S>
const S* stage_of(const Drive& drive) {
    // Null means either another stage or a completed workflow, as send() empties the optional on
    // completion. The pointer looks into the held workflow, which the next send or answer
    // replaces, so fetch it again after either.
    return drive.workflow ? orvella::get_if<S>(&drive.workflow->stage.value) : nullptr;
}

// Stops with the token held and no phrase typed yet. No submit event follows the code: typing its
// sixth digit is what sends it for checking.
Drive confirming() {
    auto drive = reviewing();
    drive.send({Event::BeginVerification{}});
    drive.answer(reply(200));
    drive.send(typed_code("123456"));
    drive.answer(reply(200, token_reply));
    return drive;
}

TEST(DeleteAccountPath, CodeTokenPhraseAndDeletion) {
    auto drive = reviewing();
    drive.send({Event::BeginVerification{}});
    EXPECT_THAT(drive.requests(), ElementsAre(request_code, "render"));
    drive.answer(reply(200));
    ASSERT_NE(stage_of<Stage::EnteringCode>(drive), nullptr);
    drive.send(typed_code("12345"));
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
    drive.send(typed_code("123456"));
    EXPECT_THAT(drive.requests(), ElementsAre(verify_code, "render"));
    EXPECT_EQ(drive.body(), R"({"code":"123456"})");
    drive.answer(reply(200, token_reply));
    ASSERT_NE(stage_of<Stage::Confirming>(drive), nullptr);
    drive.send(typed_phrase("DELETE MY ACCOUNT"));
    drive.send({Event::SubmitDeletion{}});
    EXPECT_THAT(drive.requests(), ElementsAre(delete_account, "render"));
    EXPECT_EQ(drive.body(), R"({"deletionToken":"dt_token","confirmation":"DELETE MY ACCOUNT"})");
    drive.answer(reply(200));
    EXPECT_EQ(drive.completion, DeleteAccountTransition::Deleted);
}

// The code stage offers what its wrong-code message advises: a new code, asked for from there.
TEST(DeleteAccountCode, AWrongOrExpiredCodeIsFollowedByANewOneFromTheCodeStage) {
    auto drive = reviewing();
    drive.send({Event::BeginVerification{}});
    drive.answer(reply(200));
    drive.send(typed_code("123456"));
    drive.answer(reply(410));
    ASSERT_NE(stage_of<Stage::EnteringCode>(drive), nullptr);
    // The event that starts the flow from review is accepted here too, while the confirmation
    // stage refuses it, as the end of the cancel test shows.
    drive.send({Event::BeginVerification{}});
    EXPECT_THAT(drive.requests(), ElementsAre(request_code, "render"));
    drive.answer(reply(200));
    const auto* entering = stage_of<Stage::EnteringCode>(drive);
    ASSERT_NE(entering, nullptr);
    EXPECT_FALSE(entering->failure.has_value());
    EXPECT_EQ(entering->code_field.content().value, "");
}

TEST(DeleteAccountPhrase, OnlyTheExactPhraseSubmits) {
    // The variants differ from the phrase by case, by a leading, trailing or doubled space, or by
    // being empty, so the comparison may neither trim nor fold case.
    for (const auto* phrase : {"delete my account", " DELETE MY ACCOUNT", "DELETE MY ACCOUNT ",
                               "DELETE  MY ACCOUNT", ""}) {
        SCOPED_TRACE(phrase);
        auto drive = confirming();
        drive.send(typed_phrase(phrase));
        drive.send({Event::SubmitDeletion{}});
        const auto* confirm = stage_of<Stage::Confirming>(drive);
        ASSERT_NE(confirm, nullptr);
        EXPECT_FALSE(confirm->failure.has_value());
        EXPECT_THAT(drive.requests(), ElementsAre("render"));
    }
}

TEST(DeleteAccountFailures, EachReplyLeavesTheUserWhereTheyCanActAgain) {
    struct Row {
        std::string name;
        std::size_t step;  // 0: code request, 1: code check, 2: deletion
        effects::http::HttpResult reply;
        // Position of the stage's alternative in the variant: 2 is EnteringCode and 4 is
        // Confirming, as the neighbouring tests show for a 410 and a 500. Reordering the
        // alternatives shifts these numbers.
        std::size_t stage;
        std::optional<Failure> failure;
    };
    // The status alone does not decide: 401 means a wrong code at step 1 and keeps the code stage,
    // but at step 2 it means an expired token and sends the user back to stage 0.
    const std::vector<Row> rows{
        {"code rate limited", 0, reply(429), 0, Failure{Failure::RequestRateLimited{}}},
        {"code unavailable", 0, reply(500), 0, Failure{Failure::RequestUnavailable{}}},
        {"wrong code", 1, reply(401), 2, Failure{Failure::InvalidCode{}}},
        {"expired code", 1, reply(410), 2, Failure{Failure::InvalidCode{}}},
        {"code attempts used up", 1, reply(403), 2, Failure{Failure::InvalidCode{}}},
        {"check rate limited", 1, reply(429), 2, Failure{Failure::VerificationRateLimited{}}},
        {"check unavailable", 1, workflow::testing::unreachable(), 2,
         Failure{Failure::VerificationUnavailable{}}},
        {"token expired", 2, reply(401), 0, Failure{Failure::AuthorizationExpired{}}},
        // Only a bare 401 tells that the token no longer serves; the server sends nothing else
        // for one.
        {"deletion forbidden", 2, reply(403), 4, Failure{Failure::SubmissionUnavailable{}}},
        {"deletion unavailable", 2, reply(500), 4, Failure{Failure::SubmissionUnavailable{}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto drive = reviewing();
        drive.send({Event::BeginVerification{}});
        // The blocks add up: step 2 passes through this one and the next, so its pending request
        // is the deletion, while step 0 skips both and leaves the code request pending.
        if (row.step >= 1) {
            drive.answer(reply(200));
            drive.send(typed_code("123456"));
        }
        if (row.step >= 2) {
            drive.answer(reply(200, token_reply));
            drive.send(typed_phrase("DELETE MY ACCOUNT"));
            drive.send({Event::SubmitDeletion{}});
        }
        // Created after the set-up, so it holds just what handling the tested reply logs.
        const log::testing::RecordCapture capture;
        drive.answer(row.reply);
        ASSERT_TRUE(drive.workflow.has_value());
        EXPECT_EQ(drive.workflow->stage.value.index(), row.stage);
        orvella::visit(
            [&](const auto& stage) {
                // A stage without a failure member skips the comparison, so for such a stage the
                // index check above is what catches a wrong landing.
                if constexpr (requires { stage.failure; }) {
                    EXPECT_EQ(stage.failure, row.failure);
                }
            },
            drive.workflow->stage.value);
        EXPECT_THAT(capture.records(), IsEmpty()) << "the workflow logs nothing of its own";
    }
}

TEST(DeleteAccountFailures, AKeptTokenAllowsAnotherSubmitWithoutANewCode) {
    auto drive = confirming();
    drive.send(typed_phrase("DELETE MY ACCOUNT"));
    drive.send({Event::SubmitDeletion{}});
    drive.answer(reply(500));
    const auto* confirm = stage_of<Stage::Confirming>(drive);
    ASSERT_NE(confirm, nullptr);
    // The 500 keeps the token but clears the phrase, so a second deletion needs the phrase typed
    // again in full.
    EXPECT_EQ(confirm->phrase_field.content().value, "");
    drive.send(typed_phrase("DELETE MY ACCOUNT"));
    // Looked up again because confirm points into the workflow that the last send replaced. Typing
    // is enough to clear the failure, before any submit.
    EXPECT_FALSE(stage_of<Stage::Confirming>(drive)->failure.has_value());
    drive.send({Event::SubmitDeletion{}});
    EXPECT_THAT(drive.requests(), ElementsAre(delete_account, "render"));
    EXPECT_EQ(drive.body(), R"({"deletionToken":"dt_token","confirmation":"DELETE MY ACCOUNT"})");
}

TEST(DeleteAccountFailures, AnAccountAlreadyDeletedCountsAsDeleted) {
    for (const std::size_t step : {0U, 1U, 2U}) {
        SCOPED_TRACE(step);
        auto drive = reviewing();
        drive.send({Event::BeginVerification{}});
        if (step >= 1) {
            drive.answer(reply(200));
            drive.send(typed_code("123456"));
        }
        if (step >= 2) {
            drive.answer(reply(200, token_reply));
            drive.send(typed_phrase("DELETE MY ACCOUNT"));
            drive.send({Event::SubmitDeletion{}});
        }
        // The outcome is the same whichever request is pending; with a null body, steps 1 and 2
        // would end in InvalidCode and AuthorizationExpired instead.
        drive.answer(reply(401, account_gone));
        EXPECT_EQ(drive.completion, DeleteAccountTransition::Deleted);
    }
}

TEST(DeleteAccountCancel, RefusedOnlyWhileARequestIsInFlight) {
    auto in_flight = reviewing();
    in_flight.send({Event::BeginVerification{}});
    const log::testing::RecordCapture capture;
    in_flight.send({Event::Cancel{}});
    EXPECT_FALSE(in_flight.completion.has_value());
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("cancel while account-deletion request is in flight, ignoring event"));
    // Even an ignored event gets a step of its own: step 0 is the start, step 1 the code request
    // and step 2 the cancel. The reply must therefore name step 1, as the default would look in
    // step 2.
    in_flight.answer(0, reply(200), 1);
    ASSERT_NE(stage_of<Stage::EnteringCode>(in_flight), nullptr) << "the reply is still handled";
    in_flight.send({Event::Cancel{}});
    EXPECT_EQ(in_flight.completion, DeleteAccountTransition::Cancelled);
    EXPECT_THAT(in_flight.requests(), ElementsAre("render"));

    struct Row {
        Event event;
        std::string warning;
    };
    // Each event belongs to a later stage and is sent to a workflow still in review. It must leave
    // the stage alone and log one warning, whose shared ending is added at the check.
    for (const auto& row : std::vector<Row>{
             {typed_code("1"), "code change outside account-deletion code entry"},
             {typed_phrase("x"), "phrase change outside account-deletion confirmation"},
             {{Event::SubmitDeletion{}}, "delete submit outside account-deletion confirmation"},
             {{Event::VerificationRequested{}}, "verification response outside request stage"},
             {{Event::CodeVerified{Unexpected{
                  effects::http::types::CloudError{effects::http::types::CloudError::Gone{}}}}},
              "code verification response outside verifying stage"},
             {{Event::DeletionCompleted{}}, "deletion response outside submitting stage"},
         }) {
        auto drive = reviewing();
        const log::testing::RecordCapture refusals;
        drive.send(row.event);
        EXPECT_NE(stage_of<Stage::Review>(drive), nullptr);
        EXPECT_THAT(refusals.messages(Level::warn), ElementsAre(row.warning + ", ignoring event"));
    }
    auto confirmed = confirming();
    const log::testing::RecordCapture again;
    confirmed.send({Event::BeginVerification{}});
    EXPECT_THAT(again.messages(Level::warn),
                ElementsAre("continue outside account-deletion review, ignoring event"));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account
