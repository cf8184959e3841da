// Private to the layer: the GL device's back buffer, the framebuffer objects every draw goes to.
//
// The picture is an RGBA8 framebuffer with 24-bit depth and 8-bit stencil, its colour a texture that the
// present scales from. With multisampling, draws go
// to a multisampled twin instead (colour, depth and stencil), and Resolve averages its samples into the
// picture before the picture is presented or read. Its size is the device's number of pixels, which
// follows the render scale; Resize drops the contents, so the device resizes only before a frame clears
// it. GL calls only; the context must be current.
#pragma once

#include <cstdint>
#include <vector>

class GlPictureScaler;

// A picture of pictureWidth × pictureHeight at its largest in a target, centred: the letterbox.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PictureRect LetterboxInto(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight);

class GlBackBuffer {
public:
    // False, with the reason on stderr, when GL cannot make it.
    bool Create(int width, int height, int samples);
    void Destroy();
    bool Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

    // The framebuffer draws go to, bound as GL_FRAMEBUFFER.
    void BindForDrawing();
    // The picture with the frame's samples averaged, bound as GL_READ_FRAMEBUFFER.
    void BindResolvedForReading();
    // The picture as it stands, ARGB with the top row first, opaque.
    void Read(std::vector<std::uint32_t>& argb);
    // Row 0 of the back buffer is the picture's top; a window's row 0 is its bottom.
    enum class Rows { TopFirst, BottomFirst };
    // Copies the picture into the framebuffer bound as GL_DRAW_FRAMEBUFFER at `rect`, its rows in that
    // order there: pixel for pixel where it keeps its size, else scaled smoothly by `scaler` (by a
    // linear blit where the driver gave it no program).
    void CopyTo(const PictureRect& rect, Rows rows, const GlPictureScaler& scaler);

private:
    bool Allocate();
    void Resolve();

    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned picture_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
    unsigned sampled_ = 0, sampledColor_ = 0, sampledDepth_ = 0;
};
