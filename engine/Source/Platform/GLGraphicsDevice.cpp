#include "Platform/GLGraphicsDevice.h"

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <epoxy/gl.h>

#include "Platform/Clock.h"
#include "Platform/Window.h"

namespace Corvane::Platform {

namespace {

// Orthographic drawing only (w is always 1), so the interpolation need not correct for perspective.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uProjection;
uniform float uFlipY;
noperspective out vec4 vColour;
noperspective out vec2 vTexCoord;
void main()
{
    gl_Position = uProjection * vec4(aPosition, 1.0);
    gl_Position.y *= uFlipY;
    vColour = aColour;
    vTexCoord = aTexCoord;
}
)";

const char* const kFragmentShader = R"(#version 330 core
noperspective in vec4 vColour;
noperspective in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform float uAlphaReference;
out vec4 oColour;
void main()
{
    vec4 c = texture(uTexture, vTexCoord) * vColour;
    if (c.a < uAlphaReference)
        discard;
    oColour = c;
}
)";

SDL_Window* Sdl(Window& window)
{
    return static_cast<SDL_Window*>(window.NativeHandle());
}

GLuint CompileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        SDL_Log("Shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram()
{
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(program, sizeof text, nullptr, text);
            SDL_Log("Shader program does not link: %s", text);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    return program;
}

} // namespace

// Texels are written into a staging block while locked and sent to the texture on Unlock.
class GLTexture : public DeviceTexture {
public:
    GLTexture(GLGraphicsDevice& device, GLuint id, GLuint framebuffer, int width, int height, TextureUsage usage)
        : DeviceTexture(width, height, usage), mDevice(device), mId(id), mFramebuffer(framebuffer)
    {
    }
    ~GLTexture() override
    {
        mDevice.Forget(this);
        if (mFramebuffer)
            glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteTextures(1, &mId);
    }
    bool Lock(const TextureArea* area, LockedRect& out) override
    {
        TextureArea a = area ? *area : TextureArea{0, 0, Width(), Height()};
        if (mStaging || a.left < 0 || a.top < 0 || a.right > Width() || a.bottom > Height() || a.left >= a.right ||
            a.top >= a.bottom)
            return false;
        mLocked = a;
        mStaging.reset(new (std::nothrow) uint8_t[size_t(a.right - a.left) * size_t(a.bottom - a.top) * 4]);
        if (!mStaging)
            return false;
        out.bits = mStaging.get();
        out.pitch = (a.right - a.left) * 4;
        return true;
    }
    void Unlock() override
    {
        if (!mStaging)
            return;
        mDevice.UploadTexels(mId, mLocked, mStaging.get());
        mStaging.reset();
    }
    GLuint Id() const { return mId; }
    GLuint Framebuffer() const { return mFramebuffer; }

private:
    GLGraphicsDevice& mDevice;
    GLuint mId;
    GLuint mFramebuffer;
    TextureArea mLocked;
    std::unique_ptr<uint8_t[]> mStaging;
};

// Vertices are written into system memory; a draw sends the part it reads, into fresh storage so that
// the renderer never waits for the previous batch.
class GLVertexBuffer : public DeviceVertexBuffer {
public:
    GLVertexBuffer(GLGraphicsDevice& device, GLuint id, uint32_t capacity)
        : DeviceVertexBuffer(capacity), mDevice(device), mId(id), mVertices(new Vertex[capacity])
    {
    }
    ~GLVertexBuffer() override
    {
        mDevice.SetStreamSourceIfCurrent(this);
        glDeleteBuffers(1, &mId);
    }
    Vertex* Lock(bool discard) override
    {
        mLocked = true;
        mDirty = true;
        return mVertices.get();
    }
    void Unlock() override { mLocked = false; }
    // Makes the first count vertices available to a draw.
    bool Upload(uint32_t count)
    {
        if (mLocked || count > Capacity())
            return false;
        if (mDirty || count > mUploaded) {
            glBindBuffer(GL_ARRAY_BUFFER, mId);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Vertex)), mVertices.get(), GL_STREAM_DRAW);
            mUploaded = count;
            mDirty = false;
        }
        return true;
    }
    GLuint Id() const { return mId; }

