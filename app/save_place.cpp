// Choosing the save's place (save_place.h).
#include "app/save_place.h"

#include "platform/files/user_folder.h"

#include <unistd.h>

namespace {

constexpr const char* DATA_FOLDER = "data";
constexpr const char* SAVE_NAME = "data.dat";

} // namespace

SavePlace ChooseSavePlace() {
    const std::string besideData = std::string(DATA_FOLDER) + "/" + SAVE_NAME;
    const std::string user = UserDataFolder();
    if (!user.empty() && access((user + SAVE_NAME).c_str(), F_OK) == 0) return {user + SAVE_NAME, user + SAVE_NAME};
    if (user.empty() || access(DATA_FOLDER, W_OK) == 0) return {besideData, besideData};
    // With nowhere better, the save is tried beside the data and says why it fails.
    return {besideData, MakeUserFolder(user) ? user + SAVE_NAME : besideData};
}
