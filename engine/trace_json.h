// The trace's line builder: appends "name":value pairs to one JSON object line. The writer in app/
// opens and closes the line; each scene adds its own part through a small function of its own, so the
// trace never reaches into a scene's internals. Floats are printed with nine significant digits, so each
// reads back as the very float the game held; a non-finite value is written as null.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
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
        out_ += std::to_string(value);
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
            out_ += std::to_string(values[i]);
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
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        out_ += text;
    }

    std::string& out_;
    bool first_ = true;
};