private:
    GLGraphicsDevice& mDevice;
    GLuint mId;
    std::unique_ptr<Vertex[]> mVertices;
    uint32_t mUploaded = 0;
    bool mLocked = false;
    bool mDirty = false;
};

class GLIndexBuffer : public DeviceIndexBuffer {
public:
    GLIndexBuffer(GLGraphicsDevice& device, GLuint id, uint32_t capacity)
        : DeviceIndexBuffer(capacity), mDevice(device), mId(id), mIndices(new uint16_t[capacity])
    {
    }
    ~GLIndexBuffer() override
    {
        mDevice.SetIndicesIfCurrent(this);
        glDeleteBuffers(1, &mId);
    }
    uint16_t* Lock() override { return mIndices.get(); }
    void Unlock() override
    {
        // The element binding belongs to the vertex array object, which stays bound.
        GLint bound = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mId);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Capacity() * sizeof(uint16_t)), mIndices.get(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(bound));
    }
    GLuint Id() const { return mId; }

private:
    GLGraphicsDevice& mDevice;
    GLuint mId;
    std::unique_ptr<uint16_t[]> mIndices;
};

std::unique_ptr<GLGraphicsDevice> GLGraphicsDevice::Create(Window& window)
{
    SDL_GLContext context = SDL_GL_CreateContext(Sdl(window));
    if (!context) {
        SDL_Log("Cannot create the OpenGL context: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLGraphicsDevice> device(new GLGraphicsDevice(window, context));
    if (!device->Initialise())
        return nullptr;
    return device;
}

GLGraphicsDevice::GLGraphicsDevice(Window& window, void* context) : mWindow(window), mContext(context) {}

GLGraphicsDevice::~GLGraphicsDevice()
{
    SDL_GL_MakeCurrent(Sdl(mWindow), mContext);
    if (mProgram)
        glDeleteProgram(mProgram);
    if (mVertexArray)
        glDeleteVertexArrays(1, &mVertexArray);
    if (mSampler)
        glDeleteSamplers(1, &mSampler);
    if (mWhiteTexture)
        glDeleteTextures(1, &mWhiteTexture);
    SDL_GL_MakeCurrent(Sdl(mWindow), nullptr);
    SDL_GL_DeleteContext(mContext);
}

bool GLGraphicsDevice::Initialise()
{
    if (epoxy_gl_version() < 33) {
        SDL_Log("OpenGL 3.3 is needed; the context offers %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return false;
    }
    mProgram = LinkProgram();
    if (!mProgram)
        return false;
    glUseProgram(mProgram);
    mProjectionLocation = glGetUniformLocation(mProgram, "uProjection");
    mFlipLocation = glGetUniformLocation(mProgram, "uFlipY");
    mAlphaReferenceLocation = glGetUniformLocation(mProgram, "uAlphaReference");
    glUniform1i(glGetUniformLocation(mProgram, "uTexture"), 0);

    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenSamplers(1, &mSampler);
    glBindSampler(0, mSampler);

    // "No texture" samples opaque white, so the one shader also draws untextured quads and lines.
    const uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &mWhiteTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mWhiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
    mClipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Presents wait for the display's refresh, as the original swap effect did, where the display lets
    // them: the probe watches whether they do.
    StartSwapWait();
    ApplyDefaultStates();
    return true;
}

void GLGraphicsDevice::ApplyDefaultStates()
{
    mTarget = nullptr;
    BindTarget();
    mTexture = nullptr;
    BindTexture();
    SetProjection(Matrix4::Identity());
    SetBlendEnabled(false);
    SetDestBlend(DestBlend::InvSrcAlpha);
    SetAlphaTest(false, 0);
    SetFilter(TextureFilter::Point);
    SetAddressMode(TextureAddress::Wrap);
}

bool GLGraphicsDevice::GetDisplayMode(DisplayMode& out)
{
    ScreenMetrics metrics = mWindow.QueryMetrics();
    out.width = metrics.desktopWidth;
    out.height = metrics.desktopHeight;
    if (out.width <= 0 || out.height <= 0) {
        // A display without a desktop (the offscreen driver) is as large as the window.
        SDL_GetWindowSize(Sdl(mWindow), &out.width, &out.height);
    }
    return out.width > 0 && out.height > 0;
}

void GLGraphicsDevice::GetClientSize(int& width, int& height)
{
    width = mWindow.ClientWidth();
    height = mWindow.ClientHeight();
}

bool GLGraphicsDevice::GetAdapterIdentifier(AdapterIdentifier& out)
{
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? reinterpret_cast<const char*>(s) : nullptr;
    };
    out = AdapterIdentifier{};
    const char* vendor = text(GL_VENDOR);
    const char* renderer = text(GL_RENDERER);
    if (!vendor || !renderer)
        return false;
    out.driver = vendor;
    out.description = renderer;
    out.driverVersion = ParseDriverVersion(text(GL_VERSION));
    return true;
}

uint64_t GLGraphicsDevice::ParseDriverVersion(const char* version)
{
    if (!version)
        return 0;
    // Skip the OpenGL version itself ("4.5" or "4.6.0"), then take up to four numbers.
    const char* p = std::strchr(version, ' ');
    uint64_t packed = 0;
    int parts = 0;
    while (p && *p && parts < 4) {
        if (*p >= '0' && *p <= '9') {
            uint64_t n = 0;
            while (*p >= '0' && *p <= '9')
                n = std::min<uint64_t>(n * 10 + uint64_t(*p++ - '0'), 0xFFFF);
            packed |= n << (48 - 16 * parts);
            ++parts;
            if (*p != '.')
                break;
        }
        ++p;
    }
    return packed;
}

uint64_t GLGraphicsDevice::GetLocalVideoMemory()
{
    // Only some drivers tell (in kilobytes); a software renderer has none of its own.
    if (!epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
        return 0;
    GLint kilobytes = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
    return uint64_t(kilobytes > 0 ? kilobytes : 0) * 1024;
}

std::unique_ptr<DeviceVertexBuffer> GLGraphicsDevice::CreateVertexBuffer(uint32_t vertexCount)
{
    if (vertexCount == 0)
        return nullptr;
    GLuint id = 0;
    glGenBuffers(1, &id);
    if (!id)
        return nullptr;
    return std::make_unique<GLVertexBuffer>(*this, id, vertexCount);
}

std::unique_ptr<DeviceIndexBuffer> GLGraphicsDevice::CreateIndexBuffer(uint32_t indexCount)
{
    if (indexCount == 0)
        return nullptr;
    GLuint id = 0;
    glGenBuffers(1, &id);
    if (!id)
        return nullptr;
    return std::make_unique<GLIndexBuffer>(*this, id, indexCount);
}

std::unique_ptr<DeviceTexture> GLGraphicsDevice::CreateTexture(int width, int height, TextureUsage usage)
{
    return MakeTexture(width, height, usage, nullptr);
}

std::unique_ptr<DeviceTexture> GLGraphicsDevice::CreateFilledTexture(int width, int height, const uint32_t* texels)
{
    return texels ? MakeTexture(width, height, TextureUsage::Static, texels) : nullptr;
}

std::unique_ptr<DeviceTexture> GLGraphicsDevice::MakeTexture(int width, int height, TextureUsage usage, const uint32_t* texels)
{
    if (width <= 0 || height <= 0 || width > mMaxTextureSize || height > mMaxTextureSize)
        return nullptr;
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id)
        return nullptr; // no context on this thread
    glBindTexture(GL_TEXTURE_2D, id);
    // One level only: the sampler never asks for mipmaps, and the level range keeps the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    GLuint framebuffer = 0;
    bool ok = glGetError() == GL_NO_ERROR;
    if (ok && usage == TextureUsage::RenderTarget) {
        // A render target has no alpha of its own: the frame drawn into it is opaque wherever it is shown.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        BindTarget();
    }
    BindTexture();
    if (!ok) {
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &id);
        return nullptr;
    }
    return std::make_unique<GLTexture>(*this, id, framebuffer, width, height, usage);
}

void GLGraphicsDevice::SetStreamSource(DeviceVertexBuffer* buffer)
{
    mStream = static_cast<GLVertexBuffer*>(buffer);
    if (!mStream) {
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, mStream->Id());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    // 0xAARRGGBB lies in memory as B, G, R, A.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
}

void GLGraphicsDevice::SetIndices(DeviceIndexBuffer* buffer)
{
    mIndices = static_cast<GLIndexBuffer*>(buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices ? mIndices->Id() : 0);
}

void GLGraphicsDevice::SetStreamSourceIfCurrent(const GLVertexBuffer* buffer)
{
    if (mStream == buffer)
        SetStreamSource(nullptr);
}

void GLGraphicsDevice::SetIndicesIfCurrent(const GLIndexBuffer* buffer)
{
    if (mIndices == buffer)
        SetIndices(nullptr);
}

void GLGraphicsDevice::TargetSize(int& width, int& height)
{
    if (mTarget) {
        width = mTarget->Width();
        height = mTarget->Height();
    } else {
        mWindow.PictureSize(width, height);
    }
}

void GLGraphicsDevice::BindTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, mTarget ? mTarget->Framebuffer() : 0);
    FitViewport();
    // In a texture the top row of the picture goes to row 0, which v = 0 samples. The window is drawn the
    // same way up where it can be: an edge that falls on pixel centres then takes the same side of them in
    // the window as in a render texture, so a picture drawn straight into the window is the same as one
    // drawn into a texture and copied there.
    if (mClipControl)
        glClipControl(mTarget ? GL_LOWER_LEFT : GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glUniform1f(mFlipLocation, mTarget || mClipControl ? -1.0f : 1.0f);
}

