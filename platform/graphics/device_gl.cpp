// The GL backend: the GL side of each hook of the shared device, and the cache of what GL has.
//
// GL state is touched only here. BackendApplyState compares the packed value with the one GL last got
// and issues calls for the fields that differ. Textures are bound through unit 0; samplers carry
// filtering and addressing, so one texture serves wrapped meshes and clamped sprites alike. When the
// context cannot be made current (its window is gone at exit), GL work is skipped: the process is ending.
#include "platform/graphics/internal/device_gl.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/graphics/display_choice.h"
#include "platform/graphics/internal/back_buffer.h"
#include "platform/graphics/internal/device_base.h"
#include "platform/graphics/internal/gl_programs.h"
#include "platform/graphics/internal/magnification.h"
#include "platform/graphics/internal/picture_scaler.h"
#include "platform/graphics/internal/repeated_runs.h"
#include "platform/graphics/internal/sprite_trim.h"
#include "platform/graphics/internal/stage_alpha.h"
#include "platform/graphics/internal/texture_impl.h"
#include "platform/window/sdl_window.h"

namespace {

GLenum BlendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

void SetEnabled(GLenum cap, bool on) {
    on ? glEnable(cap) : glDisable(cap);
}

// Black in the bars beside or above and below the picture, and nowhere else: a software rasteriser
// would otherwise clear every pixel the picture is about to cover. The device never scissors its draws.
void ClearBars(const PixelSize& window, const PictureRect& shown) {
    if (shown.width == window.width && shown.height == window.height) return;
    const PictureRect bars[] = {
        // left, right, below and above, in GL's rows, which count from the bottom
        {0, 0, shown.x, window.height},
        {shown.x + shown.width, 0, window.width - shown.x - shown.width, window.height},
        {shown.x, 0, shown.width, shown.y},
        {shown.x, shown.y + shown.height, shown.width, window.height - shown.y - shown.height}};
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    for (const PictureRect& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Uniform(GlProgram& p, GlUniform u, const D3DCOLORVALUE& c) {
    p.SetVec4(u, c.r, c.g, c.b, c.a);
}

void UniformArgb(GlProgram& p, GlUniform u, D3DCOLOR c) {
    p.SetVec4(u, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
              (c >> 24) / 255.0f);
}

// The transposed inverse of a matrix's upper 3×3, as normals need it (rows as Direct3D stores them).
void NormalMatrix(const D3DMATRIX& m, float out[9]) {
    float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    float s = det != 0 ? 1.0f / det : 0.0f;
    // inverse = adjugate / det; its transpose is the cofactor matrix / det.
    float cof[9] = {A,
                    B,
                    C,
                    -(b * i - c * h),
                    a * i - c * g,
                    -(a * h - b * g),
                    b * f - c * e,
                    -(a * f - c * d),
                    a * e - b * d};
    for (int k = 0; k < 9; ++k) out[k] = cof[k] * s;
}

// True when every quad of a screen batch lays its picture texel for pixel: corners on whole pixels, one
// texel per pixel, neither turned nor mirrored. Each pixel centre then falls on a texel centre of level 0,
// where linear filtering (and trilinear, at a level of detail of 0) returns that texel as it is; point
// sampling gives the same picture, and spares a software rasteriser the filter's work on every pixel.
// Pixels are the game's scaled by `scaleX` and `scaleY`: those of the back buffer, or the game's own.
bool TexelForPixel(const QuadBatch& batch, float scaleX, float scaleY) {
    const TextureImpl* texture = batch.Key().texture;
    if (!texture || !texture->gpuName) return true; // the white stand-in reads 1 whatever the filter
    const float w = float(texture->Width()), h = float(texture->Height());
    const std::vector<BatchVertex>& v = batch.Vertices();
    // Rounding in the corners' texture coordinates moves a sample by far less than a level's step.
    constexpr float kSlack = 1.0f / 512;
    auto whole = [](float f) { return std::fabs(f - std::round(f)) <= kSlack; };
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        const BatchVertex* c = &v[q]; // top left, top right, bottom right, bottom left
        if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
        float x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = c[k].x * scaleX;
            y[k] = c[k].y * scaleY;
        }
        const float du = c[0].u * w - x[0], dv = c[0].v * h - y[0];
        if (!whole(x[0]) || !whole(y[0]) || !whole(du) || !whole(dv)) return false;
        for (int k = 1; k < 4; ++k)
            if (!whole(x[k]) || !whole(y[k]) || std::fabs(c[k].u * w - x[k] - du) > kSlack ||
                std::fabs(c[k].v * h - y[k] - dv) > kSlack)
                return false;
    }
    return true;
}

// True when every vertex of the batch is opaque white: unlit, its diffuse colour is then exactly 1, as a
// mesh's is (most screen pictures are drawn so).
bool AllWhite(const QuadBatch& batch) {
    for (const BatchVertex& v : batch.Vertices())
        if (v.color != 0xFFFFFFFFu) return false;
    return true;
}

class GlDevice final : public D3DDeviceBase {
public:
    explicit GlDevice(SDL_Window* window, bool ownsWindow, bool chosen)
        : window_(window), ownsWindow_(ownsWindow), chosen_(chosen) {
        windowId_ = SDL_GetWindowID(window);
    }
    ~GlDevice() override;

