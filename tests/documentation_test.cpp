// The manual page and --help name the same options with the same values, so that an option added to one
// and not the other fails here; and debian/changelog, which dpkg reads before any build step could make
// it, says what CHANGELOG.md says.
#include "tests/child_process.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// "--frames N", "--headless", ... as --help lists them: the lines that start with an option.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> options;
    const std::regex entry(R"(^  (--[a-z][a-z-]*)( [^ ]+)?(  |$))");
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) options.insert(m[1].str() + m[2].str());
    }
    return options;
}

// The same from the manual page's OPTIONS section: the tag line after each .TP, such as
// `.BI \-\-frames " N"` or `.BR \-\-windowed ", " \-\-fullscreen`.
std::set<std::string> ManualOptions(const std::string& page) {
    std::set<std::string> options;
    std::istringstream lines(page);
    bool inOptions = false, tag = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (line == ".TP") {
            tag = true;
            continue;
        }
        if (!tag) continue;
        tag = false;
        line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
        line = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ |[",])"), " ");
        std::istringstream words(line);
        std::string word, option;
        while (words >> word) {
            if (word.rfind("--", 0) == 0) {
                if (!option.empty()) options.insert(option);
                option = word;
            } else if (!option.empty()) {
                options.insert(option + " " + word);
                option.clear();
            }
        }
        if (!option.empty()) options.insert(option);
    }
    return options;
}

std::string Lines(const std::set<std::string>& options) {
    std::string out;
    for (const std::string& o : options) out += "  " + o + "\n";
    return out;
}

TEST(ManualPage, ListsTheOptionsOfTheHelpWithTheirValues) {
    CommandResult help = RunCommand(ShellQuoted(std::string(VELKARO_BINARY_DIR) + "/velkaro") + " --help");
    ASSERT_EQ(help.status, 0) << help.output;
    std::ifstream page(std::string(VELKARO_BINARY_DIR) + "/dist/velkaro.6");
    ASSERT_TRUE(page) << "the configured manual page";
    std::set<std::string> fromHelp = HelpOptions(help.output);
    std::set<std::string> fromPage = ManualOptions(std::string(std::istreambuf_iterator<char>(page), {}));
    // A reading that finds nothing would agree with anything.
    ASSERT_TRUE(fromHelp.count("--frames N") && fromHelp.count("--windowed")) << help.output;
    EXPECT_EQ(fromPage, fromHelp) << "the manual page lists\n"
                                  << Lines(fromPage) << "--help lists\n"
                                  << Lines(fromHelp);
}

TEST(DebianChangelog, SaysWhatTheChangelogSays) {
    CommandResult check =
        RunCommand(ShellQuoted(VELKARO_CMAKE_COMMAND) + " -DCHECK=ON -P " +
                   ShellQuoted(std::string(VELKARO_SOURCE_DIR) + "/cmake/debian_changelog.cmake"));
    EXPECT_EQ(check.status, 0) << check.output;
}

} // namespace
