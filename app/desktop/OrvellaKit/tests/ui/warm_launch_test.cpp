// A warm start of an onboarded account (its session stored, its passphrase in the Secret Service),
// in the real application against the local server. The start derives the identity's key with
// scrypt at its full cost, for the better part of a second: meanwhile the main window shows it is
// busy. Run through tests/support/private_desktop_session.sh --display.
//
// WarmLaunchBenchmark is no test (ctest does not run it): it times the application's process,
// started on such an account, from its start to its drawn workspace (`--exit-after-first-screen`,
// offscreen) beside the key derivation alone, in the same run; bench/README.md has the command.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/age/scrypt_kdf.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

extern char** environ;

namespace orvella::kit::ui_testing {
namespace {

using Clock = std::chrono::steady_clock;
namespace age = encryption::age;

class WarmLaunch : public AppSession {
  protected:
    // Signs up and onboards on the device's data folder, then closes the application.
    void onboard_device() {
        auto application = launch(device);
        sign_up();
        ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
        expect_ready(*application, "onboarded");
    }

    static inline const std::string device = "device";
};

TEST_F(WarmLaunch, ShowsItIsBusyWhileThePassphraseKeyIsDerived) {
    ASSERT_NO_FATAL_FAILURE(onboard_device());
    auto application = launch(device);
    // The wait shows after a short grace, well within the derivation, which every warm start
    // runs before its workspace opens.
    EXPECT_TRUE(shows_busy(std::chrono::seconds(20))) << "the start shows it is busy";
    EXPECT_EQ(visible_widget("workspace.active.root"), nullptr);
    screenshot("deriving-the-key");
    expect_ready(*application, "started-again");
}

// The median of a few figures, in milliseconds.
double median_ms(std::vector<Clock::duration> times) {
    std::sort(times.begin(), times.end());
    return std::chrono::duration<double, std::milli>(times[times.size() / 2]).count();
}

class WarmLaunchBenchmark : public WarmLaunch {
  protected:
    // The application started as its own process on the device's data folder.
    Clock::duration time_launch() {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("XDG_DATA_HOME=" + (root_ / device).string());
        environment.push_back("ORVELLA_API_BASE_URL=" + server_.base_url());
        environment.push_back("ORVELLA_LOG=error");
        std::vector<char*> envp;
        for (auto& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = ORVELLA_APPLICATION_PATH;
        std::string flag = "--exit-after-first-screen";
        char* argv[] = {program.data(), flag.data(), nullptr};
        const auto started = Clock::now();
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto elapsed = Clock::now() - started;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the workspace was drawn";
        return elapsed;
    }

    static Clock::duration time_derivation() {
        const auto started = Clock::now();
        const auto key =
            age::scrypt(age::text_bytes("correct horse battery staple"),
                        age::text_bytes("age-encryption.org/v1/scryptABCDEFGHIJKLMNOP"),
                        {age::scrypt_default_work_factor, 8, 1}, 32);
        EXPECT_TRUE(key);
        return Clock::now() - started;
    }
};

TEST_F(WarmLaunchBenchmark, FromTheStartToTheDrawnWorkspace) {
    ASSERT_NO_FATAL_FAILURE(onboard_device());
    constexpr int runs = 7;
    std::vector<Clock::duration> launches;
    std::vector<Clock::duration> derivations;
    // In alternation, so both meet the same load.
    for (int run = 0; run < runs; ++run) {
        launches.push_back(time_launch());
        derivations.push_back(time_derivation());
    }
    const double launch = median_ms(launches);
    const double derivation = median_ms(derivations);
    std::printf(
        "warm launch to the drawn workspace: %.0f ms (median of %d)\n"
        "key derivation alone:               %.0f ms\n"
        "launch beyond the derivation:       %.0f ms\n",
        launch, runs, derivation, launch - derivation);
    RecordProperty("launch_ms", static_cast<int>(launch));
    RecordProperty("derivation_ms", static_cast<int>(derivation));
}

}  // namespace
}  // namespace orvella::kit::ui_testing