    bool Init(const D3DPRESENT_PARAMETERS* params);
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    bool ReadBackBuffer(std::vector<std::uint32_t>& argb) override;
    bool ReadPresentedPicture(std::vector<std::uint32_t>& argb, int* width, int* height) override;

protected:
    void BackendApplyState(const RenderState& state) override;
    void BackendBindTexture(const TextureImpl* texture) override;
    void BackendDrawBatch(const QuadBatch& batch) override;
    void BackendUploadGeometry(GeometryRecord& record, const MeshGeometry& geometry) override;
    std::uint32_t BackendDrawGeometry(GeometryRecord& record, UINT firstIndex, UINT indexCount) override;
    void BackendFreeGeometry(GeometryRecord& record) override;
    void BackendClear(DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    void BackendPresent() override;
    void BackendCreateTexture(TextureImpl& texture) override;
    void BackendUpdateTexture(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) override;
    void BackendDestroyTexture(TextureImpl& texture) override;

private:
    bool Current();
    void PlanDisplay();
    PixelSize WindowSize() const;
    void FollowChoice();
    void FollowDisplay();
    void FreeSamplers();
    GLuint ScreenSampler(const QuadBatch& batch);
    void CreateStreamBuffers();
    void ApplyPresentParameters(const D3DPRESENT_PARAMETERS* params);
    void WaitForRetrace();
    void ShowPictureIn(const PixelSize& target, GlBackBuffer::Rows rows);
    void ApplyFields(const RenderState& s, bool all);
    GLuint SamplerFor(const RenderState& s);
    void UseSampler(GLuint sampler);
    GlProgram* ProgramFor(const RenderState& s, bool texTransform, bool whiteVertices, bool repeated = false);
    bool RepeatsBlendAsOne() const;
    void DrawBatchPart(const QuadBatch& whole, int repeats);
    void SetTransformUniforms(GlProgram& p, const D3DMATRIX& worldView, const D3DMATRIX& projection,
                              bool texTransform);
    void SetLightingUniforms(GlProgram& p, const D3DMATRIX& view);
    // The one light the programs evaluate.
    bool DirectionalLightOn() const { return lightEnabled_ && light_.Type == D3DLIGHT_DIRECTIONAL; }
    void RestoreTextureBinding() { glBindTexture(GL_TEXTURE_2D, boundName_); }
    void SetBlend(bool on);
    const CullRange& RangeFor(GeometryRecord& record, UINT firstIndex, UINT indexCount);
    GLuint MeshSampler(const MeshGeometry& geometry, const D3DMATRIX& worldViewProjection,
                       std::uint32_t shownIndices, bool texTransform);
    bool BlendChangesPixels(bool geometry) const;
    bool ClearAlphaLeavesPixels() const;
    const std::vector<std::uint16_t>* TrianglesThatShow(const QuadBatch& batch);

    SDL_Window* window_;
    Uint32 windowId_ = 0;
    bool ownsWindow_;
    bool windowShown_ = true;     // false on SDL's offscreen driver, whose window nobody sees
    bool waitsForRetrace_ = true; // the default presentation interval
    Uint64 lastRetrace_ = 0;      // performance-counter time of the last beat a swap was held to
    SDL_GLContext context_ = nullptr;
    int width_ = 640, height_ = 480; // the screen the game draws on; the back buffer may have more pixels
    bool chosen_;      // the game's device, which follows the display choice; the others draw authentic
    bool software_ = false;      // the renderer draws on the processor
    unsigned planGeneration_ = 0; // of the display choice plan_ was made from
    DisplayPlan plan_;            // authentic until Init settles it
    GlBackBuffer backBuffer_;
    GlPictureScaler scaler_; // the picture into a window of another size
    GLuint streamArray_ = 0, streamVertices_ = 0, streamIndices_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint boundName_ = 0;
    bool boundOpaque_ = true;                              // every texel of the bound texture has alpha 255
    bool blendOn_ = false;                                 // GL_BLEND as GL has it
    std::unordered_map<GlProgramKey, GlProgram> programs_; // built when a draw first needs one
    GlProgram* usedProgram_ = nullptr;
    std::unordered_set<GlProgramKey> refusedPrograms_;
    RenderState gl_; // what GL has now: the cache every state change is compared against
    bool glValid_ = false;
    std::unordered_map<std::uint32_t, GLuint> samplers_;
    GLuint usedSampler_ = 0;                    // bound to unit 0
    std::vector<std::uint16_t> showingIndices_; // the triangles of a batch that can change a pixel
    std::vector<RepeatedPart> repeatedParts_;   // a batch's stretches of runs drawn over themselves
    std::vector<IndexSpan> meshSpans_;          // the parts of a mesh draw that may show
    SpriteTrim trim_;                           // world batches without what cannot show
};

bool GlDevice::Current() {
    if (!context_) return false;
    if (SDL_GL_GetCurrentContext() == context_) return true;
    // Another device's context may be current (tests); a destroyed window can't take ours any more.
    if (SDL_GetWindowFromID(windowId_) != window_) return false;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

bool GlDevice::Init(const D3DPRESENT_PARAMETERS* params) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const char* driver = SDL_GetCurrentVideoDriver();
    windowShown_ = !driver || std::strcmp(driver, "offscreen") != 0;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::fprintf(stderr, "velkaro: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return false;
    }
    if (epoxy_gl_version() < 33) {
        std::fprintf(stderr, "velkaro: OpenGL %d.%d is too old, 3.3 is needed\n", epoxy_gl_version() / 10,
                     epoxy_gl_version() % 10);
        return false;
    }
    if (params && params->BackBufferWidth && params->BackBufferHeight) {
        width_ = int(params->BackBufferWidth);
        height_ = int(params->BackBufferHeight);
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        software_ = software_ || renderer.find(software) != std::string::npos;
    PlanDisplay();
    PixelSize pixels = BackBufferSizeFor(plan_, WindowSize().width, WindowSize().height);
    // The general program is the fallback for every other, so a driver that refuses it fails here.
    if (!BuildFixedFunctionProgram(kGeneralProgram, &programs_[kGeneralProgram]) ||
        !backBuffer_.Create(pixels.width, pixels.height, plan_.samples))
        return false;
    pixelScaleX_ = float(pixels.width) / float(width_);
    pixelScaleY_ = float(pixels.height) / float(height_);
    usedProgram_ = &programs_[kGeneralProgram];
    CreateStreamBuffers();
    scaler_.Create(); // without it the picture is scaled by a blit
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    boundName_ = whiteTexture_;
    // Attributes a vertex format lacks read these: meshes have no colour (white), quads no normal.
    glVertexAttrib4f(ATTRIB_COLOR, 1, 1, 1, 1);
    glVertexAttrib3f(ATTRIB_NORMAL, 0, 0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ApplyPresentParameters(params);
    return true;
}

// A software renderer draws every pixel on the processor: what it leaves unchosen stays as the game
// always looked, at the speed it always had. The samples and the anisotropy are held to what the driver
// offers.
void GlDevice::PlanDisplay() {
    if (!chosen_) return;
    planGeneration_ = Direct3DDisplayGeneration();
    plan_ = ::PlanDisplay(Direct3DDisplay(), software_);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    while (plan_.samples > maxSamples) plan_.samples /= 2;
    if (plan_.samples == 1) plan_.samples = 0;
    float maxAnisotropy = 1;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    plan_.anisotropy = std::max(1, std::min(plan_.anisotropy, int(maxAnisotropy)));
}

// The window's pixels, to present into (SDL's offscreen window has the size it was made with).
PixelSize GlDevice::WindowSize() const {
    PixelSize size;
    SdlPresentSize(window_, &size.width, &size.height);
    return size;
}

// A new display choice (the settings screen's) takes effect at the start of a frame: a back buffer with
// the new samples, samplers with the new anisotropy.
void GlDevice::FollowChoice() {
    if (!chosen_ || planGeneration_ == Direct3DDisplayGeneration()) return;
    DisplayPlan old = plan_;
    PlanDisplay();
    if (plan_.anisotropy != old.anisotropy) FreeSamplers();
    if (plan_.samples != old.samples) {
        int width = backBuffer_.Width(), height = backBuffer_.Height();
        backBuffer_.Destroy();
        if (!backBuffer_.Create(width, height, plan_.samples)) {
            std::fprintf(stderr, "velkaro: %d samples cannot be had; drawing without multisampling\n",
                         plan_.samples);
            plan_.samples = 0;
            backBuffer_.Destroy();
            backBuffer_.Create(width, height, 0);
        }
    }
}

// The back buffer takes the size the plan gives the window as it is now: at the native scale it follows
// the window's size across resizes and switches to full screen. Only called where the frame's picture
// is about to be cleared, since resizing drops it.
void GlDevice::FollowDisplay() {
    FollowChoice();
    PixelSize window = WindowSize();
    if (window.width <= 0 || window.height <= 0) window = {};
    PixelSize pixels = BackBufferSizeFor(plan_, window.width, window.height);
    if (pixels.width == backBuffer_.Width() && pixels.height == backBuffer_.Height()) return;
    if (!backBuffer_.Resize(pixels.width, pixels.height)) return;
    pixelScaleX_ = float(pixels.width) / float(width_);
    pixelScaleY_ = float(pixels.height) / float(height_);
}

void GlDevice::FreeSamplers() {
    for (auto& [key, sampler] : samplers_) glDeleteSamplers(1, &sampler);
    samplers_.clear();
    usedSampler_ = 0;
    glBindSampler(0, 0);
}

void GlDevice::CreateStreamBuffers() {
    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamVertices_);
    glGenBuffers(1, &streamIndices_);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
    const auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(ATTRIB_POSITION);
    glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, x));
    glEnableVertexAttribArray(ATTRIB_COLOR);
    // D3DCOLOR is ARGB in a little-endian word: bytes B, G, R, A, which GL_BGRA reads as they lie.
    glVertexAttribPointer(ATTRIB_COLOR, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(BatchVertex, color));
    glEnableVertexAttribArray(ATTRIB_TEXCOORD);
    glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, u));
}

