// Private to the layer: ALSA's own error printer off the terminal. Without a sound card the library
// writes a line to stderr for each step of its configuration that fails, eight or so before SDL even
// reports that no device could be opened; the game says it once itself ("playing silently"), with the
// reason SDL gives.
#pragma once

// Before SDL first opens ALSA. Does nothing where the library is not installed.
void KeepAlsaQuiet();
