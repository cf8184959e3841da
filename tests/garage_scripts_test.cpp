// Scripted headless runs of the garage, checked through the trace: the top menu's opening and keys, the
// mission panel's briefing and start confirmation, the fade into the battle, and the whole loop from the
// title through a lost battle and the result screen back into the garage and a second mission.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "garage/briefing_text.h"
#include "platform/graphics/font.h"
#include "tests/traced_run.h"

namespace {

constexpr double PHASE_START = 0, PHASE_RUN = 1, PHASE_END = 2, PHASE_IDLE = 3;
constexpr double MENU_MISSION = 0, MENU_TOP = 3, MENU_RETURN = 4;

// A tap of Enter in frame 110 closes the title, which ends 540 updates later; the garage's first frame.
constexpr int G = 651;

// Runs checked through the trace; a run that fails to finish fails the case.
TracedRun RunGarage(const std::string& name, const std::string& script, int frames) {
    TracedRun traced = RunTracedScript(name, script, frames);
    EXPECT_EQ(traced.run.status, 0) << traced.run.stderrText;
    return traced;
}

// Script lines whose frames count from `base`: "0 tap RETURN" with base G acts in the garage's first frame.
std::string From(int base, const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    for (const auto& [offset, verb] : lines) text += std::to_string(base + offset) + " " + verb + "\n";
    return text;
}

struct Expected {
    int frame;
    const char* path;
    double value;
};

void ExpectFrames(const TracedRun& run, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        ASSERT_LE(e.frame, static_cast<int>(run.frames.size()));
        EXPECT_EQ(run.At(e.frame).Num(e.path), e.value)
            << "frame " << e.frame << " (G + " << e.frame - G << ") " << e.path;
    }
}

void ExpectSteady(const TracedRun& run, int from, int to, const char* path, double value) {
    for (int f = from; f <= to; ++f)
        ASSERT_EQ(run.At(f).Num(path), value) << "frame " << f << " (G + " << f - G << ") " << path;
}

const std::string TITLE = "110 tap RETURN\n";

TEST(GarageTopMenuScript, OpensSlidesInAndTakesEachKeyOnce) {
    const std::string script =
        TITLE + From(G, {
                            {-51, "down LEFT RETURN"}, // held since before the garage opened
                            {20, "up LEFT RETURN"},
                            {60, "tap RIGHT"},
                            {70, "tap RIGHT"},
                            {80, "tap LEFT"},
                            {90, "down RIGHT"},
                            {120, "up RIGHT"},
                            {180, "down RETURN"}, // held on into the mission panel
                            {250, "up RETURN"},
                            {930, "tap BACK"}, // back to the top menu with two targets marked
                            {970, "tap BACK"},
                            {980, "down BACK RETURN"},
                            {981, "up BACK RETURN"},
                        });
    TracedRun run = RunGarage("garage_top_menu", script, G + 1030);
    ASSERT_EQ(run.At(G - 1).Num("phase.menu"), PHASE_START)
        << "the title no longer ends where this script expects";
    ASSERT_EQ(run.At(G).Num("phase.menu"), PHASE_RUN);

    ExpectFrames(
        run, {
                 // The shutter opens in 40 frames; then the side bars (9 frames) and the frame (28) slide in
                 // together.
                 {G, "garage.shutter", -8},
                 {G + 38, "garage.shutter", -312},
                 {G + 39, "garage.shutter", -320},
                 {G + 39, "garage.sideX", -45},
                 {G + 39, "garage.frameY", -450},
                 {G + 40, "garage.sideX", -40},
                 {G + 40, "garage.frameY", -435},
                 {G + 48, "garage.sideX", 0},
                 {G + 60, "garage.sideX", 0},
                 {G + 66, "garage.frameY", -45},
                 {G + 67, "garage.frameY", -30},
                 {G + 80, "garage.frameY", -30},
                 // The highlight pulses from the first frame with the frame in place: 4 … 200 … 0, rest, 4.
                 {G + 67, "garage.cursorAlpha", 0},
                 {G + 68, "garage.cursorAlpha", 4},
                 {G + 117, "garage.cursorAlpha", 200},
                 {G + 118, "garage.cursorAlpha", 196},
                 {G + 167, "garage.cursorAlpha", 0},
                 {G + 168, "garage.cursorAlpha", 0},
                 {G + 169, "garage.cursorAlpha", 4},
                 // Right from 1 wraps to 0, Left from 0 wraps to 1; a held Right moves once.
                 {G + 60, "garage.item", 1},
                 {G + 70, "garage.item", 0},
                 {G + 80, "garage.item", 1},
                 {G + 90, "garage.item", 0},
                 // Enter held acts once: the frame slides away (15 a frame) and the mission panel opens.
                 {G + 180, "garage.itemChosen", 1},
                 {G + 181, "menuState", MENU_RETURN},
                 {G + 181, "garage.frameY", -45},
                 {G + 208, "garage.frameY", -450},
                 {G + 208, "menuState", MENU_RETURN},
                 {G + 209, "menuState", MENU_MISSION},
                 {G + 209, "garage.itemChosen", 0},
                 {G + 930, "garage.mission.marked", 6},
                 // Back: the panels close and the briefing starts over; the frame slides back in.
                 {G + 930, "menuState", MENU_RETURN},
                 {G + 931, "garage.mission.mapClock", 0},
                 {G + 931, "garage.mission.textClock", 0},
                 {G + 931, "garage.mission.marked", 0},
                 {G + 943, "garage.mission.briefingY", -336},
                 {G + 958, "garage.frameY", -30},
                 {G + 958, "menuState", MENU_RETURN},
                 {G + 959, "menuState", MENU_TOP},
                 {G + 959, "garage.item", 0},
                 // Enter with Back in the top menu: Back is ignored, Enter chooses.
                 {G + 980, "garage.itemChosen", 1},
                 {G + 1009, "menuState", MENU_MISSION},
                 {G + 1021, "garage.mission.briefingY", 54},
                 {G + 1021, "garage.mission.mapClock", 1},
                 {G + 1021, "garage.mission.textClock", 1},
                 {G + 1021, "garage.mission.marked", 0},
             });
    // Keys held when the garage opened do nothing until released.
    ExpectSteady(run, G, G + 59, "garage.item", 0);
    ExpectSteady(run, G, G + 179, "garage.itemChosen", 0);
    ExpectSteady(run, G + 90, G + 179, "garage.item", 0);
    // The Enter still held when the panel opened leaves the confirmation shut.
    ExpectSteady(run, G + 209, G + 919, "garage.mission.open", 0);
    // Back in the top menu does nothing.
    ExpectSteady(run, G + 959, G + 979, "menuState", MENU_TOP);
}