void GlDevice::ApplyPresentParameters(const D3DPRESENT_PARAMETERS* params) {
    bool immediate = params && params->PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE;
    SDL_GL_SetSwapInterval(immediate ? 0 : 1);
    waitsForRetrace_ = !immediate;
    if (params && !ownsWindow_)
        SDL_SetWindowFullscreen(window_, params->Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

GlDevice::~GlDevice() {
    if (Current()) {
        FreeAllGeometry();
        for (unsigned name : TakeParkedTextureNames()) glDeleteTextures(1, &name);
        FreeSamplers();
        glDeleteTextures(1, &whiteTexture_);
        glDeleteBuffers(1, &streamVertices_);
        glDeleteBuffers(1, &streamIndices_);
        glDeleteVertexArrays(1, &streamArray_);
        backBuffer_.Destroy();
        scaler_.Destroy();
        glUseProgram(0);
        for (auto& [key, program] : programs_) glDeleteProgram(program.Name());
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* params) {
    // Every resource lives on: the back buffer is ours, not the window's, so only the window changes.
    FlushBatch();
    ApplyPresentParameters(params);
    return D3D_OK;
}

// The largest picture of the back buffer's shape that fits the bound framebuffer, centred; the rest is
// black. Present and the screenshots of a window of another size make the picture alike.
void GlDevice::ShowPictureIn(const PixelSize& target, GlBackBuffer::Rows rows) {
    const PictureRect shown =
        LetterboxInto(backBuffer_.Width(), backBuffer_.Height(), target.width, target.height);
    ClearBars(target, shown);
    backBuffer_.CopyTo(shown, rows, scaler_);
}

bool GlDevice::ReadBackBuffer(std::vector<std::uint32_t>& argb) {
    if (!Current()) return false;
    FlushBatch();
    backBuffer_.Read(argb);
    return true;
}

// Where the window has the back buffer's size the back buffer is the picture; otherwise the picture is
// made as Present makes it, in a framebuffer of the window's size.
bool GlDevice::ReadPresentedPicture(std::vector<std::uint32_t>& argb, int* width, int* height) {
    if (!Current()) return false;
    FlushBatch();
    PixelSize window = WindowSize();
    if (window.width <= 0 || window.height <= 0) window = {backBuffer_.Width(), backBuffer_.Height()};
    *width = window.width;
    *height = window.height;
    if (window.width == backBuffer_.Width() && window.height == backBuffer_.Height()) {
        backBuffer_.Read(argb);
        return true;
    }
    GlBackBuffer shown;
    if (!shown.Create(window.width, window.height, 0)) {
        shown.Destroy();
        backBuffer_.BindForDrawing();
        return false;
    }
    ShowPictureIn(window, GlBackBuffer::Rows::TopFirst);
    shown.Read(argb);
    shown.Destroy();
    backBuffer_.BindForDrawing();
    glViewport(0, 0, backBuffer_.Width(), backBuffer_.Height());
    return true;
}

GLuint GlDevice::SamplerFor(const RenderState& s) {
    DWORD minFilter = s.Get(StateField::MinFilter), magFilter = s.Get(StateField::MagFilter);
    DWORD mipFilter = s.Get(StateField::MipFilter);
    DWORD u = s.Get(StateField::AddressU), v = s.Get(StateField::AddressV);
    std::uint32_t key = minFilter | magFilter << 2 | mipFilter << 4 | u << 6 | v << 8;
    auto found = samplers_.find(key);
    if (found != samplers_.end()) return found->second;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    bool linear = minFilter == D3DTEXF_LINEAR;
    GLint min = linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT) min = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mipFilter == D3DTEXF_LINEAR) min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, u == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, v == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    // The desert seen at a grazing angle: a chain level chosen for the texture's long axis alone smears
    // the ground a little way off; anisotropic filtering takes more samples along it instead.
    if (plan_.anisotropy > 1 && mipFilter != D3DTEXF_NONE)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(plan_.anisotropy));
    samplers_.emplace(key, sampler);
    return sampler;
}