void GLGraphicsDevice::FitViewport()
{
    int width = 0, height = 0;
    TargetSize(width, height);
    glViewport(0, 0, width, height);
}

void GLGraphicsDevice::BeginScene()
{
    // The window's framebuffer follows the window by itself, between one target call and the next: a scene
    // on it covers the window as it is now, not as it was when it last became the target (a frame drawn
    // straight into the window makes no target call of its own).
    if (!mTarget)
        FitViewport();
}

bool GLGraphicsDevice::SetRenderTarget(DeviceTexture* target)
{
    if (target && target->Usage() != TextureUsage::RenderTarget)
        return false;
    mTarget = static_cast<GLTexture*>(target);
    BindTarget();
    return true;
}

DeviceTexture* GLGraphicsDevice::GetRenderTarget()
{
    return mTarget;
}

void GLGraphicsDevice::Clear(uint32_t argb)
{
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                 float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLGraphicsDevice::SetProjection(const Matrix4& projection)
{
    // The rows of a row-vector matrix are the columns OpenGL reads.
    glUniformMatrix4fv(mProjectionLocation, 1, GL_FALSE, &projection.m[0][0]);
}

void GLGraphicsDevice::BindTexture()
{
    glBindTexture(GL_TEXTURE_2D, mTexture ? mTexture->Id() : mWhiteTexture);
}

void GLGraphicsDevice::SetTexture(DeviceTexture* texture)
{
    mTexture = static_cast<GLTexture*>(texture);
    BindTexture();
}

void GLGraphicsDevice::SetBlendEnabled(bool enabled)
{
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GLGraphicsDevice::SetDestBlend(DestBlend factor)
{
    GLenum dest = GL_ONE_MINUS_SRC_ALPHA;
    if (factor == DestBlend::InvSrcColour)
        dest = GL_ONE_MINUS_SRC_COLOR;
    else if (factor == DestBlend::One)
        dest = GL_ONE;
    glBlendFunc(GL_SRC_ALPHA, dest);
}

void GLGraphicsDevice::SetAlphaTest(bool enabled, uint8_t reference)
{
    // Halfway below the reference step, so that an alpha that rounds to the reference passes.
    glUniform1f(mAlphaReferenceLocation, enabled ? (float(reference) - 0.5f) / 255.0f : -1.0f);
}

void GLGraphicsDevice::SetFilter(TextureFilter filter)
{
    // Never a mipmap filter: the textures have one level.
    const GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(mSampler, GL_TEXTURE_MAG_FILTER, f);
}

void GLGraphicsDevice::SetAddressMode(TextureAddress mode)
{
    const GLint a = mode == TextureAddress::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, a);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, a);
    glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_R, a);
}