// The mission panel opened at G + 70: the frames are in 13 updates after it opened, and the briefing's
// clocks count from there (frame B + n is the briefing's update n until the confirmation opens).
TEST(GarageMissionScript, BriefsConfirmsAndFadesIntoTheBattle) {
    constexpr int B = G + 110;
    const std::string script = TITLE + From(G, {{70, "tap RETURN"}}) +
                               From(B, {
                                           {600, "tap RETURN"}, // confirmation at map clock 600
                                           {620, "tap LEFT"},
                                           {650, "tap BACK"},
                                           {700, "tap RETURN"},
                                           {710, "tap RIGHT"},
                                           {720, "tap RETURN"}, // on cancel: closes
                                           {730, "tap LEFT"},
                                           {740, "tap RETURN"},
                                           {750, "tap RETURN"}, // on start
                                       });
    TracedRun run = RunGarage("garage_mission", script, B + 840);
    ASSERT_EQ(run.At(G).Num("phase.menu"), PHASE_RUN);

    ExpectFrames(
        run,
        {
            // 13 updates of 30 from -336 bring the frames and the objective to 54.
            {G + 98, "garage.mission.frameY", -336},
            {G + 99, "menuState", MENU_MISSION},
            {G + 99, "garage.mission.frameY", -306},
            {G + 99, "garage.mission.briefingY", -306},
            {G + 99, "garage.mission.textY", -306},
            {G + 110, "garage.mission.briefingY", 24},
            {G + 111, "garage.mission.frameY", 54},
            {G + 111, "garage.mission.briefingY", 54},
            {G + 111, "garage.mission.textY", 54},
            {G + 110, "garage.mission.textClock", 0},
            {B + 1, "garage.mission.textClock", 1},
            // Sentence 1 (56 bytes) from 51: one character every 7 updates, all typed at 245, shown to 299.
            {B + 50, "garage.mission.visible", 0},
            {B + 51, "garage.mission.length", 28},
            {B + 55, "garage.mission.visible", 0},
            {B + 56, "garage.mission.visible", 2},
            {B + 244, "garage.mission.visible", 54},
            {B + 245, "garage.mission.visible", 56},
            {B + 299, "garage.mission.visible", 56},
            // Sentence 2 (116 bytes) from 351, sentence 3 (42) from 901.
            {B + 350, "garage.mission.visible", 0},
            {B + 351, "garage.mission.length", 58},
            {B + 357, "garage.mission.visible", 2},
            // The map: targets appear at 330, blink twice, stay from 450; the arrow runs from 551.
            {B + 329, "garage.mission.blink", 0},
            {B + 330, "garage.mission.blink", 1},
            {B + 360, "garage.mission.blink", 0},
            {B + 390, "garage.mission.blink", 1},
            {B + 420, "garage.mission.blink", 0},
            {B + 450, "garage.mission.blink", 1},
            {B + 550, "garage.mission.moving", 0},
            {B + 551, "garage.mission.moving", 1},
            // The confirmation freezes the briefing where it stood; Left inside it moves the choice.
            {B + 600, "garage.mission.open", 1},
            {B + 600, "garage.mission.mapClock", 600},
            {B + 620, "garage.mission.choice", 1},
            // Back only closes it; the briefing resumes from where it stopped.
            {B + 650, "garage.mission.open", 0},
            {B + 650, "menuState", MENU_MISSION},
            {B + 651, "garage.mission.mapClock", 601},
            {B + 651, "garage.mission.choice", 0},
            // Enter on cancel closes it; Left while closed leaves the choice on start.
            {B + 710, "garage.mission.choice", 1},
            {B + 720, "garage.mission.open", 0},
            {B + 730, "garage.mission.choice", 0},
            {B + 740, "garage.mission.open", 1},
            {B + 749, "garage.mission.start", 0},
            // Enter on start: the music fades by 100 a frame, the screen is black after 85 frames and the
            // scene ends in the 86th.
            {B + 749, "garage.fade", 0},
            {B + 750, "garage.mission.start", 1},
            {B + 750, "garage.fade", 3},
            {B + 750, "garage.bgmVolume", -100},
            {B + 751, "garage.bgmVolume", -200},
            {B + 833, "garage.fade", 252},
            {B + 834, "garage.fade", 255},
            {B + 834, "phase.menu", PHASE_RUN},
            {B + 835, "phase.menu", PHASE_END},
            {B + 836, "phase.menu", PHASE_IDLE},
            {B + 836, "phase.intro", PHASE_RUN},
        });
    ExpectSteady(run, B + 245, B + 299, "garage.mission.length", 28);
    for (const char* path : {"garage.mission.mapClock", "garage.mission.textClock", "garage.mission.visible",
                             "garage.mission.arrowX", "garage.mission.arrowY"})
        ExpectSteady(run, B + 600, B + 650, path, run.At(B + 600).Num(path));
    ExpectSteady(run, B + 600, B + 649, "menuState", MENU_MISSION);
    ExpectSteady(run, B + 750, B + 834, "garage.mission.start", 1);
}

