// The settings screen: a panel over the frozen game, opened with F1 once the title's prompt has shown,
// with a page of display and sound settings, one of the mouse and controller and one of the battle's key
// bindings. Up and Down choose a row (the top row holds the pages' tabs), Left and Right change its value
// or the page, Enter turns a choice round, waits for the key of a binding (Esc cancels the wait) or
// restores the defaults; Backspace, Esc and F1 close it. Every change is in force at once and written to
// the settings file (settings.h); a key another action already drives is refused, naming both actions.
//
// Its pictures and sounds exist only while it is open, so a run that never opens it holds and draws
// nothing more than before; the trace names it from its first opening on.
#pragma once

class CJsonLine;

void OpenSettingsScreen();
bool SettingsScreenIsOpen();
// Called every frame in which it is open. False once it has closed, its resources released; the keys
// still down then are held from the game below until they are let go.
bool UpdateSettingsScreen();
void DrawSettingsScreen();
// Its resources, when the game ends with it open.
void ReleaseSettingsScreen();

// "settingsScreen", once it has been opened: whether it is open, the page, the row, the row's setting and
// value (as the trace's first line writes settings), whether a binding waits for its key, and the words of
// the last message.
void WriteSettingsScreenTrace(CJsonLine& json);
