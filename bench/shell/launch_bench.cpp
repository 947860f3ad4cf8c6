// Launch of the real application as a process (offscreen, with a fresh data folder), timed from
// the spawn to the process's end, so each figure includes the exit as well (an upper bound):
// - to the first window: shown, start event sent (--exit-after-launch, the next turn);
// - to the first drawn screen: the sign-in window has painted its e-mail entry, after the core
//   started up and settled on signing in (--exit-after-first-screen);
// - the reference: a Qt program of one text field started the same way, to its painted field.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void launch(benchmark::State& state, std::string program, const char* exit_flag) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("orvella-launch-bench-" + std::to_string(::getpid()));
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_DATA_HOME=" + data.string());
    environment.push_back("ORVELLA_LOG=error");
    std::vector<char*> envp;
    for (auto& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string flag = exit_flag;
    char* argv[] = {program.data(), flag.data(), nullptr};

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("could not start the application");
            break;
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the application did not exit cleanly");
            break;
        }
        state.SetIterationTime(elapsed.count());
    }
    std::filesystem::remove_all(data);
}

void launch_to_first_window(benchmark::State& state) {
    launch(state, ORVELLA_APPLICATION_PATH, "--exit-after-launch");
}

void launch_to_first_drawn_screen(benchmark::State& state) {
    launch(state, ORVELLA_APPLICATION_PATH, "--exit-after-first-screen");
}

void one_field_window_to_drawn_field(benchmark::State& state) {
    launch(state, ORVELLA_ONE_FIELD_WINDOW_PATH, "--exit-after-first-screen");
}

}  // namespace

BENCHMARK(launch_to_first_window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(launch_to_first_drawn_screen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(one_field_window_to_drawn_field)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
