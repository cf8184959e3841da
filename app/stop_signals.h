// The signals that ask a program to end (SIGHUP when its terminal closes, SIGINT, SIGTERM, SIGQUIT):
// the game ends on them as it does when its window is closed, saving the progress first, with the same
// status. The handler
// only notes the signal; the frame loop sees it before the next frame and stops, and the save is made
// there, outside the handler. A signal ignored when the game started (nohup) stays ignored.
#pragma once

// Before SDL starts, which then leaves these signals to the game.
void InstallStopSignals();
// The signal that asked the game to end; 0 while none has.
int StopSignalReceived();