// Screen pictures keep clean edges at every scale. Laid texel for back-buffer pixel they are point
// sampled, the same picture for less work (TexelForPixel); laid texel for game pixel at a whole scale,
// point sampling makes each texel a square of whole pixels, as sharp as the game's own picture, where
// linear filtering would soften every edge; anything else is filtered as the state says.
GLuint GlDevice::ScreenSampler(const QuadBatch& batch) {
    bool wholeScale = pixelScaleX_ == pixelScaleY_ && pixelScaleX_ == std::floor(pixelScaleX_);
    bool point = TexelForPixel(batch, pixelScaleX_, pixelScaleY_) ||
                 (wholeScale && pixelScaleX_ != 1 && TexelForPixel(batch, 1, 1));
    if (!point) return SamplerFor(gl_);
    RenderState pointed = gl_;
    pointed.Set(StateField::MinFilter, D3DTEXF_POINT);
    pointed.Set(StateField::MagFilter, D3DTEXF_POINT);
    pointed.Set(StateField::MipFilter, D3DTEXF_NONE);
    return SamplerFor(pointed);
}

void GlDevice::ApplyFields(const RenderState& s, bool all) {
    auto changed = [&](StateField f) { return all || s.Get(f) != gl_.Get(f); };
    if (changed(StateField::ZEnable)) SetEnabled(GL_DEPTH_TEST, s.Get(StateField::ZEnable));
    if (changed(StateField::ZWrite)) glDepthMask(s.Get(StateField::ZWrite) ? GL_TRUE : GL_FALSE);
    if (all) blendOn_ = !s.Get(StateField::AlphaBlend); // forces the first SetBlend through
    if (changed(StateField::SrcBlend) || changed(StateField::DestBlend))
        glBlendFunc(BlendFactor(s.Get(StateField::SrcBlend)), BlendFactor(s.Get(StateField::DestBlend)));
    if (changed(StateField::Cull)) {
        // Rows are stored top first, so Direct3D's clockwise on screen is GL's counter-clockwise.
        DWORD cull = s.Get(StateField::Cull);
        SetEnabled(GL_CULL_FACE, cull != D3DCULL_NONE);
        glFrontFace(GL_CCW);
        glCullFace(cull == D3DCULL_CW ? GL_FRONT : GL_BACK);
    }
}

