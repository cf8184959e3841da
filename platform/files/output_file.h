// The files a test run writes (the trace, the screenshots, the captured sound) are the tester's. Each may
// be a new file or a regular one, never a device, a folder or a FIFO that would stop the game until
// something reads it; the trace alone may also be a pipe or a FIFO that something reads, so that a
// reader can follow it frame by frame. Opening never waits, nothing is emptied before it has been found
// to be what it may be, and every write error is reported, so a lost output never passes for a written
// one.
#pragma once

#include <cstddef>
#include <string>

enum class OutputKind { FILE_ONLY, FILE_OR_PIPE };

// Empty when `path` may be written as an output of `kind`; else why not.
std::string OutputRefusal(const std::string& path, OutputKind kind);
// `path` opened for writing from its start, a regular file emptied first; -1 with `why` when it may not
// be written (a FIFO that nothing reads is refused at once).
int OpenOutput(const std::string& path, OutputKind kind, std::string* why);
// The whole of `bytes` written to `path`, a FILE_ONLY output, and closed; false with `why` on any error.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string* why);
// All of `bytes` written to `fd`, or false with errno set. A pipe takes them in pieces once its reader
// falls behind, and a signal the game handles (SDL turns SIGTERM into a quit) interrupts a write that
// waits for room: both go on from where they stopped, so nothing is lost or taken for a failed write.
bool WriteAllTo(int fd, const char* bytes, std::size_t count);
