/*
 * Runs a program as a child process and collects its exit code with everything it prints. run_tool
 * connects it to a pipe and run_tool_on_terminal to a pseudo-terminal; both let drain read the
 * output first and only then reap the child with wait_for, since a child blocked on a full buffer
 * could never exit. The remaining helpers look for the installed tools and move whole files in and
 * out of memory.
 */
#include "app/core/encryption/testing/age_tool.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvella::encryption::interop {

namespace {

// The limit applies to each wait for output, not to the whole run, so a tool that keeps printing
// may take longer.
constexpr int reply_timeout_ms = 60'000;

[[noreturn]] void exec_tool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied from
    // the parent, and 127 is the shell's code for a command not found.
    _exit(127);
}

int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal maps to 128 plus its number, as in shells, so a child killed by drain
    // gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads until the other end closes, calling on_output after each chunk; a child that stays
// silent too long is ended.
template <class OnOutput>
std::string drain(int fd, pid_t child, OnOutput on_output) {
    std::string output;
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, reply_timeout_ms) <= 0) {
            kill(child, SIGKILL);
            break;
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A pseudo-terminal reports EIO once the child has gone.
        if (count <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(count));
        on_output(output);
    }
    return output;
}

std::size_t count_prompts(const std::string& output) {
    std::size_t count = 0;
    // Leaving out the first letter matches both Passphrase and passphrase.
    for (std::size_t at = output.find("assphrase"); at != std::string::npos;
         at = output.find("assphrase", at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

bool age_tool_available() {
    return access("/usr/bin/age", X_OK) == 0 && access("/usr/bin/age-keygen", X_OK) == 0;
}

ToolRun run_tool(const std::vector<std::string>& arguments) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(pipe_fds[1], STDOUT_FILENO);
        dup2(pipe_fds[1], STDERR_FILENO);
        close(pipe_fds[0]);
        exec_tool(arguments);
    }
    // While the parent held a write end, read would never report the end of the pipe and drain
    // would run into its timeout.
    close(pipe_fds[1]);
    std::string output = drain(pipe_fds[0], child, [](const std::string&) {});
    close(pipe_fds[0]);
    return {wait_for(child), std::move(output)};
}

ToolRun run_tool_on_terminal(const std::vector<std::string>& arguments,
                             const std::string& passphrase) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (child == 0) {
        exec_tool(arguments);
    }
    std::size_t answered = 0;
    const std::string typed = passphrase + "\n";
    std::string output = drain(terminal, child, [&](const std::string& so_far) {
        // The whole output so far is recounted, so a prompt split between two reads counts once it
        // is complete. With one prompt answered and a second shown, the count is 2 and the
        // passphrase is typed once more.
        while (answered < count_prompts(so_far)) {
            if (write(terminal, typed.data(), typed.size()) < 0) {
                return;
            }
            ++answered;
        }
    });
    close(terminal);
    return {wait_for(child), std::move(output)};
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orvella::encryption::interop