void GlDevice::UseSampler(GLuint sampler) {
    if (sampler == usedSampler_) return;
    glBindSampler(0, sampler);
    usedSampler_ = sampler;
}

void GlDevice::BackendApplyState(const RenderState& state) {
    if (!Current()) return;
    ApplyFields(state, !glValid_);
    gl_ = state;
    glValid_ = true;
}

void GlDevice::BackendBindTexture(const TextureImpl* texture) {
    if (!Current()) return;
    boundName_ = texture && texture->gpuName ? texture->gpuName : whiteTexture_;
    boundOpaque_ = boundName_ == whiteTexture_ || texture->opaque;
    glActiveTexture(GL_TEXTURE0);
    RestoreTextureBinding();
}

// The program for a draw in state `s`, current and holding the state's switches. A program the driver
// refuses falls back to the general one, which Init has proven.
GlProgram* GlDevice::ProgramFor(const RenderState& s, bool texTransform, bool whiteVertices, bool repeated) {
    GlDrawInputs in;
    in.repeated = repeated;
    in.textured = boundName_ != whiteTexture_;
    in.texTransform = texTransform;
    in.whiteVertices = whiteVertices;
    in.lightOn = DirectionalLightOn();
    in.highlight = material_.Power > 0;
    GlProgramKey key = ProgramKeyFor(s, in);
    if (refusedPrograms_.count(key)) key = kGeneralProgram;
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        GlProgram built;
        if (BuildFixedFunctionProgram(key, &built)) {
            found = programs_.emplace(key, built).first;
        } else {
            refusedPrograms_.insert(key);
            found = programs_.find(kGeneralProgram);
        }
        usedProgram_ = nullptr; // building made another program current
    }
    GlProgram* p = &found->second;
    if (p != usedProgram_) {
        glUseProgram(p->Name());
        usedProgram_ = p;
    }
    // Only the general program reads these; the others ignore them.
    p->SetInt(GlUniform::Lighting, GLint(s.Get(StateField::Lighting)));
    p->SetInt(GlUniform::SpecularOn, GLint(s.Get(StateField::Specular)));
    p->SetInt(GlUniform::TexTransform, texTransform);
    p->SetInt(GlUniform::ColorOp, GLint(s.Get(StateField::ColorOp)));
    p->SetInt(GlUniform::ColorArg1, GLint(s.Get(StateField::ColorArg1)));
    p->SetInt(GlUniform::ColorArg2, GLint(s.Get(StateField::ColorArg2)));
    p->SetInt(GlUniform::AlphaOp, GLint(s.Get(StateField::AlphaOp)));
    p->SetInt(GlUniform::AlphaArg1, GLint(s.Get(StateField::AlphaArg1)));
    p->SetInt(GlUniform::AlphaArg2, GLint(s.Get(StateField::AlphaArg2)));
    p->SetInt(GlUniform::Normalize, GLint(s.Get(StateField::NormalizeNormals)));
    p->SetInt(GlUniform::DiffuseFromVertex, s.Get(StateField::DiffuseSource) == D3DMCS_COLOR1);
    return p;
}

void GlDevice::SetTransformUniforms(GlProgram& p, const D3DMATRIX& worldView, const D3DMATRIX& projection,
                                    bool texTransform) {
    p.SetMat4(GlUniform::WorldView, &worldView._11);
    p.SetMat4(GlUniform::Projection, &projection._11);
    if (p.Uses(GlUniform::NormalMatrix)) {
        float normal[9];
        NormalMatrix(worldView, normal);
        p.SetMat3(GlUniform::NormalMatrix, normal);
    }
    if (texTransform) p.SetMat4(GlUniform::TexMatrix, &texture0_._11);
}

void GlDevice::SetLightingUniforms(GlProgram& p, const D3DMATRIX& view) {
    D3DXVECTOR3 toLight = -light_.Direction, toLightView;
    D3DXVec3TransformNormal(&toLightView, &toLight, &view);
    D3DXVec3Normalize(&toLightView, &toLightView);
    p.SetInt(GlUniform::LightOn, DirectionalLightOn());
    p.SetVec3(GlUniform::ToLight, toLightView.x, toLightView.y, toLightView.z);
    Uniform(p, GlUniform::LightDiffuse, light_.Diffuse);
    Uniform(p, GlUniform::LightSpecular, light_.Specular);
    Uniform(p, GlUniform::LightAmbient, light_.Ambient);
    Uniform(p, GlUniform::MatDiffuse, material_.Diffuse);
    Uniform(p, GlUniform::MatAmbient, material_.Ambient);
    Uniform(p, GlUniform::MatSpecular, material_.Specular);
    Uniform(p, GlUniform::MatEmissive, material_.Emissive);
    p.SetFloat(GlUniform::MatPower, material_.Power);
    UniformArgb(p, GlUniform::GlobalAmbient, ambient_);
}

