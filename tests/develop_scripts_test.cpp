// The garage's development side in whole headless runs, checked through the trace and the save file:
// purchases in the hull and weapon upgrade panels, the way between the panels, the second weapon's
// levels kept for the next run, and a reload upgrade shortening the next battle's reload.
//
// Every run starts with into_development.script (the development menu reads its keys from frame 783);
// the cases' own keys follow at fixed frames. The hull panel, reached with Down and Enter at 790 and
// 800, reads its keys from frame 829; the main weapon's panel (Enter at 800 and 840) from frame 869.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/traced_run.h"

namespace {

std::string Save(std::int32_t money, std::vector<std::int32_t> weapon, std::vector<std::int32_t> hull) {
    return Int32Bytes({money, weapon[0], hull[0], weapon[1], hull[1], weapon[2], hull[2]});
}

std::vector<int> Levels(const TraceValue& frame, const std::string& path) {
    std::vector<int> levels;
    for (const TraceValue& level : frame.At(path).items) levels.push_back(static_cast<int>(level.number));
    return levels;
}

TracedRun RunFromDevelopment(const std::string& name, const std::string& lines, int frames,
                             const std::string& save) {
    return RunTracedScript(name, ReadScriptFile("into_development.script") + lines, frames, save);
}

const std::string INTO_HULL_PANEL = "790 tap DOWN\n800 tap RETURN\n";
constexpr int HULL_KEYS_FROM = 829;

struct Expected {
    int frame;
    int money;
    std::vector<int> hull;
    std::vector<int> price;
    int item;
};

struct HullCase {
    const char* name;
    std::string save;
    std::string keys;
    std::vector<Expected> expected;
    std::vector<std::int32_t> saved;
};

// A case prints as its name: GoogleTest would otherwise print its bytes, pointers and all, into every
// test's listed name, which then changes with each build.
void PrintTo(const HullCase& c, std::ostream* out) {
    *out << c.name;
}

class HullPanel : public testing::TestWithParam<HullCase> {};

TEST_P(HullPanel, BuysWhatThePointsAllowOneLevelPerPress) {
    const HullCase& c = GetParam();
    TracedRun run = RunFromDevelopment(c.name, INTO_HULL_PANEL + c.keys, 980, c.save);
    ASSERT_EQ(run.run.status, 0) << run.run.stderrText;
    ASSERT_EQ(run.At(HULL_KEYS_FROM).Num("garage.hullMenu.y"), 54) << "the hull panel is open";
    for (const Expected& e : c.expected) {
        const TraceValue& frame = run.At(e.frame);
        EXPECT_EQ(frame.Int("money"), e.money) << "frame " << e.frame;
        EXPECT_EQ(Levels(frame, "hull"), e.hull) << "frame " << e.frame;
        EXPECT_EQ(Levels(frame, "garage.hullMenu.price"), e.price) << "frame " << e.frame;
        EXPECT_EQ(frame.Int("garage.hullMenu.item"), e.item) << "frame " << e.frame;
    }
    EXPECT_EQ(Int32Values(run.save), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, HullPanel,
    testing::Values(
        // One point short: Enter does nothing; Up on row 0 wraps to row 2, Down on row 2 back to row 0.
        HullCase{"hull_short",
                 Save(1199, {1, 1, 1}, {1, 1, 1}),
                 "850 tap RETURN\n860 tap UP\n870 tap DOWN\n",
                 {{850, 1199, {1, 1, 1}, {1200, 1200, 1200}, 0},
                  {860, 1199, {1, 1, 1}, {1200, 1200, 1200}, 2},
                  {870, 1199, {1, 1, 1}, {1200, 1200, 1200}, 0}},
                 {1199, 1, 1, 1, 1, 1, 1}},
        // Exactly the price: level 2, no points left and the next price, all in the update of the press.
        HullCase{"hull_exact",
                 Save(1200, {1, 1, 1}, {1, 1, 1}),
                 "850 tap RETURN\n",
                 {{849, 1200, {1, 1, 1}, {1200, 1200, 1200}, 0}, {850, 0, {2, 1, 1}, {2400, 1200, 1200}, 0}},
                 {0, 1, 2, 1, 1, 1, 1}},
        // Level 8 to 9 costs 9600; at level 9 Enter is refused although the points would pay.
        HullCase{"hull_top",
                 Save(20400, {1, 1, 1}, {1, 8, 1}),
                 "850 tap DOWN\n860 tap RETURN\n870 tap RETURN\n",
                 {{859, 20400, {1, 8, 1}, {1200, 9600, 1200}, 1},
                  {860, 10800, {1, 9, 1}, {1200, 10800, 1200}, 1},
                  {975, 10800, {1, 9, 1}, {1200, 10800, 1200}, 1}},
                 {10800, 1, 1, 1, 9, 1, 1}},
        // A held Enter buys once; the next level needs the key released first.
        HullCase{"hull_held",
                 Save(3600, {1, 1, 1}, {1, 1, 1}),
                 "850 down RETURN\n950 up RETURN\n960 tap RETURN\n",
                 {{850, 2400, {2, 1, 1}, {2400, 1200, 1200}, 0},
                  {959, 2400, {2, 1, 1}, {2400, 1200, 1200}, 0},
                  {960, 0, {3, 1, 1}, {3600, 1200, 1200}, 0}},
                 {0, 1, 3, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<HullCase>& info) { return std::string(info.param.name); });

// The second weapon: chosen with Down in the list, one level bought, then Back through the panels in
// turn (upgrade panel → list → development menu → top menu), 13 updates for each slide.
const std::string SECOND_WEAPON_BUY_AND_BACK = "800 tap RETURN\n840 tap DOWN\n850 tap RETURN\n890 tap "
                                               "RETURN\n900 tap BACK\n940 tap BACK\n980 tap BACK\n";

// Both runs in one folder, so the second starts from what the first saved.
TEST(WeaponPanels, SecondWeaponLevelsAreSpentForAndKeptForTheNextRun) {
    GameFolder folder("weapon_second");
    folder.WriteSave(Save(1200, {1, 1, 1}, {1, 1, 1}));
    auto run = [&](int frames) {
        folder.Write("input.txt", ReadScriptFile("into_development.script") + SECOND_WEAPON_BUY_AND_BACK);
        GameRun game = folder.Run({"--headless", "--null-device", "--script", "input.txt", "--frames",
                                   std::to_string(frames), "--trace", "trace.jsonl"});
        EXPECT_EQ(game.status, 0) << game.stderrText;
        return ParseTrace(ReadLines(folder.Path("trace.jsonl")));
    };
    std::vector<TraceValue> first = run(1010);
    ASSERT_EQ(first.size(), 1010u);
    const TraceValue& open = first[876 - 1];
    EXPECT_EQ(open.Num("garage.weaponMenu.y"), 54);
    EXPECT_EQ(open.Int("garage.weaponMenu.weaponIndex"), 1);
    EXPECT_EQ(Levels(open, "garage.chosenWeapon"), (std::vector<int>{1, 1, 1}))
        << "shown from the first frame";

    const TraceValue& bought = first[890 - 1];
    EXPECT_EQ(Levels(bought, "garage.subWeapon"), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(Levels(bought, "weapon"), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(bought.Int("money"), 0);
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1, 1}))
        << "the save keeps its 28 bytes";
    EXPECT_EQ(Int32Values(ReadFile(folder.SecondWeaponPath())), (std::vector<std::int32_t>{2, 1, 1}));

    std::vector<TraceValue> again = run(880);
    ASSERT_EQ(again.size(), 880u);
    EXPECT_EQ(Levels(again[0], "garage.subWeapon"), (std::vector<int>{2, 1, 1})) << "kept";
    EXPECT_EQ(Levels(again[876 - 1], "garage.chosenWeapon"), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(again[876 - 1].Int("money"), 0);
}

TEST(WeaponPanels, BackLeadsFromTheUpgradePanelToTheListThenToTheDevelopmentMenu) {
    TracedRun run =
        RunFromDevelopment("weapon_back", SECOND_WEAPON_BUY_AND_BACK, 1010, Save(0, {1, 1, 1}, {1, 1, 1}));
    ASSERT_EQ(run.run.status, 0) << run.run.stderrText;
    auto y = [&](int frame, const char* panel) {
        return run.At(frame).Num(std::string("garage.") + panel + ".y");
    };
    // Back at 900: the upgrade panel leaves in 13 updates, then the list comes back in 13.
    EXPECT_EQ(run.At(900).Int("garage.weaponMenu.exit"), 1);
    EXPECT_EQ(y(913, "weaponMenu"), -336);
    EXPECT_EQ(run.At(914).Int("garage.weaponChoice.chosen"), 0);
    EXPECT_EQ(y(927, "weaponChoice"), 54);
    EXPECT_EQ(y(927, "develop"), -336) << "the list, not the development menu";
    // Back at 940: the list leaves, the development menu returns and the garage's Back is free again.
    EXPECT_EQ(y(953, "weaponChoice"), -336);
    for (int frame = 800; frame <= 967; ++frame)
        ASSERT_EQ(run.At(frame).Int("garage.develop.busy"), 1) << "frame " << frame;
    EXPECT_EQ(y(967, "develop"), 54);
    EXPECT_EQ(run.At(968).Int("garage.develop.busy"), 0);
    // Back at 980 is the garage's: the development menu slides away and the top menu returns.
    EXPECT_EQ(run.At(980).Int("menuState"), 4);
    EXPECT_EQ(y(993, "develop"), -336);
    EXPECT_EQ(run.FirstWith("menuState", 3, 980), 1009);
}

// A reload level bought in the garage, then the mission: held fire shoots every 173 frames (346
// battle updates) instead of 174.
TEST(WeaponPanels, AReloadLevelBoughtShortensTheNextBattlesReload) {
    const std::string keys =
        "800 tap RETURN\n840 tap RETURN\n880 tap DOWN\n890 tap RETURN\n900 tap BACK\n940 tap BACK\n980 tap "
        "BACK\n"
        "1020 tap LEFT\n1030 tap RETURN\n1100 tap RETURN\n1110 tap RETURN\n"
        // The battle runs from frame 1750: the gun is raised so that the shells meet nothing.
        "1750 tap 2\n1754 mouse 0 -100\n1759 down LBUTTON\n2150 up LBUTTON\n";
    TracedRun run = RunFromDevelopment("weapon_reload", keys, 2160, Save(1200, {1, 1, 1}, {1, 1, 1}));
    ASSERT_EQ(run.run.status, 0) << run.run.stderrText;
    EXPECT_EQ(Levels(run.At(890), "weapon"), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(run.At(890).Int("money"), 0);
    ASSERT_EQ(run.FirstWith("phase.battle", 1), 1750);

    auto shells = [&](int frame) {
        int count = 0;
        for (const TraceValue& object : run.At(frame).At("objects").items) count += object.Num("kind") == 3;
        return count;
    };
    std::vector<int> shots;
    for (int frame = 1751; frame <= 2160; ++frame)
        if (shells(frame) > shells(frame - 1)) shots.push_back(frame);
    EXPECT_EQ(shots, (std::vector<int>{1759, 1932, 2105}));
    EXPECT_EQ(Int32Values(run.save), (std::vector<std::int32_t>{0, 1, 1, 2, 1, 1, 1}));
}

} // namespace
