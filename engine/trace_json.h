// The trace's line builder: appends "name":value pairs to one JSON object line. The writer in app/
// opens and closes the line; each scene adds its own part through a small function of its own, so the
// trace never reaches into a scene's internals. Floats are printed with nine significant digits, so each
// reads back as the very float the game held; a non-finite value is written as null.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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
    // The shortest text that reads back as the same double.
    void Number(const char* name, double value) {
        Key(name);
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        char text[32];
        out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    void Bool(const char* name, bool value) {
        Key(name);
        out_ += value ? "true" : "false";
    }
    void Text(const char* name, const std::string& value) {
        Key(name);
        AppendText(value);
    }
    void TextArray(const char* name, const std::vector<std::string>& values) {
        Key(name);
        out_ += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out_ += ',';
            AppendText(values[i]);
        }
        out_ += ']';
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
    // Quotes and backslashes escaped, control characters as \u00XX; the rest (UTF-8) as it is.
    void AppendText(const std::string& value) {
        out_ += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static const char HEX[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += HEX[(c >> 4) & 0xF];
                out_ += HEX[c & 0xF];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    void AppendInt(std::int64_t value) {
        char text[24];
        out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    std::string& out_;
    bool first_ = true;
};
