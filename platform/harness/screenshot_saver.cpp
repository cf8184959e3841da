// Writing pictures of the screen (screenshot_saver.h).
#include "platform/harness/internal/screenshot_saver.h"

#include "platform/files/output_file.h"
#include "platform/files/user_folder.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>

// Encodes pictures as PNG files on a worker thread, so the caller does not wait for the encoding
// or the disk. Save picks a free name, queues the pixels and returns the path before the file
// exists; Work takes the shots in order and writes them. The queue, the names given out and the
// finishing flag are shared under one mutex. Finish lets the worker empty the queue and joins it,
// after which another Save starts a new one.
bool WritePicturePng(const std::string& path, const std::vector<std::uint32_t>& argb, int width, int height,
                     std::string* why) {
    // What the window shows: the colours, without the alpha that blending leaves in the back buffer.
    std::size_t count = std::size_t(width) * std::size_t(height);
    if (width <= 0 || height <= 0 || argb.size() < count) {
        *why = "no picture";
        return false;
    }
    std::vector<unsigned char> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * 3 + 0] = static_cast<unsigned char>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(argb[i]);
    }
    // Made in memory and written by a writer that sees every error: the library's own file writing
    // reports success on a full disk.
    std::string png;
    auto append = [](void* to, void* bytes, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        *why = "the picture could not be encoded";
        return false;
    }
    return WriteOutputFile(path, png, why);
}

// Number 1 adds no suffix: 07:08:09 on 6 May 2024 gives "velkaro-20240506-070809.png", and number
// 2 gives "velkaro-20240506-070809-2.png".
std::string ScreenshotName(const std::tm& when, int number) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    std::string name = std::string("velkaro-") + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".png";
}

std::string ScreenshotSaver::Save(const std::string& folder, const std::tm& when,
                                  std::vector<std::uint32_t> argb, int width, int height) {
    if (folder.empty()) return {};
    std::lock_guard lock(mutex_);
    std::string path;
    std::error_code ec;
    for (int number = 1;; ++number) {
        // The folder is joined as it stands, so it must end with a separator.
        path = folder + ScreenshotName(when, number);
        // A queued shot may not be on disk yet, so the names already given out are checked too;
        // otherwise two shots in one second could share a path.
        if (!named_.contains(path) && !std::filesystem::exists(path, ec)) break;
    }
    named_.insert(path);
    queue_.push_back({path, std::move(argb), width, height});
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
    return path;
}

void ScreenshotSaver::Finish() {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        finishing_ = true;
    }
    wake_.notify_one();
    // Joined without the mutex, which the worker needs to take the remaining shots.
    worker_.join();
    finishing_ = false;
}

void ScreenshotSaver::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
        // Finishing alone does not end the loop: shots still queued are written first.
        if (queue_.empty()) return;
        Shot shot = std::move(queue_.front());
        queue_.pop_front();
        // Encoding and writing run unlocked, so Save can queue another shot meanwhile.
        lock.unlock();
        std::string folder = std::filesystem::path(shot.path).parent_path().string();
        std::string why = "no folder for it";
        if (!MakeUserFolder(folder) || !WritePicturePng(shot.path, shot.argb, shot.width, shot.height, &why))
            std::fprintf(stderr, "velkaro: cannot write the screenshot %s: %s\n", shot.path.c_str(), why.c_str());
        else
            std::fprintf(stderr, "velkaro: screenshot saved to %s\n", shot.path.c_str());
        lock.lock();
    }
}