void GlDevice::SetBlend(bool on) {
    if (on == blendOn_) return;
    SetEnabled(GL_BLEND, on);
    blendOn_ = on;
}

// Source alpha over inverse source alpha with a fragment alpha of exactly 1 writes the fragment's colour
// as it is: a software rasteriser spares the read of the back buffer and the arithmetic when blending is
// off for such draws. A mesh's fragment alpha is its texture's times its diffuse alpha, which is the
// material's when lit (a mesh has no vertex colours: they read as white).
bool GlDevice::BlendChangesPixels(bool geometry) const {
    if (!gl_.Get(StateField::AlphaBlend)) return false;
    if (!geometry || gl_.Get(StateField::SrcBlend) != D3DBLEND_SRCALPHA ||
        gl_.Get(StateField::DestBlend) != D3DBLEND_INVSRCALPHA)
        return true;
    bool lit = gl_.Get(StateField::Lighting) != 0;
    bool diffuseOne =
        !lit || gl_.Get(StateField::DiffuseSource) == D3DMCS_COLOR1 || material_.Diffuse.a >= 1.0f;
    AlphaSources alpha = AlphaSourcesOf(gl_);
    bool alphaOne = alpha.known && (!alpha.diffuse || diffuseOne) && (!alpha.texture || boundOpaque_);
    return !alphaOne;
}

// A fragment of alpha exactly 0 blended as source alpha over the back buffer (inverse source alpha or
// one) leaves the pixel as it was, bit for bit; without a depth write it leaves no trace at all. Where
// the stage's alpha is the diffuse alpha (alone or times the texture's), a triangle whose three corners
// have alpha 0 is such fragments only: faded-out screen covers and particles cost a software
// rasteriser every pixel they span, so they are left out.
bool GlDevice::ClearAlphaLeavesPixels() const {
    if (!ClearFragmentsVanish(gl_)) return false;
    // Lit, the diffuse alpha is the material's unless it comes from the vertex.
    if (gl_.Get(StateField::Lighting) && gl_.Get(StateField::DiffuseSource) != D3DMCS_COLOR1) return false;
    AlphaSources alpha = AlphaSourcesOf(gl_);
    return alpha.known && alpha.diffuse;
}

// The batch's own indices when every triangle may show, the ones that may in showingIndices_ otherwise.
const std::vector<std::uint16_t>* GlDevice::TrianglesThatShow(const QuadBatch& batch) {
    const std::vector<std::uint16_t>& all = batch.Indices();
    if (!ClearAlphaLeavesPixels()) return &all;
    const std::vector<BatchVertex>& v = batch.Vertices();
    auto shows = [&](std::size_t i) {
        return ((v[all[i]].color | v[all[i + 1]].color | v[all[i + 2]].color) >> 24) != 0;
    };
    std::size_t first = 0;
    while (first < all.size() && shows(first)) first += 3;
    if (first == all.size()) return &all;
    showingIndices_.assign(all.begin(), all.begin() + std::ptrdiff_t(first));
    for (std::size_t i = first + 3; i < all.size(); i += 3)
        if (shows(i)) showingIndices_.insert(showingIndices_.end(), &all[i], &all[i] + 3);
    return &showingIndices_;
}

void GlDevice::BackendDrawBatch(const QuadBatch& whole) {
    if (!Current()) return;
    std::size_t parts = RepeatsBlendAsOne() ? SplitRepeats(whole, repeatedParts_) : 0;
    if (parts == 0) {
        DrawBatchPart(whole, 1);
        return;
    }
    frame_.glDraws += std::uint32_t(parts - 1);
    for (std::size_t i = 0; i < parts; ++i) DrawBatchPart(repeatedParts_[i].batch, repeatedParts_[i].repeats);
}

// Passes over the same triangles add up to one pass (repeated_runs.h): blended as source alpha over
// inverse source alpha, each pass meets the depth the first one met.
bool GlDevice::RepeatsBlendAsOne() const {
    return gl_.Get(StateField::AlphaBlend) && gl_.Get(StateField::SrcBlend) == D3DBLEND_SRCALPHA &&
           gl_.Get(StateField::DestBlend) == D3DBLEND_INVSRCALPHA &&
           !(gl_.Get(StateField::ZEnable) && gl_.Get(StateField::ZWrite));
}

