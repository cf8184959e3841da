// Private to the harness: pictures of the screen as PNG files, the --screenshot ones and the player's.
//
// F12 asks for one (WindowTakeScreenshotRequest): after the frame, once its picture is whole, the
// picture as the window shows it is copied out of the device, and a thread of the saver's own encodes
// and writes it, so that the frame waits for the copy alone. The player's pictures go to
// $XDG_DATA_HOME/velkaro/screenshots/velkaro-YYYYMMDD-HHMMSS.png, local time, with -2, -3 … added when
// another picture has that second's name; each saved file is named on stderr.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// ARGB pixels, the top row first, written as an RGB PNG. False when the file cannot be written.
bool WritePicturePng(const std::string& path, const std::vector<std::uint32_t>& argb, int width, int height,
                     std::string* why);

// velkaro-YYYYMMDD-HHMMSS.png for `number` 1, velkaro-YYYYMMDD-HHMMSS-N.png for N above.
std::string ScreenshotName(const std::tm& when, int number);

class ScreenshotSaver {
public:
    ScreenshotSaver() = default;
    ~ScreenshotSaver() { Finish(); }
    ScreenshotSaver(const ScreenshotSaver&) = delete;
    ScreenshotSaver& operator=(const ScreenshotSaver&) = delete;

    // Names the picture for the moment `when` in `folder` (ending in a slash) and hands it to the
    // writing thread; the name given, or empty when there is no folder to name it in.
    std::string Save(const std::string& folder, const std::tm& when, std::vector<std::uint32_t> argb,
                     int width, int height);
    // Waits until every picture handed over is written.
    void Finish();

private:
    struct Shot {
        std::string path;
        std::vector<std::uint32_t> argb;
        int width, height;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Shot> queue_;
    std::set<std::string> named_; // names given out, written or not yet
    bool finishing_ = false;
    std::thread worker_;
};
