// Registration's waiting stages as the sign-in window shows them, read from a new user's
// registration driven stage by stage, in English and in German.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/stepper.hpp"
#include "app/core/view/authenticating/activity.hpp"

namespace orvella::view {
namespace {

namespace registration = model::initialized::authenticating::registration;
using authenticating::AuthenticatingActivityViewModel;
using authenticating::AuthenticatingStageViewModel;
using authenticating::registration::register_screen_view_model;
using forms::forms::text::content::ContentSource;
using localization::Locale;
using registration::RegistrationEvent;
using registration::enter_name::EnterNameEvent;
using Requirement = api::auth::verify::RegistrationRequirement;
using Driver = model::testing::Stepper<registration::RegisterScreen,
                                       registration::RegistrationTransition, RegistrationEvent>;
using Update = std::function<registration::RegisterScreen::Outcome(registration::RegisterScreen,
                                                                   RegistrationEvent)>;
using SignInStage = AuthenticatingStageViewModel;

// Drives one registration from the entered name to the cloud request and checks the shown stage at
// every wait. The driver holds the current screen and a probe with the requests it made;
// answer_first answers a request there and feeds the resulting events back through update. Between
// answers, expect_waiting renders the screen in each language and compares it with the stage built
// from these texts. The steps depend on one another, since each request appears only once the
// previous one has been answered.
struct WaitingTexts {
    Locale locale;
    const char* securing;
    const char* creating;
    const char* storing;
};

// The first wait and the last writes share the StoringCredentials stage and differ only in their
// text, so the text has to be compared as well as the kind.
SignInStage securing(const WaitingTexts& texts) {
    return {SignInStage::StoringCredentials{texts.securing}};
}
SignInStage creating(const WaitingTexts& texts) {
    return {SignInStage::WaitingForRegisterResponse{texts.creating}};
}
SignInStage storing(const WaitingTexts& texts) {
    return {SignInStage::StoringCredentials{texts.storing}};
}

// What a waiting stage shows: its message alone, with no heading, subtext or command.
void expect_waiting(const registration::RegisterScreen& screen,
                    const std::vector<WaitingTexts>& languages,
                    SignInStage (*stage)(const WaitingTexts&)) {
    // The stage is passed as a function, so one check can build the expected value for each
    // language's texts.
    for (const auto& texts : languages) {
        const auto shown = register_screen_view_model(screen, texts.locale);
        EXPECT_EQ(shown, stage(texts)) << to_string(screen);
        // The same stage is then placed in the whole window, with the service online and no
        // rejection, so that neither of those can account for a heading or subtext.
        const auto window = AuthenticatingActivityViewModel::from_stage(
            shown, {model::initialized::authenticating::ApiHealthProbe::Online{}}, std::nullopt);
        EXPECT_FALSE(window.heading.has_value() || window.subtext.has_value()) << to_string(screen);
    }
}

// The index of the step's first request of type Request; past the end when there is none.
template <class Request>
std::size_t first_request(const Driver& driver) {
    const auto& probe = *driver.probe;
    std::size_t index = 0;
    // The bound is tested first, so the probe is not asked about an index past its last request.
    while (index < probe.request_count() && !probe.template is_request<Request>(index)) {
        ++index;
    }
    return index;
}

// Answers the step's first request of type Request and feeds its events back, as the runtime
// would.
template <class Request, class Response>
void answer_first(Driver& driver, const Update& update, Response response) {
    auto& probe = *driver.probe;
    const auto index = first_request<Request>(driver);
    // A missing request gives an index equal to the count, and this stops the helper before it
    // answers something that is not there.
    ASSERT_LT(index, probe.request_count());
    ASSERT_TRUE(probe.answer(index, std::move(response)));
    // One answer may yield several events. They are applied in order, each to the screen left by
    // the one before.
    for (auto& event : probe.take_events()) {
        driver.apply([&update, &event](registration::RegisterScreen screen) {
            return update(std::move(screen), std::move(event));
        });
    }
}

TEST(RegistrationView, EachWaitingStageInEnglishAndGerman) {
    // The English texts end in three dots and the German ones in a single ellipsis character. The
    // comparison is exact, so the two are not interchangeable.
    const std::vector<WaitingTexts> languages{
        {Locale::English, "Securing your account (this may take up to a minute)...",
         "Creating your account...", "Finishing up..."},
        {Locale::German, "Ihr Konto wird gesichert (dies kann bis zu einer Minute dauern)…",
         "Ihr Konto wird erstellt…", "Wird abgeschlossen…"},
    };
    auto system = model::testing::sample_system();
    system.device_context = {
        "Work laptop",
        {api::client::details::ShellType::Linux, "Debian", "12", std::nullopt, std::nullopt}};
    // Binds the system into every update, so the driver's steps need just the screen and the
    // event. It is held by reference and must outlive the driver's use of it.
    const Update update = [&system](registration::RegisterScreen screen, RegistrationEvent event) {
        return registration::RegisterScreen::update(std::move(screen), std::move(event), system);
    };
    Driver driver(registration::RegisterScreen::start(
        {Requirement::Account{api::token::RegistrationToken::try_from("rt_register").value()}}));
    // The loop copies each event because the elements of a braced list are const and could not be
    // moved from. Both names come before Submit, which starts the first wait.
    for (auto event : {EnterNameEvent{EnterNameEvent::FirstName{{"Ada", ContentSource::User}}},
                       EnterNameEvent{EnterNameEvent::LastName{{"Li", ContentSource::User}}},
                       EnterNameEvent{EnterNameEvent::Submit{}}}) {
        driver.apply([&update, &event](registration::RegisterScreen screen) {
            return update(std::move(screen), {RegistrationEvent::EnterName{std::move(event)}});
        });
    }
    // No request has been answered yet: submitting the name is enough to show the securing text.
    expect_waiting(*driver.state, languages, securing);

    // One key supplies both the recovery payload and its recipient, so the two halves of the
    // recovery material match.
    const auto key = encryption::recovery_key::RecoveryKey::generate();
    answer_first<effects::identity::IdentityRequest>(
        driver, update,
        effects::identity::IdentityResponse{effects::identity::GenerateIdentityResponse{
            effects::identity::GenerateIdentityResponse::Generated{
                effects::identity::testing::encrypted_to_a_key(),
                encryption::recipient::RecipientPayload(
                    encryption::passphrase::Identity::generate().to_recipient().to_string()),
                effects::identity::RecoveryMaterial{
                    encryption::recovery_key::RecoveryKeyPayload(key),
                    encryption::recipient::RecipientPayload(key.to_recipient())}}}});
    expect_waiting(*driver.state, languages, creating);

    // This refers to a request held by the driver's probe. Its id is read while the answer is
    // being built, before the driver takes another step.
    const auto& asked = orvella::get<effects::document::CreateInitialWorkspaceSnapshotRequest>(
        driver.probe
            ->request<effects::document::DocumentRequest>(
                first_request<effects::document::DocumentRequest>(driver))
            .value);
    // The response carries the id of the request it answers, so the id is taken from the request
    // instead of being made up.
    answer_first<effects::document::DocumentRequest>(
        driver, update,
        effects::document::DocumentResponse{
            effects::document::CreateInitialWorkspaceSnapshotResponse{
                asked.document_request_id, {effects::identity::testing::encrypted_to_a_key()}}});
    expect_waiting(*driver.state, languages, storing);

    // The identity, then the signed-out session marker.
    for (int write = 0; write < 2; ++write) {
        answer_first<effects::storage::StorageRequest>(
            driver, update,
            effects::storage::response::StorageResponse{
                effects::storage::response::StorageResponse::Written{}});
    }
    // The text expected next is the same as at the first wait, so the state's name is checked to
    // show that registration has really moved on.
    ASSERT_EQ(to_string(*driver.state), "registering with cloud");
    expect_waiting(*driver.state, languages, securing);
}

}  // namespace
}  // namespace orvella::view
