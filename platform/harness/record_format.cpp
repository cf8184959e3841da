// Writing a record's header and reading a whole record back (record_format.h).
#include "platform/harness/internal/record_format.h"

#include "platform/files/regular_file.h"
#include "platform/harness/internal/language_code.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// RecordHeader writes with these prefixes and TakeLine recognises lines by them, so a change here
// alters both sides and leaves older records unread. The space at the end is part of each prefix:
// what follows it is the value.
constexpr std::string_view FORMAT_LINE = "# velkaro record ";
constexpr std::string_view MADE_BY = "# made by ";
constexpr std::string_view FULL_SCREEN = "# fullscreen ";
constexpr std::string_view LANGUAGE = "# language ";
constexpr std::string_view SETTING = "# setting ";
constexpr std::string_view PROGRESS = "# progress ";
// More than any game keeps; a longer one is not a progress file of ours.
constexpr size_t MAX_PROGRESS_BYTES = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Hex(const std::string& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Read as unsigned, a byte from 0x80 up stays positive, so the shift gives an index from 0 to
    // 15; 0xa7 becomes "a7". A plain char could be negative there.
    for (unsigned char c : bytes) {
        hex += DIGITS[c >> 4];
        hex += DIGITS[c & 15];
    }
    return hex;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FromHex(std::string_view hex, std::string* bytes) {
    // The size is checked before anything is decoded. Empty text passes and gives no bytes, which
    // is how an empty progress file reads back.
    if (hex.size() % 2 != 0 || hex.size() / 2 > MAX_PROGRESS_BYTES) return false;
    bytes->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>(high << 4 | low));
    }
    return true;
}

// A progress file's name is a plain file name: the replay never takes a path from a record.
bool IsPlainName(std::string_view name) {
    // The two dot names are refused by hand because their characters are allowed below. A slash is
    // not, so a name cannot lead into another folder.
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
           });
}

// "Velkaro 1.2.3" as {1, 2, 3}; empty when it is not a version of this game.
std::vector<int> VersionNumbers(std::string_view madeBy) {
    constexpr std::string_view NAME = "Velkaro ";
    if (!StartsWith(madeBy, NAME)) return {};
    madeBy.remove_prefix(NAME.size());
    std::vector<int> numbers;
    // Each turn takes one number and the dot after it: "1.2.3" gives 1, then 2, then 3, and
    // returns when nothing is left. "1." fails because no digits follow the dot, "1.2-beta" fails
    // at the dash, and a number too large for an int fails through ec.
    while (true) {
        int number = 0;
        auto [end, ec] = std::from_chars(madeBy.data(), madeBy.data() + madeBy.size(), number);
        if (ec != std::errc() || number < 0) return {};
        numbers.push_back(number);
        madeBy.remove_prefix(static_cast<size_t>(end - madeBy.data()));
        if (madeBy.empty()) return numbers;
        if (madeBy.front() != '.') return {};
        madeBy.remove_prefix(1);
    }
}

class RecordParser {
public:
    RecordParser(const std::string& thisVersion, Record* record) : thisVersion_(thisVersion), record_(record) {}

    // The reason the line makes the record unreadable, or an empty string.
    std::string TakeLine(int number, std::string_view line) {
        // The length is tested before the line is looked at in any other way, so a file of another
        // kind is refused early and its text is not copied into a message.
        if (line.size() > MAX_RECORD_LINE)
            return "line " + std::to_string(number) + " is longer than " + std::to_string(MAX_RECORD_LINE) +
                   " bytes; this is not a record of a game";
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first line is read as the format line whatever it holds, so an unknown format is
        // refused before any other line is interpreted.
        if (number == 1) return TakeFormat(line);
        if (StartsWith(line, MADE_BY)) return TakeMadeBy(line.substr(MADE_BY.size()));
        if (StartsWith(line, FULL_SCREEN)) return TakeFullScreen(number, line.substr(FULL_SCREEN.size()));
        if (StartsWith(line, LANGUAGE)) return TakeLanguage(number, line.substr(LANGUAGE.size()));
        if (StartsWith(line, SETTING)) return TakeSetting(number, line.substr(SETTING.size()));
        if (StartsWith(line, PROGRESS)) return TakeProgress(number, line.substr(PROGRESS.size()));
        if (StartsWith(line, "# check ")) return TakeCheck(number, line);
        // Input lines, blank lines and other comments pass here unread; ParseRecord hands the
        // whole text to ParseScript later, which judges the input lines.
        return {};
    }

