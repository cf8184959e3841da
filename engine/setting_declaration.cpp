// The kinds of setting and the check of a value against its setting (setting_declaration.h).
#include "engine/setting_declaration.h"

#include "platform/window/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Turns a raw value, as read from text or handed over by a caller, into the form its declaration
// asks for, or into a sentence saying why it does not fit. CheckSettingValue picks the check for
// the kind through CheckKnownKind. A check that fails returns false and fills *problem only when
// it knows more than "wrong type"; the general wording is added at the end. *value is written only
// on success. The functions keep no state of their own; the builders below make the records they
// check against.
std::string NumberText(double value) {
    char text[32];
    // Without a format, to_chars gives the shortest text that reads back as the same double: 0.1
    // gives 0.1, 20.0 gives 20. It writes no terminator, so the string is built from the start and
    // the returned end pointer.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

const char* KindWantedText(SettingKind kind) {
    switch (kind) {
    case SettingKind::BOOL:
        return "true or false";
    case SettingKind::INT:
        return "a whole number";
    case SettingKind::NUMBER:
        return "a number";
    case SettingKind::CHOICE:
        return "a text";
    case SettingKind::KEYS:
        return "a key name or a list of key names";
    }
    return "";
}

// Keys the game keeps for itself everywhere: a battle action bound there would never act, or would open
// something else as well.
const char* ReservedKeyUse(const std::string& name) {
    // An exact, case-sensitive comparison, so the caller must pass the canonical spelling, not the
    // player's.
    if (name == "Escape") return "opens the quit dialog";
    if (name == "F1") return "opens the settings";
    if (name == "F11") return "switches full screen";
    if (name == "F12") return "saves a screenshot";
    return nullptr;
}

// Goes from name to code and back to a name, so spellings that give the same code end as one
// string. Later tests for repeated or shared keys can then compare plain text.
bool CheckKeyName(const std::string& given, std::string* canonical, std::string* problem) {
    int code = InputCodeFromName(given.c_str());
    if (code < 0) {
        *problem = Quoted(given) + " is not a key name";
        return false;
    }
    *canonical = InputCodeName(code);
    if (const char* use = ReservedKeyUse(*canonical)) {
        *problem = *canonical + " " + use + " and cannot be bound";
        return false;
    }
    return true;
}

bool CheckKeys(const SettingValue& raw, SettingValue* value, std::string* problem) {
    std::vector<std::string> given;
    // One string counts as a list of one. A value of another type leaves *problem empty, which
    // lets CheckSettingValue word the refusal.
    if (const auto* one = std::get_if<std::string>(&raw))
        given.push_back(*one);
    else if (const auto* list = std::get_if<std::vector<std::string>>(&raw))
        given = *list;
    else
        return false;
    if (given.empty()) {
        *problem = "needs at least one key";
        return false;
    }
    std::vector<std::string> keys;
    for (const std::string& name : given) {
        std::string canonical;
        if (!CheckKeyName(name, &canonical, problem)) return false;
        // A repeated key is dropped and the first position kept: W, Up, W becomes W, Up.
        if (std::find(keys.begin(), keys.end(), canonical) == keys.end()) keys.push_back(canonical);
    }
    *value = keys;
    return true;
}

bool CheckRange(const SettingDeclaration& declared, double number, std::string* problem) {
    // Both ends are allowed. The test asks for "inside" rather than "outside" because NaN fails
    // every comparison and is refused this way.
    if (number >= declared.min && number <= declared.max) return true;
    *problem =
        NumberText(number) + " is out of range " + NumberText(declared.min) + " to " + NumberText(declared.max);
    return false;
}

bool CheckKnownKind(const SettingDeclaration& declared, const SettingValue& raw, SettingValue* value,
                    std::string* problem) {
    switch (declared.kind) {
    case SettingKind::BOOL:
        if (!std::holds_alternative<bool>(raw)) return false;
        *value = raw;
        return true;
    case SettingKind::INT: {
        const auto* whole = std::get_if<std::int64_t>(&raw);
        if (!whole) return false;
        if (!CheckRange(declared, static_cast<double>(*whole), problem)) return false;
        *value = *whole;
        return true;
    }
    case SettingKind::NUMBER: {
        // A whole number is widened, so 2 is stored as 2.0. A NUMBER setting must hold a double,
        // since SettingNumber looks for exactly that type.
        double number = 0;
        if (const auto* whole = std::get_if<std::int64_t>(&raw))
            number = static_cast<double>(*whole);
        else if (const auto* real = std::get_if<double>(&raw))
            number = *real;
        else
            return false;
        if (!CheckRange(declared, number, problem)) return false;
        *value = number;
        return true;
    }
    case SettingKind::CHOICE: {
        const auto* text = std::get_if<std::string>(&raw);
        if (!text) return false;
        if (std::find(declared.choices.begin(), declared.choices.end(), *text) == declared.choices.end()) {
            std::string list;
            for (const std::string& c : declared.choices) list += (list.empty() ? "" : ", ") + Quoted(c);
            *problem = Quoted(*text) + " is not one of " + list;
            return false;
        }
        *value = raw;
        return true;
    }
    case SettingKind::KEYS:
        return CheckKeys(raw, value, problem);
    }
    return false;
}

} // namespace

