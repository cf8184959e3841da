// The --trace writer (trace.h): the game state it writes, line by line.
#include "app/trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/game_init.h"
#include "app/pad_link.h"
#include "app/run_frame.h"
#include "battle/battle.h"
#include "engine/battle_outcome.h"
#include "engine/object_list.h"
#include "engine/progress.h"
#include "engine/render_context.h"
#include "engine/settings.h"
#include "engine/trace_json.h"
#include "garage/menu.h"
#include "hud/battle_hud.h"
#include "platform/files/output_file.h"
#include "platform/harness/harness.h"
#include "platform/base/live_resources.h"
#include "platform/window/window.h"
#include "screens/mission_intro.h"
#include "screens/quit_dialog.h"
#include "screens/result.h"
#include "screens/settings_screen.h"
#include "screens/title.h"

namespace {

int g_TraceFd = -1;
std::string g_TracePath;
bool g_TraceFailed = false;

// Every scene's phase, read where the sequencer reads them.
void WritePhases(CJsonLine& json) {
    json.Open("phase");
    json.Int("title", g_TitlePhase);
    json.Int("menu", g_Menu.MenuPhase);
    json.Int("intro", g_IntroPhase);
    json.Int("battle", g_Battle.BattlePhase);
    json.Int("result", g_ResultPhase);
    json.Close();
}

// What the layer has handed out and not had back: flat over a long run when every scene releases.
void WriteLiveResources(CJsonLine& json) {
    const LiveResourceCounts live = CountLiveResources();
    json.Open("live");
    json.Int("textures", live.textures);
    json.Int("sprites", live.sprites);
    json.Int("meshes", live.meshes);
    json.Int("soundBuffers", live.soundBuffers);
    json.Close();
}

// The sprites the device drew in the frame: a view that leaves pieces out shows here.
void WriteDevice(CJsonLine& json) {
    if (g_RenderContext.Device == nullptr) return;
    json.Open("device");
    json.Int("spriteDraws", g_RenderContext.Device->FrameCounters().sprites);
    json.Close();
}

} // namespace

// The order of the fields is the trace's format: scripted tests and saved traces read it as it stands.
std::string TraceFrameJson(int frame) {
    std::string line;
    line.reserve(256 + 200 * g_ObjectList.size());
    CJsonLine json(line);
    json.Open(nullptr);
    json.Int("frame", frame);
    WritePhases(json);
    json.Int("inGame", g_InGame);
    json.Int("quitDialog", g_QuitDialogOpen);
    json.Int("menuState", g_Menu.MenuState);
    json.Int("money", g_Money);
    json.IntArray("weapon", g_WeaponLevel, 3);
    json.IntArray("hull", g_HullLevel, 3);
    WriteBattleTrace(json);
    WriteTitleTrace(json);
    WriteIntroTrace(json);
    WriteBattleScreenTrace(json);
    WriteResultTrace(json);
    WriteQuitDialogTrace(json);
    WriteBattleClockTrace(json);
    json.Int("lastKills", g_LastKillCount);
    json.Int("lastClock", g_LastBattleClock);
    WriteMenuTrace(json);
    WriteLiveResources(json);
    WriteHudTrace(json);
    WriteDevice(json);
    WritePadTrace(json);
    WriteSettingsScreenTrace(json);
    // Once, so that a trace says what the run was played with.
    if (frame == 1) WriteSettingsTrace(json);
    json.Close();
    return line;
}

bool TraceStartFromHarness() {
    const std::string& path = HarnessOptionsInUse().trace;
    if (path.empty()) return true;
    if (!TraceOpen(path.c_str())) return false;
    HarnessSetFrameObserver(TraceWriteFrame);
    return true;
}

bool TraceOpen(const char* path) {
    TraceClose();
    g_TraceFailed = false;
    g_TracePath = path;
    std::string why;
    g_TraceFd = OpenOutput(path, OutputKind::FILE_OR_PIPE, &why);
    if (g_TraceFd < 0) {
        std::fprintf(stderr, "velkaro: cannot write the trace file %s: %s\n", path, why.c_str());
        return false;
    }
    return true;
}

void TraceWriteFrame(int frame) {
    if (g_TraceFd < 0) return;
    std::string line = TraceFrameJson(frame);
    line += '\n';
    // Written straight to the file, unbuffered: a run that is killed still leaves every finished frame
    // behind.
    if (WriteAllTo(g_TraceFd, line.data(), line.size())) return;
    // A trace with holes would be checked as if it were whole: the run ends here, and fails.
    std::fprintf(stderr, "velkaro: cannot write the trace file %s: %s\n", g_TracePath.c_str(),
                 std::strerror(errno));
    close(g_TraceFd);
    g_TraceFd = -1;
    g_TraceFailed = true;
    if (g_hWnd) WindowRequestClose(g_hWnd);
}

bool TraceClose() {
    if (g_TraceFd >= 0) {
        if (close(g_TraceFd) != 0 && errno != EINTR) {
            std::fprintf(stderr, "velkaro: cannot write the trace file %s: %s\n", g_TracePath.c_str(),
                         std::strerror(errno));
            g_TraceFailed = true;
        }
        g_TraceFd = -1;
    }
    return !g_TraceFailed;
}
