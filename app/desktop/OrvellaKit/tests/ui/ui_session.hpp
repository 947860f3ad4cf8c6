// What every window scenario starts from: the real application on a data folder of its own,
// pointed at the test's local server, and the steps a person takes to sign up, sign in and wait
// for the open workspace. A device of a scenario is one application in this process (the
// driver's `Within` names the device a step is taken on when there are several), or one in a
// process of its own (peer_process.hpp).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "tests/support/local_server.hpp"

namespace orvella::kit::ui_testing {

inline const QString email_input = QStringLiteral("auth.email.input");
inline const QString code_input = QStringLiteral("auth.verify.code.input");

// The windows of one device, for `Within`.
std::vector<QWidget*> windows_of(app::Application& application);

class AppSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application on its own data folder, against the test's server. A local
    // development build is a device per data folder, so another folder is another device.
    std::unique_ptr<app::Application> launch(const std::string& data_folder);

    // Asks for a code for the address with the given button; the code screen follows.
    void ask_for_code(const QString& button, std::string_view purpose);
    // Asks for a code for the address with the given button, and types the one the server sent.
    void verify_email(const QString& button, std::string_view purpose);
    // Signs up a new address from the sign-in window: the code, the name (Ada Lovelace unless
    // given), then the recovery key shown once, which it returns.
    QString sign_up(const QString& first_name = QStringLiteral("Ada"),
                    const QString& last_name = QStringLiteral("Lovelace"));

    // The main window alone is on screen, showing the signed-in session.
    static void expect_signed_in(app::Application& application, const std::string& screen);
    // The main window shows the open workspace: its onboarding step or its active frame.
    static void expect_ready(app::Application& application, const std::string& screen);

    static inline const std::string email = "ada@example.com";
    testing::support::LocalServer server_;
    // The server a device launches against when not this test's own: that of the process that
    // started this one.
    std::optional<std::string> server_url_;
    std::filesystem::path root_;
};

}  // namespace orvella::kit::ui_testing