SettingDeclaration BoolSetting(const char* name, bool fallback) {
    return SettingDeclaration{name, SettingKind::BOOL, 0, 0, {}, fallback};
}

SettingDeclaration IntSetting(const char* name, std::int64_t min, std::int64_t max, std::int64_t fallback) {
    return SettingDeclaration{name, SettingKind::INT, static_cast<double>(min), static_cast<double>(max),
                       {},   fallback};
}

SettingDeclaration NumberSetting(const char* name, double min, double max, double fallback) {
    return SettingDeclaration{name, SettingKind::NUMBER, min, max, {}, fallback};
}

SettingDeclaration ChoiceSetting(const char* name, std::vector<std::string> choices, const char* fallback) {
    // The explicit std::string matters: under older variant rules a bare const char* converts to
    // bool and would be stored as true.
    return SettingDeclaration{name, SettingKind::CHOICE, 0, 0, std::move(choices), std::string(fallback)};
}

SettingDeclaration KeysSetting(const char* name, std::vector<std::string> fallback) {
    return SettingDeclaration{name, SettingKind::KEYS, 0, 0, {}, std::move(fallback)};
}

// The pointer leads into the table itself, so the caller does not own it. Null means the name is
// unknown.
const SettingDeclaration* FindSettingDeclaration(const std::string& name) {
    for (const SettingDeclaration& declared : SettingDeclarations())
        if (name == declared.name) return &declared;
    return nullptr;
}

bool CheckSettingValue(const SettingDeclaration& declared, const SettingValue& raw, SettingValue* value,
                       std::string* problem) {
    // Cleared first because an empty text after the check is the sign of a wrong type.
    problem->clear();
    if (CheckKnownKind(declared, raw, value, problem)) return true;
    // For example, the text fast given to an INT setting yields: "fast" is not a whole number.
    if (problem->empty()) *problem = SettingValueText(raw) + " is not " + KindWantedText(declared.kind);
    return false;
}

const char* SettingKindWanted(SettingKind kind) {
    return KindWantedText(kind);
}

std::string SettingValueText(const SettingValue& value) {
    // The overload is chosen by the type the value holds, so a bool prints as true and not as 1.
    struct Text {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return NumberText(d); }
        std::string operator()(const std::string& s) const { return Quoted(s); }
        std::string operator()(const std::vector<std::string>& keys) const {
            std::string list;
            for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + Quoted(k);
            return "[" + list + "]";
        }
    };
    return std::visit(Text{}, value);
}
