// The quit dialog over the frozen game: EndGame.bmp centred on the screen and a frame over the chosen
// answer, yes on the left (x 260), no on the right (x 375); Left and Right move the frame, Enter answers.
// Its resources exist from the first garage frame (CreateQuitDialog, from BeginGarage) until the next
// return to the title. The frame's position survives openings and returns to the title.
#pragma once

class CJsonLine;

enum QuitAnswer : int {
    QUIT_NO_ANSWER = 0,
    QUIT_YES = 1,
    QUIT_NO = 2,
};

void CreateQuitDialog();
// Called every frame in which the dialog is open; Enter is read as held, not as a fresh press.
int QuitDialogAnswer();
void DrawQuitDialog();
void ReleaseQuitDialog();

// The frame's position as the trace's "quitCursor".
void WriteQuitDialogTrace(CJsonLine& json);
