// MessageBoxA over SDL's message box. A Yes/No question can be answered in advance (the harness's
// --windowed and --fullscreen); in a headless run nothing is shown: a question is answered no and an
// error box goes to stderr. A box that is not a question also goes to stderr when it is shown, for whoever
// reads the terminal. When SDL cannot show a box (no display, or no font for X11's boxes and no zenity),
// the text goes to stderr and the safe answer is taken: no, or OK.
#include "platform/window/internal/window_local.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

namespace {

int g_presetAnswer = 0;
std::string g_yes = "はい (Yes)";
std::string g_no = "いいえ (No)";

constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONMASK = 0xF0;

bool IsQuestion(UINT type) {
    return (type & MB_TYPEMASK) == MB_YESNO;
}
int SafeAnswer(UINT type) {
    return IsQuestion(type) ? IDNO : IDOK;
}

void PrintBox(LPCSTR text, LPCSTR caption, const char* note) {
    std::fprintf(stderr, "velkaro: %s%s%s\n", caption && caption[0] != ' ' ? caption : "",
                 caption && caption[0] != ' ' ? ": " : "", text ? text : "");
    if (note) std::fprintf(stderr, "velkaro: %s\n", note);
}

int ShowSdlBox(LPCSTR text, LPCSTR caption, UINT type) {
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, g_yes.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, g_no.c_str()},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
    };
    bool question = IsQuestion(type);
    SDL_MessageBoxData box{};
    box.flags = (type & MB_ICONMASK) == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::string note = std::string("(no message box could be shown: ") + SDL_GetError() + ")";
        if (question) note += "; answered no";
        if (question)
            PrintBox(text, caption, note.c_str());
        else
            std::fprintf(stderr, "velkaro: %s\n", note.c_str());
        return SafeAnswer(type);
    }
    // Closing the box without choosing is taken as the safe answer.
    return pressed == IDYES || pressed == IDNO || pressed == IDOK ? pressed : SafeAnswer(type);
}

} // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    if (IsQuestion(type) && g_presetAnswer != 0) return g_presetAnswer;
    if (WindowIsHeadless()) {
        PrintBox(text, caption, IsQuestion(type) ? "(headless run; answered no)" : nullptr);
        return SafeAnswer(type);
    }
    if (!IsQuestion(type)) PrintBox(text, caption, nullptr);
    return ShowSdlBox(text, caption, type);
}

void WindowNameAnswers(const std::string& yes, const std::string& no) {
    g_yes = yes;
    g_no = no;
}

void WindowAnswerQuestionsWith(int answer) {
    g_presetAnswer = answer;
}
