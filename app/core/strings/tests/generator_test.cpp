/*
 * Runs the catalog generator as a separate process and judges it by its exit status, its messages
 * and the files it writes. Refused tables must give status 1 and name the file, line and reason. A
 * valid library must give status 0 and leave its files in the output folder, and unusable
 * arguments must give status 2. Each test writes to a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.hpp"

namespace orvella::strings::generator {
namespace {

struct GeneratorRun {
    // Stays -1 when no process could be started. Exit codes are never negative, so this cannot be
    // mistaken for a result of the generator.
    int status = -1;
    std::string output;
};

// Runs the generator with its messages captured.
GeneratorRun run_generator(const std::string& arguments) {
    // The redirection is needed because popen with "r" reads standard output only, and messages
    // sent to standard error would be lost to the checks.
    const std::string command = std::string(ORVELLA_CATALOG_GENERATOR) + " " + arguments + " 2>&1";
    GeneratorRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // fgets returns at most 511 characters here, so a longer line arrives in pieces and the
    // appending joins them again.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code; the code may be extracted only after a
    // normal exit, and other endings become -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string refusals_folder() {
    // Without the variable the path is relative, so the tests then have to run from the source
    // root.
    const char* source = std::getenv("ORVELLA_SOURCE_DIR");
    return std::string(source == nullptr ? "." : source) +
           "/app/core/strings/tests/fixtures/refusals";
}

struct RefusalCase {
    const char* name;
    // "generate" or "check".
    const char* mode;
    // Each entry is name=kind, and the name is also the folder of the module's tables: "two=texts"
    // goes with two/en.po.
    std::vector<const char*> modules;
    // The file (relative to the case's folder), its line and a part of the message.
    const char* file;
    int line;
    const char* message;
};

TEST(CatalogGenerator, RefusesWithTheFileAndLine) {
    const std::vector<RefusalCase> cases = {
        {"missing_key", "generate", {"texts=texts"}, "texts/de.po", 2, R"(key "a.first" ()"},
        {"extra_key",
         "generate",
         {"texts=texts"},
         "texts/de.po",
         7,
         R"(key "a.third" is not in the English table)"},
        {"placeholders",
         "generate",
         {"texts=texts"},
         "texts/de.po",
         2,
         "the placeholders {%{nom}} of \"a.first\" differ from the English text's {%{name}}"},
        {"empty_text",
         "generate",
         {"texts=texts"},
         "texts/en.po",
         5,
         R"(empty text for key "a.second")"},
        {"invalid_utf8", "generate", {"texts=texts"}, "texts/en.po", 5, "invalid UTF-8"},
        {"key_in_two_modules",
         "check",
         {"one=texts", "two=texts"},
         "two/en.po",
         4,
         R"(key "a.shared" is also in module refusal/one)"},
        {"plural_category",
         "generate",
         {"plural=plural"},
         "plural/ja.po",
         4,
         R"(the plural rules of ja never give the category "one")"},
        {"split_family",
         "generate",
         {"texts=texts"},
         "texts/pt-BR.po",
         3,
         "is missing from both pt.po and this file"},
    };
    const orvella::testing::support::TemporaryFolder output("catalog_generator");
    for (const RefusalCase& refusal : cases) {
        const std::string folder = refusals_folder() + "/" + refusal.name;
        // The modes order their operands differently: check takes its stamp file before the
        // library name, while generate takes its output folder after the source folder.
        std::string arguments =
            std::string(refusal.mode) == "check"
                ? "check " + output.file("stamp").string() + " refusal " + folder
                : "generate refusal " + folder + " " + output.path().string();
        for (const char* module : refusal.modules) {
            arguments += std::string(" ") + module;
        }
        const GeneratorRun run = run_generator(arguments);
        EXPECT_EQ(run.status, 1) << refusal.name << "\n" << run.output;
        const std::string place =
            folder + "/" + refusal.file + ":" + std::to_string(refusal.line) + ": ";
        EXPECT_NE(run.output.find(place), std::string::npos)
            << refusal.name << ": expected " << place << "\n"
            << run.output;
        EXPECT_NE(run.output.find(refusal.message), std::string::npos) << refusal.name << "\n"
                                                                       << run.output;
    }
}

TEST(CatalogGenerator, WritesEachModuleOfAValidLibrary) {
    const orvella::testing::support::TemporaryFolder output("catalog_generator");
    const std::string folder = refusals_folder() + "/../fixture_strings";
    const GeneratorRun run =
        run_generator("generate fixture_strings " + folder + " " + output.path().string() +
                      " texts=texts plural=plural-pairs");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* file :
         {"modules.hpp", "modules.cpp", "texts.cpp", "plural.cpp", "catalog.hpp", "catalog.cpp"}) {
        EXPECT_TRUE(std::filesystem::exists(output.file(file))) << file;
    }
    // A mode with no library, folders or modules must be told apart from refused tables, which
    // give 1.
    EXPECT_EQ(run_generator("generate").status, 2);
    // translate_with fills the text translate gives.
    EXPECT_EQ(run_generator("generate fixture_strings " + folder + " " + output.path().string() +
                            " --operations=translate_with texts=texts")
                  .status,
              2);
}

}  // namespace
}  // namespace orvella::strings::generator