void GLGraphicsDevice::DrawIndexedTriangles(uint32_t vertexCount, uint32_t startIndex, uint32_t triangleCount)
{
    if (!mStream || !mIndices || vertexCount == 0 || triangleCount == 0)
        return;
    if (startIndex + uint64_t(triangleCount) * 3 > mIndices->Capacity() || !mStream->Upload(vertexCount))
        return;
    ++mDrawCalls;
    glDrawRangeElements(GL_TRIANGLES, 0, vertexCount - 1, GLsizei(triangleCount * 3), GL_UNSIGNED_SHORT,
                        reinterpret_cast<void*>(uintptr_t(startIndex) * sizeof(uint16_t)));
}

void GLGraphicsDevice::DrawLines(uint32_t startVertex, uint32_t lineCount)
{
    if (!mStream || lineCount == 0)
        return;
    const uint64_t end = startVertex + uint64_t(lineCount) * 2;
    if (end > mStream->Capacity() || !mStream->Upload(uint32_t(end)))
        return;
    ++mDrawCalls;
    glDrawArrays(GL_LINES, GLint(startVertex), GLsizei(lineCount * 2));
}

bool GLGraphicsDevice::MakeCurrent()
{
    return SDL_GL_MakeCurrent(Sdl(mWindow), mContext) == 0;
}

