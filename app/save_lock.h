// The lock that lets one copy of the game at a time play on a save: an flock on a lock file beside it,
// held until the process ends, so a crash never leaves it held. The lock file is opened without
// following a link or waiting on a FIFO; anything but a regular file there is reported and left alone.
#pragma once

#include <string>

enum class SaveLock {
    HELD,     // this copy holds it
    TAKEN,    // another running copy holds it
    UNUSABLE, // no lock can be had (the reason is on stderr); the game plays and saves without one
};

SaveLock LockSave(const std::string& lockPath);
