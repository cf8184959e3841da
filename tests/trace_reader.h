// Reads the lines of a --trace file back: a small JSON reader (objects, arrays, numbers, null) and path
// look-ups such as "phase.title" or "objects.0.x". Numbers are kept as double, which holds every int32
// and every float exactly. A long run's trace is tens of megabytes: an object keeps its fields in one
// vector in the order written (a handful each, found by a short scan), and a whole trace is parsed on
// several threads.
#pragma once

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/run_game.h"

struct TraceValue {
    enum Type { NUL, NUMBER, STRING, ARRAY, OBJECT } type = NUL;
    double number = 0;
    std::string text;
    std::vector<TraceValue> items;
    std::vector<std::pair<std::string, TraceValue>> fields;

    // The field of that name; null when there is none.
    const TraceValue* Field(std::string_view name) const {
        for (const auto& [key, value] : fields)
            if (key == name) return &value;
        return nullptr;
    }

    // The value at a dotted path; a null value when any step is missing.
    const TraceValue& At(const std::string& path) const {
        static const TraceValue missing;
        const TraceValue* at = this;
        size_t begin = 0;
        while (begin <= path.size()) {
            size_t end = path.find('.', begin);
            if (end == std::string::npos) end = path.size();
            const std::string_view step = std::string_view(path).substr(begin, end - begin);
            if (at->type == OBJECT) {
                at = at->Field(step);
                if (at == nullptr) return missing;
            } else if (at->type == ARRAY) {
                size_t index = 0;
                std::from_chars(step.data(), step.data() + step.size(), index);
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
        // true and false read as the numbers 1 and 0, as the trace's other flags are.
        for (const auto& [word, number] : {std::pair<const char*, double>{"true", 1}, {"false", 0}}) {
            const size_t length = std::char_traits<char>::length(word);
            if (text_.compare(at_, length, word) != 0) continue;
            at_ += length;
            out.type = TraceValue::NUMBER;
            out.number = number;
            return true;
        }
        const char* begin = text_.data() + at_;
        auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), out.number);
        if (error != std::errc() || end == begin) return false;
        at_ = static_cast<size_t>(end - text_.data());
        out.type = TraceValue::NUMBER;
        return true;
    }
    bool Object(TraceValue& out) {
        out.type = TraceValue::OBJECT;
        Eat('{');
        if (Eat('}')) return true;
        do {
            std::string name;
            if (!String(name) || !Eat(':')) return false;
            TraceValue& value = out.fields.emplace_back(std::move(name), TraceValue{}).second;
            if (!Value(value)) return false;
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
    auto parseRange = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            TraceParser parser(lines[i]);
            if (!parser.Parse(frames[i])) frames[i] = TraceValue{};
        }
    };
    // Short traces are not worth a thread.
    constexpr size_t LINES_PER_THREAD = 2000;
    const size_t threads = std::clamp<size_t>(lines.size() / LINES_PER_THREAD, 1, 4);
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back(parseRange, lines.size() * t / threads, lines.size() * (t + 1) / threads);
    parseRange(0, lines.size() / threads);
    for (std::thread& worker : workers) worker.join();
    return frames;
}

// A frame the run has gone far enough with: a probe that looks for one moment need not play on after it.
using EnoughTest = std::function<bool(const TraceValue& frame)>;

// A run whose trace is parsed line by line while the game writes it (through a pipe, never on disk), so
// that a long run's trace is read by the time the game ends. `args` carry no --trace of their own. With
// `enough`, the game is ended (SIGTERM, nothing saved) after the first frame that passes it; the frames
// written until it has gone stay in `frames`, and *stopped says whether it was ended so.
inline GameRun RunParsingTrace(const GameFolder& folder, const std::vector<std::string>& args,
                               std::vector<TraceValue>* frames, unsigned timeoutSeconds = 900,
                               const EnoughTest& enough = {}, bool* stopped = nullptr) {
    frames->clear();
    bool ended = false;
    GameRun run = folder.RunStreamingTrace(
        args,
        [&](const std::string& line, pid_t game) {
            TraceParser parser(line);
            if (!parser.Parse(frames->emplace_back())) frames->back() = TraceValue{};
            if (!ended && enough && enough(frames->back())) {
                kill(game, SIGTERM);
                ended = true;
            }
        },
        timeoutSeconds);
    if (stopped) *stopped = ended && run.status == 128 + SIGTERM;
    return run;
}