void GLGraphicsDevice::ReleaseCurrent()
{
    glFlush();
    SDL_GL_MakeCurrent(Sdl(mWindow), nullptr);
    // SDL keeps per-thread data for making a context current and frees it only for threads it made;
    // a loading thread is our own, so its data goes here (SDL makes it again if the thread goes on).
    SDL_TLSCleanup();
}

bool GLGraphicsDevice::ReadPixels(int x, int y, int width, int height, uint32_t* out)
{
    int targetWidth = 0, targetHeight = 0;
    TargetSize(targetWidth, targetHeight);
    if (!out || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > targetWidth || y + height > targetHeight)
        return false;
    if (mTarget) {
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
        return true;
    }
    // The window's rows run from the bottom up.
    glReadPixels(x, targetHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(out + size_t(top) * size_t(width), out + size_t(top + 1) * size_t(width),
                         out + size_t(bottom) * size_t(width));
    return true;
}

void GLGraphicsDevice::UploadTexels(unsigned texture, const TextureArea& area, const uint8_t* texels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.right - area.left, area.bottom - area.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    BindTexture();
}

void GLGraphicsDevice::Forget(const GLTexture* texture)
{
    if (mTexture == texture) {
        mTexture = nullptr;
        BindTexture();
    }
    if (mTarget == texture) {
        mTarget = nullptr;
        BindTarget();
    }
}

bool GLGraphicsDevice::DoReset(int backBufferWidth, int backBufferHeight)
{
    // The window's framebuffer follows the window by itself; a reset only returns to the starting states.
    // A new mode may bring another display or compositor: whether presents wait is found out again.
    ApplyDefaultStates();
    StartSwapWait();
    return true;
}

void GLGraphicsDevice::StartSwapWait()
{
    const bool accepted = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(Sdl(mWindow));
    const double refreshHz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? double(mode.refresh_rate) : 0.0;
    mSwapWait.Start(accepted, refreshHz);
}

void GLGraphicsDevice::DoPresent()
{
    // The frame goes to the renderer here whatever the swap does: swapping an offscreen surface sends
    // nothing, and with the frame drawn straight into it the software renderer kept piling frames into one
    // scene, most never drawn (each frame's opaque backdrop drops the one before), and holding every frame's
    // vertices until the scene filled: more than a gigabyte.
    glFlush();
    SDL_GL_SwapWindow(Sdl(mWindow));
    mSwapWait.OnPresent(RealSeconds());
}

} // namespace Corvane::Platform
