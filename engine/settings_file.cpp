// Reading and changing the settings file's TOML text (settings_file.h) with toml++. This is the only file
// that includes the library: it is large, and the rest of the game sees plain values.
#include "engine/settings_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

namespace {

std::optional<SettingValue> ValueOf(const toml::node& node) {
    if (const auto* b = node.as_boolean()) return SettingValue(b->get());
    if (const auto* i = node.as_integer()) return SettingValue(i->get());
    if (const auto* f = node.as_floating_point()) return SettingValue(f->get());
    if (const auto* s = node.as_string()) return SettingValue(s->get());
    if (const auto* array = node.as_array()) {
        std::vector<std::string> texts;
        for (const toml::node& element : *array) {
            const auto* s = element.as_string();
            if (!s) return std::nullopt;
            texts.push_back(s->get());
        }
        return SettingValue(texts);
    }
    return std::nullopt;
}

// A known setting is an entry even when it holds a table; other tables are gone into.
void CollectEntries(const toml::table& table, const std::string& prefix,
                    std::vector<SettingsFileEntry>* out) {
    for (const auto& [key, node] : table) {
        std::string name = prefix + std::string(key.str());
        const toml::table* inner = node.as_table();
        if (inner && !FindSettingDeclaration(name)) {
            CollectEntries(*inner, name + ".", out);
            continue;
        }
        out->push_back(SettingsFileEntry{name, ValueOf(node), static_cast<int>(node.source().begin.line)});
    }
}

toml::array KeysArray(const std::vector<std::string>& keys) {
    toml::array array;
    for (const std::string& k : keys) array.push_back(k);
    return array;
}

// The value as a toml++ node, for writing and for comparing.
template <typename Use> void WithNode(const SettingValue& value, Use use) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::vector<std::string>>)
                use(KeysArray(v));
            else
                use(toml::value<T>(v));
        },
        value);
}

// Texts are written in double quotes, as a player writes them. The library's literal strings ('...')
// are left out: it picks them also for a text that holds ''', which then no longer parses.
constexpr toml::format_flags WRITE_FLAGS =
    toml::toml_formatter::default_flags & ~toml::format_flags::allow_literal_strings;

// One value as the file writes it, lists on one line: ["W", "Up"].
std::string TomlText(const SettingValue& value) {
    auto text = [&](const toml::node& node) {
        std::ostringstream out;
        out << toml::toml_formatter(node, WRITE_FLAGS);
        return out.str();
    };
    if (const auto* keys = std::get_if<std::vector<std::string>>(&value)) {
        std::string list;
        for (const std::string& key : *keys)
            list += (list.empty() ? "" : ", ") + text(toml::value<std::string>(key));
        return "[" + list + "]";
    }
    std::string single;
    WithNode(value, [&](const auto& node) { single = text(node); });
    return single;
}

// Where a 1-based line and column of toml++ (columns count characters) stand in the text.
size_t OffsetOf(const std::string& text, toml::source_position at) {
    size_t offset = 0;
    for (toml::source_index line = 1; line < at.line; ++line) {
        size_t end = text.find('\n', offset);
        if (end == std::string::npos) return text.size();
        offset = end + 1;
    }
    for (toml::source_index column = 1; column < at.column && offset < text.size(); ++column) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    }
    return offset;
}

size_t StartOfLineAfter(const std::string& text, toml::source_index line) {
    return OffsetOf(text, toml::source_position{line + 1, 1});
}

