// Which inputs make a register request, and the refusal of each that does not fit its kind.
#include "app/core/model/initialized/authenticating/registration/prepared_registration.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/model/initialized/authenticating/registration/tests/fixtures.hpp"

namespace orvella::model::initialized::authenticating::registration {
namespace {

using namespace testing;
using api::auth::register_::PostAuthRegisterRequest;

// The order matters: the test compares these values with the index of the request's variant, so
// User, Device and Client must stay 0, 1 and 2.
enum class Kind { User, Device, Client };

// The user is the same on each call but the client id is generated, so a test has to read it from
// the result before giving that away.
PendingRegistration pending(Kind kind) {
    const auto client = api::id::ClientPublicId::generate();
    switch (kind) {
        case Kind::User:
            return {PendingRegistration::NewUser{
                registration_token(), primitives::string::NonEmptyString::from_str("Ada").value(),
                primitives::string::NonEmptyString::from_str("Li").value(), known_user, client}};
        case Kind::Device:
            return {PendingRegistration::NewDevice{registration_token(), known_user, client}};
        case Kind::Client:
            return {PendingRegistration::NewClient{registration_token(), known_user, client}};
    }
    // Reached by none of the three kinds. It gives the function a return value on the path after
    // the switch, which the language does not rule out for an enum.
    return {PendingRegistration::NewClient{registration_token(), known_user, client}};
}

struct Case {
    std::string name;
    Kind kind;
    // Whether a recovery key and a workspace are supplied, not whether the kind calls for them.
    // Keeping them apart from the kind lets a row combine a kind with the wrong inputs.
    bool recovery;
    bool workspace;
    std::string device_name;
    // The refusal, or empty when the request is made.
    std::string refusal;
};

// Each row goes through try_from() once and must give either the exact refusal text or a request
// of the matching kind.
TEST(PreparedRegistration, EachKindTakesOnlyItsOwnInputs) {
    // 98 letters and two accented ones make 100 characters but 102 bytes in UTF-8. As this name is
    // accepted and one more letter is refused, the limit has to be counted in characters, not
    // bytes.
    const std::string hundred = std::string(98, 'a') + "\u00e9\u00e9";
    // Rows with two faults fix the order of the checks: the recovery key is reported before the
    // workspace, both when missing for a user and when unexpected for a device. An empty device
    // name is refused for a user or a device but accepted for a client, and white space alone
    // counts as empty.
    const std::vector<Case> cases{
        {"NewUser", Kind::User, true, true, " Work laptop ", ""},
        {"NewUserMissingBoth", Kind::User, false, false, "Desk",
         "missing recovery key for new user registration"},
        {"NewUserMissingWorkspace", Kind::User, true, false, "Desk",
         "missing initial workspace for new user registration"},
        {"NewUserNamelessDevice", Kind::User, true, true, " ",
         "invalid device name: device name cannot be empty"},
        {"NewDevice100Characters", Kind::Device, false, false, hundred, ""},
        {"NewDevice101Characters", Kind::Device, false, false, hundred + "a",
         "invalid device name: device name cannot exceed 100 characters"},
        {"NewDeviceWhiteSpaceName", Kind::Device, false, false, " \t\n",
         "invalid device name: device name cannot be empty"},
        {"NewDeviceWithRecoveryAndWorkspace", Kind::Device, true, true, "Desk",
         "unexpected recovery key for new device registration"},
        {"NewDeviceWithWorkspace", Kind::Device, false, true, "Desk",
         "unexpected initial workspace for new device registration"},
        {"NewClientNamelessDevice", Kind::Client, false, false, "", ""},
        {"NewClientWithRecovery", Kind::Client, true, false, "",
         "unexpected recovery key for new client registration"},
        {"NewClientWithWorkspace", Kind::Client, false, true, "",
         "unexpected initial workspace for new client registration"},
    };
    for (const auto& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        const auto system = device_system(test_case.device_name);
        auto recovery = test_case.recovery ? std::optional(recovery_material()) : std::nullopt;
        // Kept as plain text so that the key coming out of the preparation can be compared with
        // the one that went in.
        const auto key_text = recovery ? recovery->recovery_key.text() : "";
        auto registration = pending(test_case.kind);
        // Must be read before the registration is moved away below; the id is random and could not
        // be made again.
        const auto client = registration.client_id();
        auto prepared = PreparedRegistration::try_from(
            {recovery,
             test_case.workspace ? std::optional(effects::identity::testing::encrypted_to_a_key())
                                 : std::nullopt,
             std::move(registration), system.device_context,
             encryption::passphrase::Identity::generate().to_recipient()});
        // A refused row ends here, as there is no prepared registration to look into. A failing
        // ASSERT leaves the whole test, not just the row, so later rows would not run; the trace
        // names the row at fault.
        if (!test_case.refusal.empty()) {
            ASSERT_FALSE(prepared.has_value());
            EXPECT_EQ(prepared.error(), test_case.refusal);
            continue;
        }
        // Guards the dereferences that follow, and prints the refusal if there is one after all.
        ASSERT_TRUE(prepared.has_value()) << prepared.error();
        EXPECT_EQ(prepared->token, registration_token());
        EXPECT_EQ(prepared->user_id, known_user);
        EXPECT_EQ(prepared->client_id, client);
        EXPECT_EQ(prepared->recovery_key.has_value(), test_case.kind == Kind::User);
        // A new user's request must be alternative 0, a new device's 1 and a new client's 2.
        EXPECT_EQ(prepared->request.value.index(), static_cast<std::size_t>(test_case.kind));
        if (test_case.kind == Kind::User) {
            EXPECT_EQ(prepared->recovery_key->as_text(), key_text);
            const auto& account =
                orvella::get<PostAuthRegisterRequest::Account>(prepared->request.value);
            // The row supplied the name with a space at each end, so this also shows that the name
            // is trimmed.
            EXPECT_EQ(account.device.name.as_str(), "Work laptop");
            EXPECT_EQ(account.profile.first_name.as_str(), "Ada");
        }
    }
}

TEST(PreparedRegistration, RefusesAnUnreadableRecoveryRecipient) {
    auto recovery = recovery_material();
    // The recovery key itself stays valid and every other input is one a new user needs, so the
    // recipient is the only thing left to refuse.
    recovery.recovery_recipient = encryption::recipient::RecipientPayload("age1nope");
    const auto system = device_system();
    auto prepared = PreparedRegistration::try_from(
        {recovery, effects::identity::testing::encrypted_to_a_key(), pending(Kind::User),
         system.device_context, encryption::passphrase::Identity::generate().to_recipient()});
    ASSERT_FALSE(prepared.has_value());
    // The second half is taken from the parser's own error, so the test fixes the prefix and the
    // passing on of the cause, not the parser's wording.
    EXPECT_EQ(prepared.error(),
              "invalid recovery public key: " +
                  encryption::recipient::Recipient::parse("age1nope").error().to_string());
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::registration
