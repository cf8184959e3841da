// libFuzzer target for the settings file: any bytes as settings.toml are read, every value found is
// checked against its setting, and a change written into any text that parses must leave a text that
// parses and holds the new value, whatever the text around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/settings_file.h"

namespace {

const char* const CHANGED[] = {"mouse.sensitivity", "keys.forward", "audio.music_volume", "language",
                               "display.fullscreen"};

SettingValue ChangedValue(size_t which) {
    switch (which) {
    case 0:
        return 2.5;
    case 1:
        return std::vector<std::string>{"Up", "Keypad 8"};
    case 2:
        return std::int64_t{0};
    default:
        return std::string("yes");
    }
}

bool Holds(const std::string& text, const std::string& name, const SettingValue& value) {
    SettingsFileRead read = ReadSettingsText(text);
    if (!read.parsed) return false;
    for (const SettingsFileEntry& entry : read.entries)
        if (entry.name == name) return entry.value && *entry.value == value;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    SettingsFileRead read = ReadSettingsText(text);
    for (const SettingsFileEntry& entry : read.entries) {
        const SettingDeclaration* declared = FindSettingDeclaration(entry.name);
        SettingValue value;
        std::string problem;
        if (declared && entry.value) CheckSettingValue(*declared, *entry.value, &value, &problem);
    }
    if (!read.parsed) return 0;
    const size_t which = data[0] % (sizeof CHANGED / sizeof CHANGED[0]);
    const SettingValue value = ChangedValue(which);
    if (!Holds(WithSetting(text, CHANGED[which], value), CHANGED[which], value)) std::abort();
    return 0;
}
