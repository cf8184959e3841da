// The main of every test program. Before any test runs it points HOME and the user's data,
// configuration, state and cache folders into the build folder, where no save lies, and picks SDL's
// headless drivers unless the caller chose others: so no test, whether run by ctest or straight from a
// shell, reads or writes the progress, the settings or the state of whoever runs it, and every run of
// the game a test starts inherits the same (user_folders.h gives each run folders of its own on top).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void PlaceTheTestUser() {
    const std::string user = VELKARO_BINARY_DIR "/test-runs/no-user";
    setenv("HOME", (user + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (user + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (user + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (user + "/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", VELKARO_BINARY_DIR "/test-runs/cache", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

} // namespace

int main(int argc, char** argv) {
    PlaceTheTestUser();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
