// The counter gate every garage menu reads its keys through. A menu keeps one counter, adds 1 to it at
// the end of each of its updates, and asks GateKey for its keys in a fixed order: a key that is down acts
// only when the counter is above 2, and being down puts the counter back to 0 whether it acted or not.
// So holding a key acts once, the next action needs the keys up for at least two updates, and of several
// keys down together only the first asked acts.
#pragma once

#include <cstdint>

// True when `vk` is down and the gate is open; resets `counter` whenever the key is down.
bool GateKey(int vk, std::int32_t& counter);
