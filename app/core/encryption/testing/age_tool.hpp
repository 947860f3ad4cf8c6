// Drives the age command-line tool, an independent implementation of the format, from tests and
// benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvella::encryption::interop {

bool age_tool_available();

struct ToolRun {
    int exit_code;
    // Standard output and standard error together.
    std::string output;
};

// Runs the program with these arguments, no shell involved, standard input empty.
ToolRun run_tool(const std::vector<std::string>& arguments);

// Runs the program on a pseudo-terminal, since the tool reads passphrases only from a terminal,
// and types the passphrase at every passphrase prompt.
ToolRun run_tool_on_terminal(const std::vector<std::string>& arguments,
                             const std::string& passphrase);

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void write_file(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> read_file(const std::filesystem::path& path);

}  // namespace orvella::encryption::interop
