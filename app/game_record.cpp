// The game's start as records keep it (game_record.h).
#include "app/game_record.h"

#include "app/save_file.h"
#include "engine/game_texts.h"
#include "engine/render_context.h"
#include "engine/settings.h"

#include <charconv>

namespace {

// The shortest text that reads back as the same number, as --set takes it.
std::string NumberText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// What shapes the controller's lines when they are played again: keys and mouse moves are recorded as
// the game read them, the controller as it was moved.
void AddControllerShaping(RecordStart* start) {
    start->settings.emplace_back("controller.deadzone", NumberText(SettingNumber("controller.deadzone")));
    start->settings.emplace_back("controller.rumble", SettingBool("controller.rumble") ? "true" : "false");
    start->settings.emplace_back("mouse.sensitivity", NumberText(SettingNumber("mouse.sensitivity")));
    start->settings.emplace_back("mouse.invert_y", SettingBool("mouse.invert_y") ? "true" : "false");
}

} // namespace

RecordStart GameStartForRecord() {
    RecordStart start;
    start.fullScreen = g_RenderContext.Device && !g_RenderContext.PresentParams.Windowed;
    start.language = GameLanguage();
    AddControllerShaping(&start);
    for (auto& [name, bytes] : ProgressFileBytes()) start.progress.push_back({name, bytes});
    return start;
}

void StartFromRecord(const RecordStart& start) {
    for (const RecordedFile& file : start.progress) SetProgressFromFileBytes(file.name, file.bytes);
}