// The batch's triangles, each drawn as `repeats` passes over itself.
void GlDevice::DrawBatchPart(const QuadBatch& whole, int repeats) {
    const QuadBatch& batch =
        trim_.Trimmed(whole, gl_, boundName_ != whiteTexture_ ? whole.Key().texture : nullptr,
                      view_ * projection_, backBuffer_.Width(), backBuffer_.Height());
    const std::vector<std::uint16_t>& indices = *TrianglesThatShow(batch);
    if (indices.empty()) return;
    SetBlend(BlendChangesPixels(false));
    bool screen = batch.Key().space == BatchSpace::Screen;
    UseSampler(screen ? ScreenSampler(batch) : SamplerFor(gl_));
    GlProgram& p = *ProgramFor(gl_, false, AllWhite(batch), repeats > 1);
    p.SetInt(GlUniform::Repeats, repeats);
    if (screen) {
        // Back-buffer pixels to Direct3D's clip space: x right, y down, depth 0.
        D3DMATRIX identity, pixels;
        D3DXMatrixIdentity(&identity);
        D3DXMatrixIdentity(&pixels);
        pixels._11 = 2.0f / float(width_);
        pixels._22 = -2.0f / float(height_);
        pixels._41 = -1.0f;
        pixels._42 = 1.0f;
        SetTransformUniforms(p, identity, pixels, false);
    } else {
        SetTransformUniforms(p, view_, projection_, false);
        if (gl_.Get(StateField::Lighting)) SetLightingUniforms(p, view_);
    }
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.Vertices().size() * sizeof(BatchVertex)),
                 batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STREAM_DRAW);
    // A program the driver refused falls back to the general one, which draws a pass at a time.
    int passes = p.Uses(GlUniform::Repeats) ? 1 : repeats;
    for (int pass = 0; pass < passes; ++pass)
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void GlDevice::BackendUploadGeometry(GeometryRecord& record, const MeshGeometry& geometry) {
    if (!Current()) return;
    if (!record.vertexArray) {
        glGenVertexArrays(1, &record.vertexArray);
        glGenBuffers(1, &record.vertexBuffer);
        glGenBuffers(1, &record.indexBuffer);
        glBindVertexArray(record.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, record.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, record.indexBuffer);
        const auto stride = GLsizei(sizeof(MeshVertex));
        glEnableVertexAttribArray(ATTRIB_POSITION);
        glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(MeshVertex, px));
        glEnableVertexAttribArray(ATTRIB_NORMAL);
        glVertexAttribPointer(ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, nx));
        glEnableVertexAttribArray(ATTRIB_TEXCOORD);
        glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, u));
    }
    record.ranges.clear();
    glBindVertexArray(record.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, record.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
}

// The range's bounds and chunks, made on its first draw since the last upload.
const CullRange& GlDevice::RangeFor(GeometryRecord& record, UINT firstIndex, UINT indexCount) {
    for (const CullRange& r : record.ranges)
        if (r.firstIndex == firstIndex && r.indexCount == indexCount) return r;
    record.ranges.push_back(RangeOf(*record.geometry, firstIndex, indexCount));
    return record.ranges.back();
}

std::uint32_t GlDevice::BackendDrawGeometry(GeometryRecord& record, UINT firstIndex, UINT indexCount) {
    if (!Current() || !record.vertexArray) return 0;
    D3DMATRIX worldView = world_ * view_;
    std::uint32_t shown =
        SpansToDraw(VolumeOf(worldView * projection_), RangeFor(record, firstIndex, indexCount), meshSpans_);
    if (shown == 0) return indexCount / 3;
    bool texTransform = gl_.Get(StateField::TexCoordCount2) == D3DTTFF_COUNT2;
    GlProgram& p = *ProgramFor(gl_, texTransform, true);
    SetBlend(BlendChangesPixels(true));
    UseSampler(MeshSampler(*record.geometry, worldView * projection_, shown, texTransform));
    SetTransformUniforms(p, worldView, projection_, texTransform);
    if (gl_.Get(StateField::Lighting)) SetLightingUniforms(p, view_);
    glBindVertexArray(record.vertexArray);
    for (const IndexSpan& s : meshSpans_)
        glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(s.firstIndex) * sizeof(std::uint32_t)));
    return (indexCount - shown) / 3;
}

// The state's sampler, or the same without the mip chain for a draw that magnifies its texture at every
// pixel (magnification.h).
GLuint GlDevice::MeshSampler(const MeshGeometry& geometry, const D3DMATRIX& worldViewProjection,
                             std::uint32_t shownIndices, bool texTransform) {
    DWORD minFilter = gl_.Get(StateField::MinFilter), mipFilter = gl_.Get(StateField::MipFilter);
    bool chained = texture_ && texture_->gpuName && texture_->Levels() > 1 && mipFilter != D3DTEXF_NONE;
    if (!chained || texTransform || minFilter != gl_.Get(StateField::MagFilter) ||
        shownIndices > 3 * kMagnificationTestTriangles)
        return SamplerFor(gl_);
    if (!MagnifiedEverywhere(geometry, meshSpans_, worldViewProjection, float(backBuffer_.Width()),
                             float(backBuffer_.Height()),
                             float(texture_->Width()), float(texture_->Height())))
        return SamplerFor(gl_);
    RenderState unchained = gl_;
    unchained.Set(StateField::MipFilter, D3DTEXF_NONE);
    ++frame_.unchainedDraws;
    return SamplerFor(unchained);
}