    std::string Finish() {
        if (record_->madeBy.empty()) return "has no '# made by' line: it is not a record of a game";
        auto byFrame = [](const RecordCheck& a, const RecordCheck& b) { return a.frame < b.frame; };
        // Checks may stand in any order in the file. The stable sort keeps those of the same frame
        // in file order.
        std::stable_sort(record_->checks.begin(), record_->checks.end(), byFrame);
        return {};
    }

private:
    std::string TakeFormat(std::string_view line) {
        if (!StartsWith(line, FORMAT_LINE))
            return "does not start with '# velkaro record': it is not a record of a game";
        std::string_view number = line.substr(FORMAT_LINE.size());
        int format = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), format);
        // The number must fill the rest of the line, so "1x" is damaged rather than format 1.
        if (ec != std::errc() || end != number.data() + number.size())
            return "has a damaged format line '" + std::string(line) + "'";
        if (format != RECORD_FORMAT)
            return "is a record of format " + std::to_string(format) + ", which " + thisVersion_ +
                   " does not know (it reads format " + std::to_string(RECORD_FORMAT) + ")";
        return {};
    }

    std::string TakeMadeBy(std::string_view madeBy) {
        std::vector<int> theirs = VersionNumbers(madeBy), ours = VersionNumbers(thisVersion_);
        if (theirs.empty()) return "was made by '" + std::string(madeBy) + "', not by a version of this game";
        // Vectors compare number by number, so 1.10.0 is later than 1.9.5, which a comparison as
        // text would get wrong. When one list is the start of the other, the longer is later:
        // 1.0.0 comes after 1.0.
        if (theirs > ours)
            return "was made by " + std::string(madeBy) + ", a later version than this " + thisVersion_ +
                   "; play it with that version or a later one";
        record_->madeBy = std::string(madeBy);
        return {};
    }

    std::string TakeFullScreen(int number, std::string_view answer) {
        if (answer != "yes" && answer != "no") return Bad(number, "'# fullscreen' is followed by yes or no");
        // A repeated line replaces the earlier answer, as a repeated language does; settings and
        // progress files are added to their lists instead.
        record_->start.fullScreen = answer == "yes";
        return {};
    }

    std::string TakeLanguage(int number, std::string_view code) {
        if (!IsLanguageCode(code))
            return Bad(number, "'# language' is followed by a language's code such as ja");
        record_->start.language = std::string(code);
        return {};
    }

    // A setting's value is one line of text: a control character in it would not read back the same.
    std::string TakeSetting(int number, std::string_view text) {
        // The first space ends the name, so the value may hold spaces of its own:
        // "mouse.sensitivity 1.5" splits into "mouse.sensitivity" and "1.5". The unsigned cast
        // below lets UTF-8 bytes from 0x80 up through.
        size_t space = text.find(' ');
        bool plainValue = space != std::string_view::npos &&
                          std::none_of(text.begin() + space, text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
        if (space == std::string_view::npos || !IsPlainName(text.substr(0, space)) || space + 1 == text.size() ||
            !plainValue)
            return Bad(number, "'# setting' is followed by a name and a value");
        record_->start.settings.emplace_back(std::string(text.substr(0, space)), std::string(text.substr(space + 1)));
        return {};
    }

    std::string TakeProgress(int number, std::string_view text) {
        size_t space = text.find(' ');
        RecordedFile file;
        if (space == std::string_view::npos || !IsPlainName(text.substr(0, space)) ||
            !FromHex(text.substr(space + 1), &file.bytes))
            return Bad(number, "'# progress' is followed by a file name and its bytes in hex");
        // The file is added only once its name and bytes have both been read, so a bad line leaves
        // no half-filled entry.
        file.name = std::string(text.substr(0, space));
        record_->start.progress.push_back(std::move(file));
        return {};
    }

    std::string TakeCheck(int number, std::string_view line) {
        RecordCheck check;
        if (!ParseCheckLine(line, &check.frame, &check.parts)) return Bad(number, "a damaged '# check' line");
        record_->checks.push_back(std::move(check));
        return {};
    }

    static std::string Bad(int number, const std::string& what) {
        // ParseRecord looks for "line " at the start of a reason to choose between ": " and a
        // space after the file's name, so this wording must stay in step with it.
        return "line " + std::to_string(number) + ": " + what;
    }

    const std::string& thisVersion_;
    Record* record_;
};