// The later sentences and marks, on a briefing left to run with the panel open.
TEST(GarageMissionScript, BriefingRunsItsWholeTimeline) {
    constexpr int B = G + 110;
    TracedRun run = RunGarage("garage_briefing", TITLE + From(G, {{70, "tap RETURN"}}), B + 1050);
    ExpectFrames(run,
                 {
                     {B + 639, "garage.mission.marked", 0},
                     {B + 640, "garage.mission.marked", 4}, // right target, as the arrow turns to the top one
                     {B + 640, "garage.mission.arrowX", 480},
                     {B + 640, "garage.mission.arrowY", 98},
                     {B + 705, "garage.mission.marked", 6},
                     {B + 769, "garage.mission.moving", 1},
                     {B + 770, "garage.mission.moving", 0},
                     {B + 770, "garage.mission.marked", 7},
                     {B + 770, "garage.mission.arrowX", 435},
                     {B + 770, "garage.mission.arrowY", 163},
                     {B + 756, "garage.mission.visible", 116},
                     {B + 849, "garage.mission.visible", 116},
                     {B + 900, "garage.mission.visible", 0},
                     {B + 901, "garage.mission.length", 21},
                     {B + 1043, "garage.mission.visible", 42},
                     {B + 1050, "garage.mission.visible", 42},
                 });
    // Typing passes the four single-byte characters of sentence 2 two at a time, on even counts only.
    for (int f = B + 351; f <= B + 849; ++f) ASSERT_EQ(run.At(f).Int("garage.mission.visible") % 2, 0) << f;
}