void GlDevice::BackendFreeGeometry(GeometryRecord& record) {
    if (!Current() || !record.vertexArray) return;
    glDeleteBuffers(1, &record.vertexBuffer);
    glDeleteBuffers(1, &record.indexBuffer);
    glDeleteVertexArrays(1, &record.vertexArray);
    record.vertexArray = record.vertexBuffer = record.indexBuffer = 0;
}

void GlDevice::BackendClear(DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    if (!Current()) return;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     (color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glClearStencil(GLint(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // A new picture starts: the back buffer may take the window's new size now.
    if (mask & GL_COLOR_BUFFER_BIT) FollowDisplay();
    // Direct3D clears depth whatever the write mask; GL honours the mask, so open it for the clear.
    glDepthMask(GL_TRUE);
    backBuffer_.BindForDrawing();
    glClear(mask);
    if (glValid_) glDepthMask(gl_.Get(StateField::ZWrite) ? GL_TRUE : GL_FALSE);
}

// The default presentation interval waits for the display's retrace. Where GL's swap does not wait
// (a software renderer, a virtual X server) the picture would reach the window whenever the frame's work
// happened to end, and the pace would wobble with it; holding each swap to a 16 ms beat since the last
// gives the steady 60 pictures a second the game's frame counts assume. A frame that misses its beat
// starts a new one. Where the swap does wait for the display, it only waits the rest of the way.
void GlDevice::WaitForRetrace() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 beat = frequency * 16 / 1000;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastRetrace_ == 0 || now - lastRetrace_ >= beat) {
        lastRetrace_ = now;
        return;
    }
    const Uint64 due = lastRetrace_ + beat;
    const Uint64 msLeft = (due - now) * 1000 / frequency;
    // Sleeping wakes late by up to a millisecond, so the last one is waited out in naps of a tenth of
    // one, which wake late by far less, and the final moments by polling: the beat stays as exact
    // without holding a core for the rest of the frame.
    if (msLeft > 1) SDL_Delay(static_cast<Uint32>(msLeft - 1));
    const Uint64 nap = frequency / 10000;
    for (Uint64 at = SDL_GetPerformanceCounter(); at < due; at = SDL_GetPerformanceCounter())
        if (due - at > 2 * nap) std::this_thread::sleep_for(std::chrono::microseconds(100));
    lastRetrace_ = due;
}

void GlDevice::BackendPresent() {
    if (!Current()) return;
    if (!windowShown_) {
        // Scaling the picture into a window nobody sees would cost a software rasteriser a full-screen
        // pass; the back buffer, which screenshots read, is the picture. The flush still hands the
        // frame's work over to the driver, as a swap would.
        glFlush();
        SDL_GL_SwapWindow(window_);
        return;
    }
    PixelSize window = WindowSize();
    if (window.width <= 0 || window.height <= 0) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    ShowPictureIn(window, GlBackBuffer::Rows::BottomFirst);
    if (waitsForRetrace_) WaitForRetrace();
    SDL_GL_SwapWindow(window_);
    backBuffer_.BindForDrawing();
    glViewport(0, 0, backBuffer_.Width(), backBuffer_.Height());
}

void GlDevice::BackendCreateTexture(TextureImpl& texture) {
    if (!Current()) return;
    glGenTextures(1, &texture.gpuName);
    glBindTexture(GL_TEXTURE_2D, texture.gpuName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture.GetLevelCount()) - 1);
    // The smaller levels come made from the CPU where they can: a software driver builds a chain by
    // drawing, which costs the first frame that needs one a shader compile and a pass per level.
    for (UINT level = 0; level < texture.GetLevelCount(); ++level) {
        const std::vector<std::uint32_t>* pixels = texture.LevelPixels(level);
        if (!pixels) {
            glGenerateMipmap(GL_TEXTURE_2D);
            break;
        }
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, GLsizei(std::max(1u, texture.Width() >> level)),
                     GLsizei(std::max(1u, texture.Height() >> level)), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
    }
    RestoreTextureBinding();
}

void GlDevice::BackendUpdateTexture(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) {
    if (!Current() || !texture.gpuName) return;
    glBindTexture(GL_TEXTURE_2D, texture.gpuName);
    if (boundName_ == texture.gpuName) boundOpaque_ = false;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(texture.Width()));
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(width), GLsizei(height), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV,
                    texture.Pixels().data() + std::size_t(y) * texture.Width() + x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (texture.GetLevelCount() > 1) glGenerateMipmap(GL_TEXTURE_2D);
    RestoreTextureBinding();
}

void GlDevice::BackendDestroyTexture(TextureImpl& texture) {
    if (!texture.gpuName || !Current()) return;
    if (boundName_ == texture.gpuName) {
        boundName_ = whiteTexture_;
        RestoreTextureBinding();
    }
    glDeleteTextures(1, &texture.gpuName);
    texture.gpuName = 0;
}

} // namespace

IDirect3DDevice9* CreateGlDevice(SDL_Window* window, bool ownsWindow, const D3DPRESENT_PARAMETERS* params,
                                 DisplayFollowing display) {
    if (!window) return nullptr;
    auto* device = new GlDevice(window, ownsWindow, display == DisplayFollowing::Choice);
    if (!device->Init(params)) {
        device->Release();
        return nullptr;
    }
    return device;
}
