/*
 * Runs a function in a forked child whose standard error is a pipe, reads it to the end, then
 * collects how the child ended.
 */
#include "lib/log/testing/child_process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orvella::log::testing {

ChildOutcome run_in_child(const std::function<void()>& body) {
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) {
        throw std::runtime_error("could not create a pipe");
    }
    // Text still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("could not fork");
    }
    if (child == 0) {
        close(pipe_ends[0]);
        dup2(pipe_ends[1], STDERR_FILENO);
        close(pipe_ends[1]);
        body();
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors inherited from the parent.
        _exit(0);
    }
    // While the parent held a write end, read would never report the end.
    close(pipe_ends[1]);
    ChildOutcome outcome;
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    // Reading comes before waitpid because a child that fills the pipe blocks until someone reads.
    while ((count = read(pipe_ends[0], buffer.data(), buffer.size())) > 0) {
        outcome.standard_error.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        outcome.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

}  // namespace orvella::log::testing