TEST(BriefingTextBytes, CountsStopBetweenShiftJisCharacters) {
    const std::string text = Utf8ToCp932("敵に \n相手");
    ASSERT_EQ(text.size(), 10u);
    struct Case {
        int bytes;
        int whole;
    } cases[] = {{0, 0}, {1, 0}, {2, 2},   {3, 2},    {4, 4}, {5, 5},
                 {6, 6}, {7, 6}, {10, 10}, {116, 10}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(WholeCharacterBytes(text.c_str(), c.bytes), c.whole) << c.bytes;
    // A lead byte at the very end has no trail byte to wait for: it counts alone.
    EXPECT_EQ(WholeCharacterBytes("a\x82", 2), 2);
}

// The whole loop in one run: title, garage, mission, a lost battle, the result screen, the garage again
// from its start on item 0, a second mission. The battle's length depends on the fight, so two probe
// runs find where the battle and the result screen begin.
std::string Shifted(const std::string& script, int by) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        int frame = 0;
        std::string rest;
        if (!(words >> frame)) continue;
        std::getline(words, rest);
        out += std::to_string(frame + by) + rest + "\n";
    }
    return out;
}

TEST(GarageLoopScript, ResultLeadsBackIntoAFreshGarageAndASecondMission) {
    const std::string way = ReadScriptFile("into_battle.script");
    TracedRun probe = RunTracedScript("garage_loop_probe", way, 2500, "", {},
                                      [](const TraceValue& f) { return f.Num("phase.battle") == PHASE_RUN; });
    const int battle = probe.FirstWith("phase.battle", PHASE_RUN);
    ASSERT_GT(battle, 0) << "into_battle.script never reached the battle";
    const std::string fight = way + Shifted(ReadScriptFile("support_orders_then_defeat.script"), battle - 1);
    TracedRun lost = RunTracedScript("garage_loop_defeat", fight, battle + 12000, "", {},
                                     [](const TraceValue& f) { return f.Num("phase.result") == PHASE_RUN; });
    EXPECT_EQ(lost.run.status, 0) << lost.run.stderrText;
    const int result = lost.FirstWith("phase.result", PHASE_RUN);
    ASSERT_GT(result, 0) << "the battle was never lost";

    // Enter held from the result's first update ends it on its 190th; the garage opens in the next frame
    // with Enter still held, which it ignores until released; then three taps start the second mission.
    const std::string back = From(result, {{0, "down RETURN"},
                                           {210, "up RETURN"},
                                           {280, "tap RETURN"},
                                           {340, "tap RETURN"},
                                           {370, "tap RETURN"}});
    TracedRun loop = RunGarage("garage_loop", fight + back, result + 1200);
    const int garage = result + 190;
    ASSERT_EQ(loop.At(garage - 1).Num("phase.result"), PHASE_END);
    ExpectFrames(loop, {
                           {garage, "phase.menu", PHASE_RUN},
                           {garage, "menuState", MENU_TOP},
                           {garage, "garage.item", 0},
                           {garage, "garage.shutter", -8},
                           {garage, "garage.frameY", -450},
                           {garage, "garage.sideX", -45},
                           {garage, "garage.fade", 0},
                           {garage, "garage.mission.start", 0},
                           {garage, "garage.mission.open", 0},
                           {garage, "garage.mission.textClock", 0},
                           {garage, "garage.mission.briefingY", -336},
                           {garage + 67, "garage.frameY", -30},
                           {garage + 68, "garage.cursorAlpha", 4},
                       });
    ExpectSteady(loop, garage, garage + 89, "garage.itemChosen", 0);
    // The second mission's briefing starts from nothing marked, and the mission starts again.
    const int briefing = loop.FirstWith("garage.mission.mapClock", 1, garage);
    ASSERT_GT(briefing, 0);
    EXPECT_EQ(loop.At(briefing).Num("garage.mission.marked"), 0);
    const int intro = loop.FirstWith("phase.intro", PHASE_RUN, garage);
    ASSERT_GT(intro, 0) << "the second mission never started";
    EXPECT_EQ(loop.At(intro).At("objects").items.size(), 10u) << "a fresh battle with its six enemies";
    EXPECT_EQ(loop.At(intro).Num("garage.fade"), 255);
}

} // namespace
