/*
 * Runs EmailAddress::from_str over two tables, one of texts it must accept with the exact form it
 * must hold, one of texts it must refuse as InvalidEmail. Separate tests cover the empty text,
 * which has its own error case, the redacted debug form and moving the text out.
 */
#include "app/core/primitives/email.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::primitives::email {
namespace {

using error::Error;

struct Accepted {
    std::string input;
    std::string held;

    // GoogleTest finds this by argument-dependent lookup and prints the input in place of the
    // struct's raw bytes.
    friend void PrintTo(const Accepted& accepted, std::ostream* out) { *out << accepted.input; }
};

class EmailAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(EmailAccepted, HoldsTheLowerCasedText) {
    const auto address = EmailAddress::from_str(GetParam().input);
    // ASSERT ends the test on a refusal, before the next line would read an absent value.
    ASSERT_TRUE(address.has_value()) << error::to_string(address.error());
    EXPECT_EQ(address->as_str(), GetParam().held);
}

// The local part of 64 bytes and the label of 63 sit exactly on their limits. The ÉLODIE row needs
// the Unicode mapping, since ASCII lower-casing would leave É as it is.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailAccepted,
    ::testing::Values(
        Accepted{"Jane.Doe@Example.COM", "jane.doe@example.com"},
        Accepted{"jane@[192.168.0.1]", "jane@[192.168.0.1]"},
        Accepted{"Jane Doe <Jane@Example.com>", "jane doe <jane@example.com>"},
        Accepted{"\"Doe, Jane\" <jane@example.com>", "\"doe, jane\" <jane@example.com>"},
        Accepted{"<jane@example.com>", "<jane@example.com>"},
        Accepted{"\"jane doe\"@example.com", "\"jane doe\"@example.com"},
        Accepted{"ÉLODIE@exemple.fr", "élodie@exemple.fr"},
        Accepted{std::string(64, 'a') + "@example.com", std::string(64, 'a') + "@example.com"},
        Accepted{"a@" + std::string(63, 'b') + ".com", "a@" + std::string(63, 'b') + ".com"}));

class EmailRefused : public ::testing::TestWithParam<std::string> {};

TEST_P(EmailRefused, WithInvalidEmail) {
    const auto address = EmailAddress::from_str(GetParam());
    ASSERT_FALSE(address.has_value());
    ASSERT_TRUE(orvella::holds_alternative<Error::InvalidEmail>(address.error().value));
    EXPECT_TRUE(error::to_string(address.error()).starts_with("email is not valid because of: "));
}

INSTANTIATE_TEST_SUITE_P(Addresses, EmailRefused,
                         ::testing::Values(" jane@example.com", "jane@example.com ",
                                           "jane@localhost", "jane.example.com", "@example.com",
                                           "jane@", "jane..doe@example.com", ".jane@example.com",
                                           "jane@-example.com", "jane@example..com",
                                           std::string(65, 'a') + "@example.com",
                                           "a@" + std::string(64, 'b') + ".com", "jane@[]",
                                           "Jane <jane@localhost>", " <a@b.co>", "@@@ <a@b.co>",
                                           "a@b.co <c@d.ef>", "Jane  Doe <jane@example.com>"));

TEST(EmailAddress, EmptyTextIsAnEmptyString) {
    EXPECT_EQ(EmailAddress::from_str("").error(), Error{Error::EmptyString{}});
}

TEST(EmailAddress, DebugNeverShowsTheAddress) {
    EXPECT_EQ(debug_string(*EmailAddress::from_str("jane@example.com")), "[redacted]");
}

TEST(EmailAddress, IntoStringGivesTheHeldText) {
    // into_string is callable only on an rvalue, which value() on the temporary Result supplies.
    EXPECT_EQ(EmailAddress::from_str("A@B.CO").value().into_string(), "a@b.co");
}

}  // namespace
}  // namespace orvella::primitives::email
