// Small files of the player's that must never be lost or half written, and never be read or written
// through something planted in their place:
//
//   ReadResult got = ReadSmallFile(path, 28);     // READ and its bytes, MISSING, or UNREADABLE and why
//   std::string why;
//   if (!ReplaceFileDurably(path, bytes, &why))   // the old file stays as it was
//       ...
//
// Reading opens the file without following a symbolic link and without waiting (a FIFO would wait for a
// writer for ever) and reads it only when it is a regular file. Replacing writes the bytes to a
// temporary file of a unique name beside it (made with O_EXCL, so nothing already there is followed or
// reused), flushes it to the disk, renames it over the old file and flushes the folder, so that at every
// moment the path holds the whole old file or the whole new one. A temporary is removed only by the
// replace that made it, and only when that replace fails.
#pragma once

#include <string>

enum class ReadOutcome { READ, MISSING, UNREADABLE };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::MISSING;
    std::string bytes; // READ: at most the bytes asked for
    std::string why;   // UNREADABLE: one phrase ("Permission denied", "it is a symbolic link")
};

ReadResult ReadSmallFile(const std::string& path, size_t maxBytes);

// False with `why` set (the system's reason) when the file was not replaced.
bool ReplaceFileDurably(const std::string& path, const std::string& bytes, std::string* why);

// The steps of a replace, in order. A test hook sees each one once it is done: returning false makes the
// replace fail there (as an I/O error) while the old file is still in place (it is ignored from RENAMED
// on), and a hook that ends the process there shows what a crash at that moment leaves behind.
enum class ReplaceStep { MADE_TEMPORARY, WROTE, FLUSHED, CLOSED, RENAMED, FOLDER_FLUSHED };
using ReplaceStepHook = bool (*)(ReplaceStep step);
// Null restores the real steps.
void SetReplaceStepHook(ReplaceStepHook hook);
