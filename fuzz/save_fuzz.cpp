// libFuzzer target for the save file: any bytes as data/data.dat are loaded, and what was loaded must be
// in range (the clamp), saved as exactly 28 bytes, and read back as the very same values.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/save_file.h"

namespace {

// A folder of this process's own, in memory where the system has one (saving syncs to the disk).
const std::string& Folder() {
    static const std::string folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ?: "/tmp");
        std::string made = base + "/velkaro-save-fuzz-" + std::to_string(getpid());
        mkdir(made.c_str(), 0700);
        return made;
    }();
    return folder;
}

struct Progress {
    std::int32_t values[7];
    bool operator==(const Progress& o) const {
        for (int i = 0; i < 7; ++i)
            if (values[i] != o.values[i]) return false;
        return true;
    }
};

Progress Current() {
    return {{g_Money, g_WeaponLevel[0], g_HullLevel[0], g_WeaponLevel[1], g_HullLevel[1], g_WeaponLevel[2],
             g_HullLevel[2]}};
}

void SetAll(std::int32_t money, std::int32_t level) {
    g_Money = money;
    for (int i = 0; i < 3; ++i) g_WeaponLevel[i] = g_HullLevel[i] = level;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder() + "/input.dat", saved = Folder() + "/data.dat";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    SetAll(0, 1);
    LoadProgressFrom(input.c_str());
    const Progress loaded = Current();
    if (g_Money < 0 || g_Money > MONEY_MAX) __builtin_trap();
    for (int i = 1; i < 7; ++i)
        if (loaded.values[i] < LEVEL_MIN || loaded.values[i] > LEVEL_MAX) __builtin_trap();

    if (!SaveProgressTo(saved.c_str())) __builtin_trap();
    struct stat info {};
    if (stat(saved.c_str(), &info) != 0 || info.st_size != 28) __builtin_trap();
    SetAll(12345, 5);
    LoadProgressFrom(saved.c_str());
    if (!(Current() == loaded)) __builtin_trap();
    return 0;
}
