// The game's start as records keep it (game_record.h).
#include "app/game_record.h"

#include "app/save_file.h"
#include "engine/game_texts.h"
#include "engine/render_context.h"

RecordStart GameStartForRecord() {
    RecordStart start;
    start.fullScreen = g_RenderContext.Device && !g_RenderContext.PresentParams.Windowed;
    start.language = GameLanguage();
    for (auto& [name, bytes] : ProgressFileBytes()) start.progress.push_back({name, bytes});
    return start;
}

void StartFromRecord(const RecordStart& start) {
    for (const RecordedFile& file : start.progress) SetProgressFromFileBytes(file.name, file.bytes);
}
