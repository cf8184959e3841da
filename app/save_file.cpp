// The save file (save_file.h): the progress globals and their bytes on disk.
#include "app/save_file.h"

#include "app/save_lock.h"
#include "app/save_place.h"
#include "platform/files/durable_file.h"
#include "platform/files/user_folder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr size_t SAVE_FIELDS = 7;
constexpr size_t SECOND_WEAPON_FIELDS = 3;
// Seven and three make ten: one slot for each value CurrentProgress copies.
constexpr size_t PROGRESS_FIELDS = SAVE_FIELDS + SECOND_WEAPON_FIELDS;
using ProgressValues = std::array<std::int32_t, PROGRESS_FIELDS>;

// Set by ClaimSave and again by LoadProgress. SaveProgress uses it without looking the place up
// itself, so one of those two has to run first.
SavePlace g_place;
std::string g_takenText;
// More than a message: while it is not empty, SaveProgress refuses to write.
std::string g_loadFailure;
std::string g_saveFailure;
// What was last read or saved, so that only a change is saved.
ProgressValues g_kept{};
bool g_offTheSave = false;
// The files' own names, as records name them.
constexpr const char* SAVE_NAME = "data.dat";

// The save's fields in file order: the points, then weapon and hull level pairs.
std::array<std::int32_t*, SAVE_FIELDS> SaveFields() {
    // This order is the file format. Encode and Decode go by position, so moving an entry would
    // load existing saves into the wrong fields.
    return {&g_Money,        &g_WeaponLevel[0], &g_HullLevel[0], &g_WeaponLevel[1],
            &g_HullLevel[1], &g_WeaponLevel[2], &g_HullLevel[2]};
}

std::array<std::int32_t*, SECOND_WEAPON_FIELDS> SecondWeaponFields() {
    return {&g_SubWeaponLevel[0], &g_SubWeaponLevel[1], &g_SubWeaponLevel[2]};
}

// Indexes 0 to 6 hold the save's fields and 7 to 9 the second weapon's levels, so comparing two
// such arrays notices a change in either file's values.
ProgressValues CurrentProgress() {
    ProgressValues values{};
    size_t at = 0;
    for (std::int32_t* field : SaveFields()) values[at++] = *field;
    for (std::int32_t* field : SecondWeaponFields()) values[at++] = *field;
    return values;
}

// Points of -5 become 0; a level of 0 becomes 1 and a level of 12 becomes 9, so odd bytes in a
// file still give values within range.
std::int32_t Clamped(bool money, std::int32_t value) {
    return money ? std::clamp<std::int32_t>(value, 0, MONEY_MAX)
                 : std::clamp<std::int32_t>(value, LEVEL_MIN, LEVEL_MAX);
}

// Shifting the unsigned value puts the lowest byte first whatever the machine's own byte order:
// 300 is 0x12C and is written as 2C 01 00 00.
template <size_t N> std::string Encode(const std::array<std::int32_t*, N>& fields) {
    std::string bytes;
    for (std::int32_t* field : fields)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(*field) >> (8 * i)));
    return bytes;
}

// Each whole value the bytes hold, clamped; the first field is the points when `moneyFirst`.
template <size_t N>
void Decode(const std::string& bytes, const std::array<std::int32_t*, N>& fields, bool moneyFirst) {
    // Only whole values count: with 6 bytes, field 0 passes (4 <= 6) and field 1 does not (8 <=
    // 6), so the last two bytes are ignored and the other fields keep their values. Empty input
    // changes nothing.
    for (size_t i = 0; i < N && (i + 1) * 4 <= bytes.size(); ++i) {
        std::uint32_t bits = 0;
        // Without the cast to unsigned char, a byte such as 0x80 could be sign-extended and set
        // all the higher bits of the value.
        for (int b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + b])) << (8 * b);
        *fields[i] = Clamped(moneyFirst && i == 0, static_cast<std::int32_t>(bits));
    }
}

// Used for messages only; when the path cannot be made absolute, it is shown as it was given.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

void ReportSaveFailure(const std::string& path, const std::string& why) {
    g_saveFailure = "The progress could not be saved to " + AbsolutePath(path) + ": " + why;
    std::fprintf(stderr, "velkaro: %s\n", g_saveFailure.c_str());
}

// Setting g_loadFailure is what does the refusing, since SaveProgress tests it before it writes.
void RefuseToSave(const std::string& path, const std::string& why) {
    g_loadFailure = "The saved progress in " + AbsolutePath(path) + " cannot be read: " + why +
                    ". The game starts from the defaults and saves nothing over it.";
    std::fprintf(stderr, "velkaro: %s\n", g_loadFailure.c_str());
}

// The file's values into `fields`; false (and saving refused) when it is there but cannot be read.
template <size_t N>
bool ReadInto(const std::string& path, const std::array<std::int32_t*, N>& fields, bool moneyFirst,
              bool* found = nullptr) {
    // The limit is the exact size of the fields: 28 bytes for the save, 12 for the second weapon's
    // file.
    ReadResult got = ReadSmallFile(path, N * 4);
    // Set before the unreadable case returns, so a file that is there but cannot be read still
    // counts as found.
    if (found) *found = got.outcome != ReadOutcome::MISSING;
    if (got.outcome == ReadOutcome::UNREADABLE) {
        RefuseToSave(path, got.why);
        return false;
    }
    Decode(got.bytes, fields, moneyFirst);
    return true;
}