std::string SectionOf(const std::string& name) {
    size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string KeyOf(const std::string& name) {
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string WithNewline(std::string text) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

// A section written as its own [header] with plain values under it, where a line can be added.
bool IsPlainHeaderTable(const std::string& text, const toml::table& table) {
    if (table.is_inline()) return false;
    size_t at = OffsetOf(text, table.source().begin);
    if (at >= text.size() || text[at] != '[') return false;
    return std::none_of(table.begin(), table.end(),
                        [](const auto& entry) { return entry.second.is_table(); });
}

// The text with the value's own characters replaced, or the line added; empty when neither can be done.
std::string Spliced(const std::string& text, const toml::table& root, const std::string& name,
                    const SettingValue& value) {
    const std::string valueText = TomlText(value);
    if (const toml::node* node = root.at_path(name).node(); node && !node->is_table()) {
        size_t begin = OffsetOf(text, node->source().begin), end = OffsetOf(text, node->source().end);
        return text.substr(0, begin) + valueText + text.substr(end);
    }
    const std::string section = SectionOf(name);
    const std::string line = KeyOf(name) + " = " + valueText + "\n";
    if (section.empty()) return line + text;
    const toml::node* sectionNode = root.get(section);
    if (!sectionNode) return WithNewline(text) + (text.empty() ? "" : "\n") + "[" + section + "]\n" + line;
    const toml::table* table = sectionNode->as_table();
    if (!table || !IsPlainHeaderTable(text, *table)) return {};
    toml::source_index last = table->source().begin.line;
    for (const auto& entry : *table) last = std::max(last, entry.second.source().end.line);
    size_t at = StartOfLineAfter(text, last);
    std::string before = WithNewline(text.substr(0, at));
    return before + line + text.substr(at);
}

// The library reports a text that does not parse by throwing; here that is an everyday answer.
std::optional<toml::table> Parsed(const std::string& text, toml::parse_error* error = nullptr) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& e) {
        if (error) *error = e;
        return std::nullopt;
    }
}

bool Holds(const std::string& text, const std::string& name, const SettingValue& value) {
    std::optional<toml::table> parsed = Parsed(text);
    if (!parsed) return false;
    const toml::node* node = parsed->at_path(name).node();
    return node && ValueOf(*node) == value;
}

void Assign(toml::table& root, const std::string& name, const SettingValue& value) {
    const std::string section = SectionOf(name);
    toml::table* target = &root;
    if (!section.empty()) {
        toml::node* node = root.get(section);
        if (!node || !node->is_table()) root.insert_or_assign(section, toml::table{});
        target = root.get(section)->as_table();
    }
    WithNode(value, [&](const auto& node) { target->insert_or_assign(KeyOf(name), node); });
}

// The whole document again from its values: what is left when the text cannot be edited in place.
std::string Rewritten(toml::table root, const std::string& name, const SettingValue& value) {
    Assign(root, name, value);
    std::ostringstream out;
    out << toml::toml_formatter(root, WRITE_FLAGS) << "\n";
    return out.str();
}

// Only the settings this version knows, as the text holds them. The library writes some documents it
// reads in a form it cannot read again (dotted keys inside an inline table come out as nested tables,
// past its depth limit); the player's own settings must still be there at the next start.
toml::table KnownSettings(const toml::table& root) {
    std::vector<SettingsFileEntry> entries;
    CollectEntries(root, "", &entries);
    toml::table known;
    for (const SettingsFileEntry& entry : entries)
        if (entry.value && FindSettingDeclaration(entry.name)) Assign(known, entry.name, *entry.value);
    return known;
}

} // namespace

SettingsFileRead ReadSettingsText(const std::string& text) {
    SettingsFileRead read;
    toml::parse_error error("", toml::source_position{});
    std::optional<toml::table> parsed = Parsed(text, &error);
    if (!parsed) {
        read.parsed = false;
        read.error = std::string(error.description());
        read.errorLine = static_cast<int>(error.source().begin.line);
        return read;
    }
    CollectEntries(*parsed, "", &read.entries);
    std::stable_sort(read.entries.begin(), read.entries.end(),
                     [](const SettingsFileEntry& a, const SettingsFileEntry& b) { return a.line < b.line; });
    return read;
}

std::string WithSetting(const std::string& text, const std::string& name, const SettingValue& value) {
    std::optional<toml::table> parsed = Parsed(text);
    if (!parsed) return Rewritten(toml::table{}, name, value);
    std::string spliced = Spliced(text, *parsed, name, value);
    if (!spliced.empty() && Holds(spliced, name, value)) return spliced;
    std::string rewritten = Rewritten(*parsed, name, value);
    if (Holds(rewritten, name, value)) return rewritten;
    return Rewritten(KnownSettings(*parsed), name, value);
}

SettingValue ParseSettingLiteral(const std::string& text) {
    std::optional<toml::table> parsed = Parsed("value = " + text);
    if (parsed && parsed->size() == 1)
        if (const toml::node* node = parsed->get("value"))
            if (std::optional<SettingValue> value = ValueOf(*node)) return *value;
    return text;
}
