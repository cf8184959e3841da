// The --trace writer (trace.h): the game state it writes, line by line.
#include "app/trace.h"

#include <cmath>
#include <cstdint>

#include "app/run_frame.h"
#include "app/save_file.h"
#include "battle/battle.h"
#include "battle/camera.h"
#include "ai/enemy.h"
#include "ai/suport.h"
#include "battle/bullet.h"
#include "battle/player.h"
#include "battle/support_order.h"
#include "effects/effect_trace.h"
#include "engine/game_rand.h"
#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"
#include "engine/trace_json.h"
#include "garage/menu.h"
#include "platform/harness.h"
#include "screens/mission_intro.h"
#include "screens/quit_dialog.h"
#include "screens/result.h"
#include "screens/title.h"

namespace {

std::FILE* g_TraceFile = nullptr;

void WritePhases(CJsonLine& json) {
    json.Open("phase");
    json.Int("title", g_TitlePhase);
    json.Int("menu", g_Menu.MenuPhase);
    json.Int("intro", g_IntroPhase);
    json.Int("battle", g_Battle.BattlePhase);
    json.Int("result", g_ResultPhase);
    json.Close();
}

void WriteCamera(CJsonLine& json) {
    json.Open("camera");
    json.Int("fov", g_Camera.Fov);
    json.Int("outside", g_Camera.OutsideView);
    json.Float("yaw", g_CameraYaw);
    json.Float("pitch", g_CameraPitch);
    json.Close();
}

// A tank's effect bundle, or a shell's impact effects.
void WriteObjectEffects(CJsonLine& json, const CObjectBase& object) {
    const CEffect* effect = nullptr;
    if (auto* player = dynamic_cast<const CPlayer*>(&object)) effect = player->Effect;
    if (auto* support = dynamic_cast<const CSuport*>(&object)) effect = support->Effect;
    if (auto* enemy = dynamic_cast<const CEnemy*>(&object)) effect = enemy->Effect;
    if (effect != nullptr) WriteEffectTrace(json, *effect);
    if (auto* shell = dynamic_cast<const CBullet*>(&object)) WriteImpactTrace(json, *shell->Damage, *shell->Landing);
}

void WriteObject(CJsonLine& json, const CObjectBase& object) {
    json.Open(nullptr);
    json.Int("kind", object.Kind);
    json.Int("hp", object.HitPoints);
    json.Int("hit", object.HitState);
    json.Int("removed", object.Removed);
    json.Int("destroyed", object.Destroyed);
    json.Float("x", object.WorldMatrix._41);
    json.Float("y", object.WorldMatrix._42);
    json.Float("z", object.WorldMatrix._43);
    json.Float("heading", object.Heading);
    json.Float("pitch", object.Pitch);
    json.Float("roll", object.Roll);
    json.Float("speed", object.Speed);
    json.Int("reload", object.ReloadTimer);
    WriteObjectEffects(json, object);
    json.Close();
}

// The screens' own counters, so that scripted runs can follow their timelines.
void WriteScreens(CJsonLine& json) {
    json.Open("titleScreen");
    json.Int("counter", g_Title.FrameCounter);
    json.Int("volume", g_Title.MusicVolume);
    json.Int("closing", g_Title.Closing);
    json.Int("fade", g_TitleFade.Alpha);
    json.Float("shutter", g_TitleShutter.HalfX[0]);
    json.Int("prompt", g_Title.PromptAlpha);
    json.Close();
    json.Open("introScreen");
    json.Int("timer", g_IntroTimer);
    json.Int("fade", g_IntroFade.Alpha);
    json.Float("bannerY", g_IntroBanner.Y);
    json.Int("bannerAlpha", g_IntroBanner.Alpha);
    json.Float("bandX", g_IntroBand.X);
    json.Float("barTop", g_IntroBars.BarY[0]);
    json.Close();
    json.Open("battleScreen");
    json.Int("bannerRow", g_Battle.BannerRow);
    json.Float("bannerY", g_Battle.Banner->Y);
    json.Int("bannerAlpha", g_Battle.Banner->Alpha);
    json.Float("bandX", g_Battle.Band->X);
    json.Int("bandAlpha", g_Battle.Band->Alpha);
    json.Int("fade", g_BattleFade.Alpha);
    json.Close();
    json.Open("resultScreen");
    json.Float("panelY", g_ResultPanel.Y);
    json.Int("counter", g_ResultPanel.Counter);
    json.Int("closing", g_ResultPanel.Closing);
    json.Int("enter", g_Result.EnterSeen);
    json.Int("fade", g_ResultFade.Alpha);
    json.Int("reward", g_Result.Reward);
    json.Close();
    json.Float("quitCursor", g_QuitDialog.CursorX);
    json.Int("clockSub", g_Battle.BattleClockSub);
    json.Int("lastKills", g_LastKillCount);
    json.Int("lastClock", g_LastBattleClock);
}

} // namespace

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
    json.Int("kills", g_Battle.KillCount);
    json.Int("clock", g_Battle.BattleClock);
    json.Int("order", g_SupportOrder);
    json.Int("randDraws", GameRandDraws());
    WriteCamera(json);
    json.OpenArray("objects");
    for (const CObjectBase* object : g_ObjectList) WriteObject(json, *object);
    json.CloseArray();
    WriteScreens(json);
    WriteMenuTrace(json);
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
    g_TraceFile = std::fopen(path, "wb");
    if (g_TraceFile == nullptr) {
        std::fprintf(stderr, "velkaro: cannot write the trace file %s\n", path);
        return false;
    }
    return true;
}

void TraceWriteFrame(int frame) {
    if (g_TraceFile == nullptr) return;
    std::string line = TraceFrameJson(frame);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), g_TraceFile);
    // A run that is killed still leaves every finished frame behind.
    std::fflush(g_TraceFile);
}

void TraceClose() {
    if (g_TraceFile == nullptr) return;
    std::fclose(g_TraceFile);
    g_TraceFile = nullptr;
}
