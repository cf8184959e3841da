// The game's start as records keep it (game_record.h).
#include "app/game_record.h"

#include "app/save_file.h"
#include "engine/game_texts.h"
#include "engine/render_context.h"
#include "engine/settings.h"

namespace {

// The settings that shape what the game reads. Keys and mouse moves are recorded as the game read them,
// so a replay plays them the same without these; the controller is recorded as it was moved, so a
// replay shapes its lines with the recorded dead zone, and its aim with the recorded sensitivity and
// invert. All of them are kept so that whoever reads the
// record of a bug knows how the player's hands were turned into the game's input.
constexpr const char* INPUT_SHAPING_SETTINGS[] = {"controller.deadzone", "controller.rumble",
                                                  "mouse.sensitivity", "mouse.invert_y"};

} // namespace

RecordStart GameStartForRecord() {
    RecordStart start;
    start.fullScreen = g_RenderContext.Device && !g_RenderContext.PresentParams.Windowed;
    start.language = GameLanguage();
    for (const char* name : INPUT_SHAPING_SETTINGS)
        start.settings.emplace_back(name, SettingValueText(SettingInForce(name)));
    for (auto& [name, bytes] : ProgressFileBytes()) start.progress.push_back({name, bytes});
    return start;
}

void StartFromRecord(const RecordStart& start) {
    for (const RecordedFile& file : start.progress) SetProgressFromFileBytes(file.name, file.bytes);
}
