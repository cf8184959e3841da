// The GL device's back buffer (back_buffer.h).
#include "platform/graphics/internal/back_buffer.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "platform/graphics/internal/picture_scaler.h"

namespace {

// The picture's colour as a texture of its own size, which the present's scaling samples smoothly at
// its edges as a blit does. The device's texture binding is left as it was.
void AllocateColourTexture(unsigned texture, int width, int height) {
    // The binding belongs to the active texture unit, which stays the same throughout, so the
    // restore reaches the right one.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A null pointer reserves storage with undefined contents. Calling this again on the same name
    // replaces the storage, which is how a resize keeps its names.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Under GL's default repeat, smooth sampling at one edge would mix in texels from the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

} // namespace

// Tries the full target width first and falls back to the full height if that is too tall. A
// 640×480 picture in 1920×1080 would need a height of 1440, so it becomes 1440×1080 at x = 240, y
// = 0. The picture's sides must not be zero, as both are divisors.
PictureRect LetterboxInto(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight) {
    PictureRect r;
    r.width = targetWidth;
    r.height = targetWidth * pictureHeight / pictureWidth;
    if (r.height > targetHeight) {
        r.height = targetHeight;
        r.width = targetHeight * pictureWidth / pictureHeight;
    }
    // Halving rounds down, so an odd remainder leaves the extra pixel on the right or bottom: 5
    // spare columns split into 2 and 3.
    r.x = (targetWidth - r.width) / 2;
    r.y = (targetHeight - r.height) / 2;
    return r;
}

// Only makes the names; Allocate gives them storage. Which names exist records the layout: later
// methods test sampled_ rather than the sample count.
bool GlBackBuffer::Create(int width, int height, int samples) {
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &picture_);
    glGenTextures(1, &pictureColor_);
    // Multisampled, the picture only receives resolved colours: depth lives with the samples.
    if (samples_ == 0) glGenRenderbuffers(1, &pictureDepth_);
    if (samples_ > 0) {
        glGenFramebuffers(1, &sampled_);
        glGenRenderbuffers(1, &sampledColor_);
        glGenRenderbuffers(1, &sampledDepth_);
    }
    return Allocate();
}

// Serves both Create and Resize, since it redefines the storage of existing names. Earlier picture
// contents are lost.
bool GlBackBuffer::Allocate() {
    AllocateColourTexture(pictureColor_, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, picture_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureColor_, 0);
    if (pictureDepth_) {
        glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  pictureDepth_);
    }
    // Asked now because the multisampled branch binds another framebuffer, and the check concerns
    // the one bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (sampled_) {
        glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
        // Colour and depth must have the same sample count for the framebuffer to be complete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, sampled_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  sampledDepth_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        std::fprintf(stderr, "velkaro: the back buffer (%d×%d, %d samples) cannot be made\n", width_, height_,
                     samples_);
        return false;
    }
    BindForDrawing();
    // Binding a framebuffer does not change the viewport, so it has to follow the new size here.
    glViewport(0, 0, width_, height_);
    return true;
}

bool GlBackBuffer::Resize(int width, int height) {
    // An unchanged size keeps the storage and so the picture in it.
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    return Allocate();
}

void GlBackBuffer::Destroy() {
    unsigned renderbuffers[] = {pictureDepth_, sampledColor_, sampledDepth_};
    for (unsigned name : renderbuffers)
        if (name) glDeleteRenderbuffers(1, &name);
    if (pictureColor_) glDeleteTextures(1, &pictureColor_);
    if (picture_) glDeleteFramebuffers(1, &picture_);
    if (sampled_) glDeleteFramebuffers(1, &sampled_);
    *this = GlBackBuffer{};
}

void GlBackBuffer::BindForDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, sampled_ ? sampled_ : picture_);
}

// When multisampled, this leaves the read and draw bindings changed, and callers have to set what
// they need next.
void GlBackBuffer::Resolve() {
    if (!sampled_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_);
    // A blit from a multisampled source needs equal rectangles, so scaling has to wait for the
    // resolved picture.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlBackBuffer::BindResolvedForReading() {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_);
}

void GlBackBuffer::Read(std::vector<std::uint32_t>& argb) {
    argb.resize(std::size_t(width_) * height_);
    BindResolvedForReading();
    // This format and type give words of 0xAARRGGBB on any byte order. Row 0 comes first, which is
    // the top row because the vertex shader turns y.
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb.data());
    // The back buffer is X8R8G8B8: blending leaves its alpha byte meaningless.
    for (std::uint32_t& p : argb) p |= 0xFF000000u;
    // Resolving and reading moved the bindings, so drawing is pointed back at its own framebuffer.
    BindForDrawing();
}

void GlBackBuffer::CopyTo(const PictureRect& r, Rows rows, const GlPictureScaler& scaler) {
    // The caller binds the target beforehand. It is noted before resolving, which may replace the
    // draw binding with picture_.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    BindResolvedForReading();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    const bool sameSize = r.width == width_ && r.height == height_;
    // Equal sizes skip the scaler and are copied pixel for pixel; if the scaler returns false, the
    // blit below scales linearly instead.
    if (!sameSize && scaler.Draw(pictureColor_, r, rows == Rows::BottomFirst)) return;
    // Swapped destination edges make the blit flip the picture. With r.y = 10 and a height of 100,
    // BottomFirst gives top = 110 and bottom = 10, so row 0 lands at the high end.
    int top = rows == Rows::TopFirst ? r.y : r.y + r.height,
        bottom = rows == Rows::TopFirst ? r.y + r.height : r.y;
    glBlitFramebuffer(0, 0, width_, height_, r.x, top, r.x + r.width, bottom, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
}
