// Reads the lines of a --trace file back: a small JSON reader (objects, arrays, numbers, null) and path
// look-ups such as "phase.title" or "objects.0.x". Numbers are kept as double, which holds every int32
// and every float exactly.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TraceValue {
    enum Type { NUL, NUMBER, STRING, ARRAY, OBJECT } type = NUL;
    double number = 0;
    std::string text;
    std::vector<TraceValue> items;
    std::map<std::string, TraceValue> fields;

    // The value at a dotted path; a null value when any step is missing.
    const TraceValue& At(const std::string& path) const {
        static const TraceValue missing;
        const TraceValue* at = this;
        size_t begin = 0;
        while (begin <= path.size()) {
            size_t end = path.find('.', begin);
            if (end == std::string::npos) end = path.size();
            const std::string step = path.substr(begin, end - begin);
            if (at->type == OBJECT) {
                auto found = at->fields.find(step);
                if (found == at->fields.end()) return missing;
                at = &found->second;
            } else if (at->type == ARRAY) {
                const size_t index = std::strtoul(step.c_str(), nullptr, 10);
                if (index >= at->items.size()) return missing;
                at = &at->items[index];
            } else {
                return missing;
            }
            begin = end + 1;
        }
        return *at;
    }
    double Num(const std::string& path) const { return At(path).number; }
    int Int(const std::string& path) const { return static_cast<int>(At(path).number); }
};

class TraceParser {
public:
    explicit TraceParser(const std::string& text) : text_(text) {}

    // False when the text is not one well-formed JSON value.
    bool Parse(TraceValue& out) {
        if (!Value(out)) return false;
        Skip();
        return at_ == text_.size();
    }

private:
    void Skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }
    bool Eat(char c) {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') out += text_[at_++];
        return Eat('"');
    }
    bool Value(TraceValue& out) {
        Skip();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return Object(out);
        if (c == '[') return Array(out);
        if (c == '"') {
            out.type = TraceValue::STRING;
            return String(out.text);
        }
        if (text_.compare(at_, 4, "null") == 0) {
            at_ += 4;
            out.type = TraceValue::NUL;
            return true;
        }
        char* end = nullptr;
        out.number = std::strtod(text_.c_str() + at_, &end);
        if (end == text_.c_str() + at_) return false;
        at_ = static_cast<size_t>(end - text_.c_str());
        out.type = TraceValue::NUMBER;
        return true;
    }
    bool Object(TraceValue& out) {
        out.type = TraceValue::OBJECT;
        Eat('{');
        if (Eat('}')) return true;
        do {
            std::string name;
            if (!String(name) || !Eat(':') || !Value(out.fields[name])) return false;
        } while (Eat(','));
        return Eat('}');
    }
    bool Array(TraceValue& out) {
        out.type = TraceValue::ARRAY;
        Eat('[');
        if (Eat(']')) return true;
        do {
            out.items.emplace_back();
            if (!Value(out.items.back())) return false;
        } while (Eat(','));
        return Eat(']');
    }

    const std::string& text_;
    size_t at_ = 0;
};

// Every line of a trace parsed; a line that does not parse gives a null value at its place.
inline std::vector<TraceValue> ParseTrace(const std::vector<std::string>& lines) {
    std::vector<TraceValue> frames(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TraceParser parser(lines[i]);
        if (!parser.Parse(frames[i])) frames[i] = TraceValue{};
    }
    return frames;
}
