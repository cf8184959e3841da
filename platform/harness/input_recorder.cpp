// The recorder of the game's input (input_recorder.h).
#include "platform/harness/internal/input_recorder.h"

#include "platform/files/output_file.h"
#include "platform/harness/internal/script_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

InputRecorder::InputRecorder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    // The 4096 bytes past the limit leave room for the lines added before FrameFinished next looks
    // at the size, so crossing the limit need not reallocate.
    buffer_.reserve(FLUSH_BYTES + 4096);
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) close(fd_);
}

void InputRecorder::Begin(const std::string& header) {
    // Lines taken before Begin already wait in the buffer, and a record must open with its header,
    // so the header goes in front of them. begun_ is set before Flush, which otherwise writes
    // nothing.
    buffer_.insert(0, header);
    begun_ = true;
    Flush();
}

void InputRecorder::Key(int frame, int vk, bool down) {
    // Keys the scripts cannot name are keys the game never reads.
    if (const char* name = ScriptKeyName(vk)) Line(frame, down ? "down" : "up", name);
}

void InputRecorder::CursorMoved(int frame, int dx, int dy) {
    // Motions of one frame are summed: (3, 1) and then (-1, 2) in frame 7 become "7 mouse 2 3". A
    // new frame number first writes the old sum under the old number and zeroes it.
    if (motionFrame_ != frame) WriteMotion();
    motionFrame_ = frame;
    motionX_ += dx;
    motionY_ += dy;
}

void InputRecorder::Pad(int frame, const std::string& what) {
    Line(frame, what.c_str(), nullptr);
}

void InputRecorder::FrameFinished(int frame, const std::string* state) {
    WriteMotion();
    if (state) {
        buffer_ += CheckLine(frame, StatePartsOf(*state));
        buffer_ += '\n';
    }
    if (frame % FLUSH_FRAMES == 0 || buffer_.size() >= FLUSH_BYTES) Flush();
}

// A name that would not read back as the one key (a '#' starts a comment) is left out; the replay then
// parts at its next check and says so, rather than binding another key.
void InputRecorder::Taken(int frame, const char* keyName) {
    const std::string name = keyName;
    if (!name.empty() && name.find('#') == std::string::npos && name.find("  ") == std::string::npos &&
        name.front() != ' ' && name.back() != ' ')
        Line(frame, "take", name.c_str());
}

bool InputRecorder::End(int frame) {
    Line(frame, "close", nullptr);
    if (!begun_) Begin("");
    Flush();
    // An interrupted close has already given up the descriptor on Linux, so EINTR does not count
    // as a failure.
    if (fd_ >= 0 && close(fd_) != 0 && errno != EINTR) Fail(errno);
    fd_ = -1;
    return !failed_;
}

void InputRecorder::WriteMotion() {
    // Motions that cancel out, such as 3 and then -3, leave no line.
    if (motionX_ != 0 || motionY_ != 0) {
        char rest[48];
        std::snprintf(rest, sizeof rest, "%lld %lld", motionX_, motionY_);
        Line(motionFrame_, "mouse", rest);
    }
    motionX_ = motionY_ = 0;
}

void InputRecorder::Line(int frame, const char* verb, const char* rest) {
    char line[96];
    int length = rest ? std::snprintf(line, sizeof line, "%d %s %s\n", frame, verb, rest)
                      : std::snprintf(line, sizeof line, "%d %s\n", frame, verb);
    buffer_.append(line, static_cast<size_t>(length));
}

void InputRecorder::Flush() {
    if (!begun_ || buffer_.empty()) return;
    if (fd_ >= 0 && !WriteAllTo(fd_, buffer_.data(), buffer_.size())) Fail(errno);
    // Cleared after a failed write too, and once Fail has set fd_ to -1, so a recorder without a
    // file does not go on filling memory.
    buffer_.clear();
}

void InputRecorder::Fail(int error) {
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "velkaro: cannot write the record %s: %s; the game goes on without it\n", path_.c_str(),
                 std::strerror(error));
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}