int LastFrame(const Record& record) {
    int last = 0;
    for (const ScriptEvent& event : record.events) {
        // Events are sorted by frame, so the first close met is the earliest, and it ends the
        // record even if events or checks with higher frames follow. Without one, the highest
        // frame counts: a last event at 1100 and a check at 1200 give 1200. A record with neither
        // gives 0.
        if (event.verb == ScriptVerb::CLOSE) return event.frame;
        last = std::max(last, event.frame);
    }
    for (const RecordCheck& check : record.checks) last = std::max(last, check.frame);
    return last;
}

} // namespace

std::string RecordHeader(const RecordStart& start, const std::string& madeBy) {
    std::string header = std::string(FORMAT_LINE) + std::to_string(RECORD_FORMAT) + "\n";
    header += std::string(MADE_BY) + madeBy + "\n";
    header += std::string(FULL_SCREEN) + (start.fullScreen ? "yes" : "no") + "\n";
    if (!start.language.empty()) header += std::string(LANGUAGE) + start.language + "\n";
    for (const auto& [name, value] : start.settings) header += std::string(SETTING) + name + " " + value + "\n";
    for (const RecordedFile& file : start.progress)
        header += std::string(PROGRESS) + file.name + " " + Hex(file.bytes) + "\n";
    return header;
}

bool ParseRecord(const std::string& text, const std::string& fileName, const std::string& thisVersion,
                 Record* record, std::string* error) {
    *record = Record{};
    if (text.empty()) {
        *error = fileName + " is empty: it is not a record of a game";
        return false;
    }
    RecordParser parser(thisVersion, record);
    int number = 0;
    for (size_t at = 0; at < text.size();) {
        // A last line without a newline ends at the text's size, since find then returns npos, the
        // largest value. at then moves past the end and the loop stops.
        size_t end = std::min(text.find('\n', at), text.size());
        std::string problem = parser.TakeLine(++number, std::string_view(text).substr(at, end - at));
        if (!problem.empty()) {
            *error = fileName + (problem.rfind("line ", 0) == 0 ? ": " : " ") + problem;
            return false;
        }
        at = end + 1;
    }
    std::string problem = parser.Finish();
    if (!problem.empty()) {
        *error = fileName + " " + problem;
        return false;
    }
    // The script parser reads the same text again, with the header and the checks as comments to
    // it, so its line numbers match the file's. It must run before LastFrame, which relies on the
    // sorted events.
    if (!ParseScript(text, fileName, &record->events, error)) return false;
    record->lastFrame = LastFrame(*record);
    return true;
}

bool ReadRecordFile(const std::string& path, const std::string& thisVersion, Record* record, std::string* error) {
    // Hours of play with the mouse moving in every frame are a few megabytes an hour.
    constexpr std::size_t MAX_RECORD_BYTES = std::size_t{256} << 20;
    std::string text, why;
    // A file that cannot be read, or is over the limit of 256 MiB, leaves *record as it was; only
    // ParseRecord resets it.
    if (!ReadRegularFile(path, MAX_RECORD_BYTES, &text, &why)) {
        *error = "cannot read the record " + path + ": " + why;
        return false;
    }
    return ParseRecord(text, path, thisVersion, record, error);
}
