// Helpers for the graphics tests: an offscreen GL device that fails loudly when GL is missing, back-buffer
// pixel access, and fixture pictures written into a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/device_setup.h"
#include "platform/graphics/device.h"

class OffscreenDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateOffscreenDevice();
        ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core device on this video driver (SDL_VIDEODRIVER="
                                   << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "")
                                   << "); the pixel tests need one";
        SetFixedStates(device); // the states the game sets at start-up
    }
    void TearDown() override {
        if (device) device->Release();
    }

    void ClearBlue() {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    }
    // Ends the frame and reads what it drew.
    void Finish() {
        device->EndScene();
        ASSERT_TRUE(device->ReadBackBuffer(pixels));
        ASSERT_EQ(pixels.size(), 640u * 480u);
    }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * 640 + x]; }

    IDirect3DDevice9* device = nullptr;
    std::vector<std::uint32_t> pixels;
};

inline int Red(std::uint32_t c) {
    return int((c >> 16) & 0xFF);
}
inline int Green(std::uint32_t c) {
    return int((c >> 8) & 0xFF);
}
inline int Blue(std::uint32_t c) {
    return int(c & 0xFF);
}

// A folder of fixture pictures, removed with the object.
class FixtureFolder {
public:
    FixtureFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("velkaro-gfx-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~FixtureFolder() { std::filesystem::remove_all(path_); }

    // ARGB pixels, top row first, written as PNG (or BMP when the name ends in .bmp).
    std::string Picture(const std::string& name, int width, int height,
                        const std::vector<std::uint32_t>& argb) const {
        std::vector<unsigned char> rgba(argb.size() * 4);
        for (std::size_t i = 0; i < argb.size(); ++i) {
            rgba[4 * i + 0] = (argb[i] >> 16) & 0xFF;
            rgba[4 * i + 1] = (argb[i] >> 8) & 0xFF;
            rgba[4 * i + 2] = argb[i] & 0xFF;
            rgba[4 * i + 3] = argb[i] >> 24;
        }
        std::string file = (path_ / name).string();
        bool bmp = name.size() > 4 && name.substr(name.size() - 4) == ".bmp";
        int ok = bmp ? stbi_write_bmp(file.c_str(), width, height, 4, rgba.data())
                     : stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4);
        EXPECT_NE(ok, 0) << "cannot write " << file;
        return file;
    }

    // A folder inside this one (made when missing); the empty name gives this folder itself.
    std::string Folder(const std::string& name) const {
        std::filesystem::create_directories(path_ / name);
        return (path_ / name).lexically_normal().string();
    }

private:
    std::filesystem::path path_;
    static inline int counter_ = 0;
};
