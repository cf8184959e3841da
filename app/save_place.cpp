// The save's place (save_place.h).
#include "app/save_place.h"

#include "platform/files/user_folder.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* SAVE_NAME = "data.dat";
constexpr const char* SECOND_WEAPON_NAME = "second-weapon.dat";
constexpr const char* LOCK_NAME = "data.lock";
constexpr const char* OLD_SAVE = "data/data.dat";

// Both spelled out in full, with every link on the way resolved; the same file under a hard link counts
// too.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    std::filesystem::path fullA = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    std::filesystem::path fullB = std::filesystem::weakly_canonical(b, ec);
    return !ec && fullA == fullB;
}

} // namespace

SavePlace FindSavePlace() {
    SavePlace place;
    place.folder = UserDataFolder();
    place.oldSave = OLD_SAVE;
    if (place.folder.empty()) return place;
    place.save = place.folder + SAVE_NAME;
    place.secondWeapon = SecondWeaponFileBeside(place.save);
    place.lock = place.folder + LOCK_NAME;
    return place;
}

std::string SecondWeaponFileBeside(const std::string& savePath) {
    size_t slash = savePath.rfind('/');
    return (slash == std::string::npos ? std::string() : savePath.substr(0, slash + 1)) + SECOND_WEAPON_NAME;
}

bool IsSavePlaceFile(const std::string& path) {
    SavePlace place = FindSavePlace();
    // The old save is read when there is no other: it is progress too.
    for (const std::string* file : {&place.save, &place.secondWeapon, &place.lock, &place.oldSave})
        if (!file->empty() && SameFile(path, *file)) return true;
    return false;
}
