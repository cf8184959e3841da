// The recorder of a game's input (record_format.h): the key and mouse changes as the input layer took
// them, the controller's as it read them, the state checks, and the close that ended the run, written to
// a file through one buffer.
//
// Everything is kept in memory until Begin has put the header in front of it; after that the buffer goes
// to the file once a second of frames or FLUSH_BYTES, whichever comes first, and at End, so recording
// costs one write a second and no allocation a frame once the buffer has grown. A mouse's motions between
// two frames become one line: the cursor's own change (after the layer's clamping), which replayed from
// the same cursor gives the same cursor. A file that cannot be written is said once on stderr; the
// recorder then stops and the game goes on.
#pragma once

#include "platform/harness/internal/state_check.h"

#include <string>

class InputRecorder {
public:
    // `fd` is open for writing (the recorder closes it); `path` names it in messages.
    InputRecorder(int fd, std::string path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Begin(const std::string& header);
    // Input taken before frame `frame` runs.
    void Key(int frame, int vk, bool down);
    void CursorMoved(int frame, int dx, int dy);
    // A controller's change, as a script's pad line says it ("pad axis lefty -32767").
    void Pad(int frame, const std::string& what);
    // The physical input a waiting binding took in frame `frame`, by its SDL name ("take Space").
    void Taken(int frame, const char* keyName);
    // After frame `frame`; `state` is the frame's state line when a check falls due (ChecksAt), else null.
    void FrameFinished(int frame, const std::string* state);
    // The run ended before frame `frame` would have run. Closes the file; false when any of it failed.
    bool End(int frame);

    static bool ChecksAt(int frame) { return frame % CHECK_EVERY == 0; }
    bool Failed() const { return failed_; }

private:
    static constexpr size_t FLUSH_BYTES = 1 << 16;
    static constexpr int FLUSH_FRAMES = 60;

    void WriteMotion();
    void Line(int frame, const char* verb, const char* rest);
    void Flush();
    void Fail(int error);

    int fd_;
    std::string path_;
    std::string buffer_;
    bool begun_ = false;
    bool failed_ = false;
    int motionFrame_ = 0;
    long long motionX_ = 0, motionY_ = 0;
};