// The second weapon's file first (the header says why), then the save.
bool WriteProgress(const std::string& savePath, const std::string& secondWeaponPath) {
    g_saveFailure.clear();
    std::string why;
    // Returning here leaves the save itself untouched, so the points on disk are not lowered when
    // the new levels could not be stored.
    if (!ReplaceFileDurably(secondWeaponPath, Encode(SecondWeaponFields()), &why)) {
        ReportSaveFailure(secondWeaponPath, why);
        return false;
    }
    if (!ReplaceFileDurably(savePath, Encode(SaveFields()), &why)) {
        ReportSaveFailure(savePath, why);
        return false;
    }
    return true;
}

// Said in both languages, as the other messages from before the game's texts are chosen.
std::string SaveTakenMessage(const std::string& save) {
    return "Velkaro は既に起動しています。同じセーブデータで二つ同時には遊べません。\nセーブデータ: " + save +
           "\n\nVelkaro is already running. Two copies cannot play on the same saved progress at once.\n"
           "Saved progress: " +
           save;
}

} // namespace

// True means that the game may go on, not that the lock is held: having no folder, a folder that
// cannot be made or an unusable lock all give true. Only TAKEN gives false.
bool ClaimSave() {
    if (g_offTheSave) return true;
    g_place = FindSavePlace();
    if (g_place.folder.empty()) return true; // nowhere to keep it: LoadProgress says so
    if (!MakeUserFolder(g_place.folder)) {
        std::fprintf(stderr, "velkaro: the folder for the saved progress, %s, cannot be made: %s\n",
                     g_place.folder.c_str(), std::strerror(errno));
        return true;
    }
    if (LockSave(g_place.lock) != SaveLock::TAKEN) return true;
    g_takenText = SaveTakenMessage(g_place.save);
    return false;
}

const std::string& SaveTakenText() {
    return g_takenText;
}

void LoadProgress() {
    if (g_offTheSave) return;
    g_place = FindSavePlace();
    g_loadFailure.clear();
    if (g_place.folder.empty()) {
        g_loadFailure =
            "There is no home folder to keep the progress in (neither XDG_DATA_HOME nor HOME names "
            "one). The game starts from the defaults and saves nothing.";
        std::fprintf(stderr, "velkaro: %s\n", g_loadFailure.c_str());
        return;
    }
    bool found = false;
    // The old save is tried only when the new one is missing. An unreadable one makes ReadInto
    // return false, which ends the condition before `found` matters.
    if (ReadInto(g_place.save, SaveFields(), true, &found) && !found)
        ReadInto(g_place.oldSave, SaveFields(), true); // an older version's, beside the data
    // Skipped after a refusal of either save, so that the second weapon's levels are not loaded on
    // top of the defaults.
    if (g_loadFailure.empty()) ReadInto(g_place.secondWeapon, SecondWeaponFields(), false);
    // The loaded values become the baseline, so loading alone does not count as a change to save.
    g_kept = CurrentProgress();
}

const std::string& LoadFailureText() {
    return g_loadFailure;
}

bool SaveProgress() {
    if (g_offTheSave) return true;
    if (!g_loadFailure.empty()) {
        // The path is empty when no home folder was found, so the message names the folder in
        // words instead.
        ReportSaveFailure(g_place.save.empty() ? std::string("the user's data folder") : g_place.save,
                          "the save there could not be read, so nothing was saved over it");
        return false;
    }
    MakeUserFolder(g_place.folder); // gone since the start: made again, or the save says why it fails
    return WriteProgress(g_place.save, g_place.secondWeapon);
}

void SaveProgressWhenChanged() {
    if (g_offTheSave || CurrentProgress() == g_kept) return;
    // Noted before the write, so a failed save is not tried again on each call; the next attempt
    // here waits until a value changes again.
    g_kept = CurrentProgress();
    SaveProgress();
}

const std::string& SaveFailureText() {
    return g_saveFailure;
}

// The names carry no folder, and SetProgressFromFileBytes matches these same names when the bytes
// come back.
std::vector<std::pair<std::string, std::string>> ProgressFileBytes() {
    return {{SAVE_NAME, Encode(SaveFields())}, {SecondWeaponFileBeside(SAVE_NAME), Encode(SecondWeaponFields())}};
}

void SetProgressFromFileBytes(const std::string& name, const std::string& bytes) {
    if (name == SAVE_NAME) Decode(bytes, SaveFields(), true);
    if (name == SecondWeaponFileBeside(SAVE_NAME)) Decode(bytes, SecondWeaponFields(), false);
}

void KeepProgressOffTheSave() {
    // Nothing sets this back to false. It has to come before ClaimSave to keep the lock untaken,
    // and before LoadProgress to keep the player's values out.
    g_offTheSave = true;
}

void LoadProgressFrom(const char* path) {
    g_loadFailure.clear();
    if (ReadInto(path, SaveFields(), true))
        ReadInto(SecondWeaponFileBeside(path), SecondWeaponFields(), false);
}

// Goes straight to WriteProgress, so neither g_offTheSave nor an earlier load failure stops it.
bool SaveProgressTo(const char* path) {
    return WriteProgress(path, SecondWeaponFileBeside(path));
}
