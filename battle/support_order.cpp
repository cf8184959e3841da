/*
 * Holds the one standing order shared by the support tanks' drivers, initially to follow.
 */
#include "battle/support_order.h"

int g_SupportOrder = ORDER_FOLLOW;
