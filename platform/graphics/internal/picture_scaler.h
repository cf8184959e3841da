// Private to the layer: the present's scaling of the back buffer's picture into a window of another
// size, drawn as one textured rectangle with linear filtering.
//
// On Mesa's software renderer it gives glBlitFramebuffer's pixels with GL_LINEAR, byte for byte, for
// less work: the renderer runs a blit through a general path that costs it about a sixth more per pixel
// than the fragment program of a plain textured draw, and at full screen the scaling is most of what the
// present costs there.
// Draw leaves every GL state it touches as it found it, so the device's own record of GL stays true.
// GL calls only; the context must be current.
#pragma once

struct PictureRect;

class GlPictureScaler {
public:
    // False when the driver refuses the program; Draw then draws nothing and answers false.
    bool Create();
    void Destroy();

    // The whole of `texture` into `rect` of the framebuffer bound as GL_DRAW_FRAMEBUFFER, the
    // texture's row 0 at the rectangle's top when `flipRows`, at its bottom otherwise. False, with
    // nothing drawn, when there is no program.
    bool Draw(unsigned texture, const PictureRect& rect, bool flipRows) const;

private:
    unsigned program_ = 0, vertexArray_ = 0;
    int flipLocation_ = -1;
};
