// The trace's line builder: appends "name":value pairs to one JSON object line. The writer in app/
// opens and closes the line; each scene adds its own part through a small function of its own, so the
// trace never reaches into a scene's internals. Floats are printed with nine significant digits, so each
// reads back as the very float the game held; a non-finite value is written as null.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// Appends "name":value pairs; the caller opens and closes the braces.
class CJsonLine {
public:
    explicit CJsonLine(std::string& out) : out_(out) {}

    void Key(const char* name) {
        Separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int(const char* name, std::int64_t value) {
        Key(name);
        AppendInt(value);
    }
    void Float(const char* name, float value) {
        Key(name);
        AppendFloat(value);
    }
    void IntArray(const char* name, const std::int32_t* values, int count) {
        Key(name);
        out_ += '[';
        for (int i = 0; i < count; ++i) {
            if (i > 0) out_ += ',';
            AppendInt(values[i]);
        }
        out_ += ']';
    }
    void Open(const char* name) {
        if (name != nullptr)
            Key(name);
        else
            Separate();
        out_ += '{';
        first_ = true;
    }
    void Close() {
        out_ += '}';
        first_ = false;
    }
    void OpenArray(const char* name) {
        Key(name);
        out_ += '[';
        first_ = true;
    }
    void CloseArray() {
        out_ += ']';
        first_ = false;
    }

private:
    void Separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    void AppendFloat(float value) {
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        // The same characters as printf's %.9g, without its cost: a long run writes millions of them.
        char text[32];
        char* end =
            std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 9)
                .ptr;
        out_.append(text, end);
    }
    void AppendInt(std::int64_t value) {
        char text[24];
        out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    std::string& out_;
    bool first_ = true;
};
