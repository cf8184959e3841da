// The manual page and --help name the same options with the same values, so that an option added to one
// and not the other fails here; and debian/changelog, which dpkg reads before any build step could make
// it, says what CHANGELOG.md says.
#include "tests/child_process.h"

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// "--frames N", "--headless", ... as --help lists them: the lines that start with an option, its value
// one space after it and the text after two or more.
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        std::size_t end = line.find(' ', 2);
        std::string option = line.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        if (end != std::string::npos && end + 1 < line.size() && line[end + 1] != ' ')
            option += " " + line.substr(end + 1, line.find(' ', end + 1) - end - 1);
        options.insert(option);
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
        // The macro goes, and so do roff's escaped hyphens, the quotes and the commas between names.
        std::string plain;
        for (std::size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
            if (line.compare(i, 2, "\\-") == 0) continue;
            plain += line[i] == '"' || line[i] == ',' ? ' ' : line[i];
        }
        std::istringstream words(plain);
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
