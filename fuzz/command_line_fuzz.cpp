// libFuzzer target for the command line: the input, split at its zero bytes, is the program's arguments.
// Accepted options must be ones a run can carry out (frame numbers from 1, a screenshot with a file); a
// refused command line must say why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/harness/harness_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"velkaro"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    HarnessOptions options;
    std::string error;
    if (!ParseHarnessOptions(static_cast<int>(words.size()), argv.data(), &options, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (options.frames < 0) __builtin_trap();
    for (const HarnessScreenshot& shot : options.screenshots)
        if (shot.frame < 1 || shot.path.empty()) __builtin_trap();
    if (options.nullDevice && !options.screenshots.empty()) __builtin_trap();
    return 0;
}
