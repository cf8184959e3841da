// Choosing the player's language at start (language_choice.h).
#include "app/language_choice.h"

#include "engine/game_texts.h"
#include "engine/settings.h"
#include "platform/base/locale_language.h"
#include "platform/harness/harness.h"
#include "platform/window/window.h"

std::string ResolveLanguage(const std::string& choice) {
    if (choice.empty() || choice == "auto") return LocaleLanguage();
    return choice;
}

// --lang over the settings file's language. A replay is in its record's language unless --lang asks for
// another.
void ChooseGameLanguage() {
    std::string choice = HarnessOptionsInUse().language;
    const RecordStart* replay = HarnessReplayStart();
    if (choice.empty() && replay && !replay->language.empty()) choice = replay->language;
    if (choice.empty()) choice = SettingText("language");
    UseGameLanguage(ResolveLanguage(choice));
    WindowNameAnswers(GameText("dialog.yes"), GameText("dialog.no"));
}
