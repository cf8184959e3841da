// Reading the game's text tables through libgettextpo, gettext's own PO parser (po_file.h).
#include "platform/files/po_file.h"

#include <gettext-po.h>

#include "platform/files/regular_file.h"
#include <sys/stat.h>

#include <csetjmp>
#include <cstring>

namespace {

// libgettextpo reports through callbacks with no user pointer, so the reading in progress is found here.
// The game reads its tables on the main thread only; the data generator reads them before its threads.
struct Reading {
    std::string firstError;
    std::jmp_buf bail;
};
Reading* g_Reading = nullptr;

std::string Where(const char* file, std::size_t line) {
    if (file == nullptr) return "";
    if (line == static_cast<std::size_t>(-1)) return std::string(file) + ": ";
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

void Note(int severity, const char* file, std::size_t line, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    if (g_Reading->firstError.empty()) g_Reading->firstError = Where(file, line) + (text ? text : "");
    // The library must not get control back after a fatal error; the file is then given up.
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(g_Reading->bail, 1);
}

void OnError(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int,
             const char* text) {
    Note(severity, file, line, text);
}

void OnError2(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int,
              const char* text, po_message_t, const char*, std::size_t, std::size_t, int, const char*) {
    Note(severity, file, line, text);
}

const po_xerror_handler g_Handler = {OnError, OnError2};

// The library names a missing file only through errno and would take a folder for an empty file; a
// FIFO would stop it for ever and a device never end. A text file of the game is some tens of kilobytes.
constexpr std::size_t MAX_TEXT_FILE_BYTES = std::size_t{16} << 20;

bool OpenTextFile(const char* path, RegularFile* file, std::string* error) {
    std::string why;
    if (file->Open(path, MAX_TEXT_FILE_BYTES, &why)) return true;
    *error = std::string(path) + ": " + why;
    return false;
}

void Collect(po_file_t file, PoTexts* texts) {
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(messages)) {
        const char* context = po_message_msgctxt(message);
        // An empty context names no place the game shows a text.
        if (context == nullptr || context[0] == '\0' || po_message_is_obsolete(message)) continue;
        const char* shown = po_message_msgstr(message);
        if (shown[0] == '\0' || po_message_is_fuzzy(message)) shown = po_message_msgid(message);
        (*texts)[context] = shown;
    }
    po_message_iterator_free(messages);
}

// Null when the file could not be read. No object with a destructor lives in this frame, which the jump
// from a fatal error leaves.
po_file_t ReadOrGiveUp(const char* path, Reading& reading) {
    if (setjmp(reading.bail) != 0) return nullptr;
    return po_file_read(path, &g_Handler);
}

} // namespace

bool ReadPoTexts(const char* path, PoTexts* texts, std::string* error) {
    // Held open while the library reads it by name, which then names this path in its messages.
    RegularFile checked;
    if (!OpenTextFile(path, &checked, error)) return false;
    Reading reading;
    g_Reading = &reading;
    // What the library allocated before a fatal error is lost with the jump: only a broken file costs it.
    po_file_t file = ReadOrGiveUp(path, reading);
    g_Reading = nullptr;
    if (file == nullptr || !reading.firstError.empty()) {
        *error = reading.firstError.empty() ? std::string(path) + ": cannot be read" : reading.firstError;
        if (file != nullptr) po_file_free(file);
        return false;
    }
    PoTexts read;
    Collect(file, &read);
    po_file_free(file);
    for (auto& [context, text] : read) (*texts)[context] = std::move(text);
    return true;
}
