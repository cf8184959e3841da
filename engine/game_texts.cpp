// The game's texts in the player's language (game_texts.h).
#include "engine/game_texts.h"

#include <cstdio>
#include <map>

#include "platform/base/report_once.h"
#include "platform/files/localised_file.h"
#include "platform/files/po_file.h"
#include "platform/graphics/font.h"

namespace {

// Both maps hold the same contexts, since cp932 is filled from utf8, so a text missing from one is
// missing from the other.
struct TextTable {
    bool chosen = false;
    std::string language = GAME_LANGUAGE;
    PoTexts utf8;
    std::map<std::string, std::string> cp932;
};

// Built on the first call, so it is ready even for a caller that runs while globals are being
// constructed.
TextTable& Table() {
    static TextTable table;
    return table;
}

std::string TablePath(const std::string& language) {
    return "./data/po/" + language + ".po";
}

// Reads into a local first: on failure the caller's table keeps its language and texts, and false
// is returned.
bool ReadTable(const std::string& language, TextTable* table) {
    PoTexts texts;
    std::string error;
    if (!ReadPoTexts(TablePath(language).c_str(), &texts, &error)) {
        std::fprintf(stderr, "velkaro: the texts in '%s' cannot be read: %s\n", language.c_str(), error.c_str());
        return false;
    }
    table->language = language;
    table->utf8 = std::move(texts);
    table->cp932.clear();
    // Converted once here, so GameTextCp932 can return a reference to a stored string.
    for (const auto& [context, text] : table->utf8) table->cp932[context] = Utf8ToCp932(text);
    return true;
}

const TextTable& ChosenTable() {
    if (!Table().chosen) UseGameLanguage(GAME_LANGUAGE);
    return Table();
}

// A miss returns a reference to one static empty string, so the result outlives the call.
const std::string& Lookup(const std::map<std::string, std::string>& texts, const std::string& context) {
    static const std::string none;
    auto found = texts.find(context);
    if (found != texts.end()) return found->second;
    if (FirstReportOf(("text " + context).c_str()))
        std::fprintf(stderr, "velkaro: the texts in '%s' have no '%s'\n", ChosenTable().language.c_str(),
                     context.c_str());
    return none;
}

} // namespace

void UseGameLanguage(const std::string& language) {
    TextTable table;
    // Set before reading, so that even when no table can be read ChosenTable does not try again on
    // every lookup.
    table.chosen = true;
    if (!ReadTable(language, &table) && language != GAME_LANGUAGE) ReadTable(GAME_LANGUAGE, &table);
    Table() = std::move(table);
    // The game's own pictures are its Japanese ones; another language's replace those it has.
    UseLocalisedFolder(Table().language == GAME_LANGUAGE ? "" : Table().language);
}

const std::string& GameLanguage() {
    return ChosenTable().language;
}

// The reference points into the current table, so it must not be kept across a call to
// UseGameLanguage, which replaces the maps.
const std::string& GameText(const std::string& context) {
    return Lookup(ChosenTable().utf8, context);
}

const std::string& GameTextCp932(const std::string& context) {
    return Lookup(ChosenTable().cp932, context);
}
