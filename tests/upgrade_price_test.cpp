// The upgrade price rule, worked in single precision, gives 1200 points per level at every level a stat
// can be bought from.
#include <gtest/gtest.h>

#include "garage/streng_panel.h"

TEST(UpgradePrice, IsTwelveHundredTimesTheLevelAtEveryBuyableLevel) {
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(UpgradePrice(level), 1200 * level) << "level " << level;
}
