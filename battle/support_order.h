// The player's standing order to the three support tanks, given with the keys 1 to 4 and read by their
// drivers.
#pragma once

enum SupportOrder : int {
    ORDER_FOLLOW = 0,  // drive in a column behind the player
    ORDER_HOLD = 1,    // brake and stay
    ORDER_ROAM = 2,    // wander the field
    ORDER_ESCORT = 3,  // keep stations around the player
};

extern int g_SupportOrder;
