// Hashing the game's state into named parts and comparing them (state_check.h).
#include "platform/harness/internal/state_check.h"

#include <charconv>
#include <cstdio>

namespace {

// Breaks a JSON text of the game's state into named parts, hashes each, and carries the hashes
// through a one-line text form so that two runs can be compared. StatePartsOf makes one part for
// each top-level member, or one for each element of a list of objects; CheckLine writes the parts
// and ParseCheckLine reads them back. DifferingParts then names the parts that do not agree, which
// tells where two runs went apart and not just that they did. Text without the expected object
// shape is hashed whole under the name "state".
std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Walks one JSON value starting at `at` and returns where it ends. Only the nesting and the strings
// matter here: the text is the game's own, so anything else is taken as it comes.
size_t ValueEnd(std::string_view text, size_t at) {
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the enclosing object or list, so the value
            // ends before it.
            if (depth == 0) return at;
            --depth;
        } else if (c == ',' && depth == 0) return at;
    }
    return at;
}

// A list of objects is split into its elements; anything else stays whole.
void AddPart(const std::string& name, std::string_view value, std::vector<StatePart>* parts) {
    // "[]" and a list of plain numbers stay one part; "units":[{...},{...}] becomes "units[0]" and
    // "units[1]".
    if (value.size() < 2 || value.front() != '[' || value[1] != '{') {
        parts->push_back({name, Fnv1a(value)});
        return;
    }
    size_t at = 1;
    for (int index = 0; at < value.size() && value[at] != ']'; ++index) {
        size_t end = ValueEnd(value, at);
        parts->push_back({name + "[" + std::to_string(index) + "]", Fnv1a(value.substr(at, end - at))});
        // Steps over a comma to the next element, or stays on the ']' that ends the loop.
        at = end < value.size() && value[end] == ',' ? end + 1 : end;
    }
}

std::vector<StatePart> WholeState(std::string_view text) {
    return {{"state", Fnv1a(text)}};
}

bool ParseHash(std::string_view text, std::uint32_t* hash) {
    // Exactly eight digits, the width that CheckLine writes with its leading zeros.
    if (text.size() != 8) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *hash, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::vector<StatePart> StatePartsOf(std::string_view json) {
    if (json.size() < 2 || json.front() != '{' || json.back() != '}') return WholeState(json);
    std::vector<StatePart> parts;
    size_t at = 1;
    while (at + 1 < json.size()) {
        if (json[at] != '"') return WholeState(json);
        size_t nameEnd = json.find('"', at + 1);
        if (nameEnd == std::string_view::npos || nameEnd + 1 >= json.size() || json[nameEnd + 1] != ':')
            return WholeState(json);
        std::string name(json.substr(at + 1, nameEnd - at - 1));
        size_t valueBegin = nameEnd + 2;
        size_t valueEnd = ValueEnd(json, valueBegin);
        AddPart(name, json.substr(valueBegin, valueEnd - valueBegin), &parts);
        // Steps over the comma or the final brace. In {"a":1,"b":2} the first value ends at 6 and
        // the next name starts at 7; the second ends at 12, and 13 ends the loop.
        at = valueEnd + 1;
    }
    return parts;
}

std::string CheckLine(int frame, const std::vector<StatePart>& parts) {
    // Frame 120 with one part "a" of hash 0xAF gives "# check 120 a=000000af".
    std::string line = "# check " + std::to_string(frame);
    line.reserve(line.size() + parts.size() * 24);
    char hex[9];
    for (const StatePart& part : parts) {
        std::snprintf(hex, sizeof hex, "%08x", part.hash);
        line += ' ';
        line += part.name;
        line += '=';
        line += hex;
    }
    return line;
}

bool ParseCheckLine(std::string_view line, int* frame, std::vector<StatePart>* parts) {
    constexpr std::string_view PREFIX = "# check ";
    if (line.substr(0, PREFIX.size()) != PREFIX) return false;
    line.remove_prefix(PREFIX.size());
    auto [afterFrame, ec] = std::from_chars(line.data(), line.data() + line.size(), *frame);
    if (ec != std::errc() || *frame < 1) return false;
    line.remove_prefix(static_cast<size_t>(afterFrame - line.data()));
    parts->clear();
    while (!line.empty()) {
        if (line.front() != ' ') return false;
        line.remove_prefix(1);
        size_t end = line.find(' ');
        std::string_view field = line.substr(0, end);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
        // The last '=' is the divider, as the hash holds none; a name may therefore contain one.
        size_t equals = field.rfind('=');
        StatePart part;
        if (equals == std::string_view::npos || equals == 0 || !ParseHash(field.substr(equals + 1), &part.hash))
            return false;
        part.name = std::string(field.substr(0, equals));
        parts->push_back(std::move(part));
    }
    // A frame number with no parts after it is not a check line.
    return !parts->empty();
}

std::vector<std::string> DifferingParts(const std::vector<StatePart>& recorded,
                                        const std::vector<StatePart>& replayed) {
    auto find = [](const std::vector<StatePart>& in, const std::string& name) -> const StatePart* {
        for (const StatePart& part : in)
            if (part.name == name) return &part;
        return nullptr;
    };
    std::vector<std::string> names;
    // Changed or missing parts come first, in recorded order, then those only the replay has.
    // Recorded a=1 b=2 against replayed a=1 b=3 c=4 gives b, c.
    for (const StatePart& part : recorded) {
        const StatePart* other = find(replayed, part.name);
        if (!other || other->hash != part.hash) names.push_back(part.name);
    }
    for (const StatePart& part : replayed)
        if (!find(recorded, part.name)) names.push_back(part.name);
    return names;
}
