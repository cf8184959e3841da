// The DirectSound device and its primary buffer. There is one device object: DirectSoundCreate8 hands out
// the same one while it lives, and opens the audio output when it makes it. The primary buffer stands for
// the output itself: its format is recorded (the mix is always 44 100 Hz stereo 16-bit), its volume and pan
// are the master gains, and it cannot be locked, positioned or played into.
#include "platform/sound/internal/audio_output.h"
#include "platform/sound/internal/mixer.h"
#include "platform/sound/direct_sound.h"
#include "platform/sound/internal/sound_buffer.h"

namespace {

using Guard = std::lock_guard<std::mutex>;

// Read once for each new secondary buffer; buffers that already exist keep their own state.
bool g_CreateLost = false;

// Description sizes accepted beside the native sizeof. The structure holds a pointer, so its size
// differs between 32-bit and 64-bit builds.
constexpr DWORD DSBUFFERDESC1_SIZE = 20;
constexpr DWORD DSBUFFERDESC_WIN32_SIZE = 36;

// Owns no mixer voice. Apart from ApplyGains, its methods only check arguments, keep values or
// give fixed answers.
class PrimarySoundBuffer final : public IDirectSoundBuffer {
public:
    explicit PrimarySoundBuffer(DWORD flags) : flags_(flags) {}

    HRESULT QueryInterface(const GUID&, void** out) override {
        // The primary buffer has no IDirectSoundBuffer8 interface.
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override {
        // Only looping play is accepted, and it starts nothing: mixing does not depend on this
        // object, which is why GetStatus reports playing even after Stop.
        return reserved == 0 && priority == 0 && (flags & DSBPLAY_LOOPING) ? DS_OK : DSERR_INVALIDPARAM;
    }
    HRESULT Stop() override { return DS_OK; }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
        if (play) *play = 0;
        if (write) *write = 0;
        return DS_OK;
    }
    HRESULT GetStatus(DWORD* status) override {
        if (!status) return DSERR_INVALIDPARAM;
        *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
        return DS_OK;
    }
    HRESULT SetVolume(LONG volume) override {
        if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
        volume_ = volume;
        // ApplyGains takes the sound lock itself, so it must not be called with that lock held.
        ApplyGains();
        return DS_OK;
    }
    HRESULT GetVolume(LONG* volume) override {
        if (!volume) return DSERR_INVALIDPARAM;
        *volume = volume_;
        return DS_OK;
    }
    HRESULT SetPan(LONG pan) override {
        if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
        pan_ = pan;
        ApplyGains();
        return DS_OK;
    }
    HRESULT GetPan(LONG* pan) override {
        if (!pan) return DSERR_INVALIDPARAM;
        *pan = pan_;
        return DS_OK;
    }
    HRESULT SetFormat(const WAVEFORMATEX* format) override {
        if (!format) return DSERR_INVALIDPARAM;
        if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels < 1 || format->nChannels > 2)
            return DSERR_BADFORMAT;
        format_ = *format;
        return DS_OK;
    }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Restore() override { return DS_OK; }

private:
    // Turns volume and pan into the two master factors, which MixVoices applies to the finished
    // sum of all voices. Both are set under one lock, so a mix cannot pair a new left with an old
    // right.
    void ApplyGains() {
        float left, right;
        MixerVolumePanGains(volume_, pan_, &left, &right);
        Guard guard(SoundLock());
        MixerSetMasterGains(left, right);
    }

    DWORD flags_;
    // Hundredths of a decibel, so 0 is a gain of 1.
    LONG volume_ = 0;
    LONG pan_ = 0;
    // A frame is two 16-bit samples, 4 bytes, which makes 44 100 * 4 = 176 400 bytes a second.
    WAVEFORMATEX format_{WAVE_FORMAT_PCM, MIXER_CHANNELS, MIXER_RATE, MIXER_RATE * 4, 4, 16, 0};
};

class SoundDevice;
// Not a counted reference: the callers' references keep the device alive, and its destructor
// clears this pointer so that the next DirectSoundCreate8 makes a new one.
SoundDevice* g_Device = nullptr;

class SoundDevice final : public IDirectSound8 {
public:
    SoundDevice() { AudioOutputOpen(); }

    // Nothing else plays on this machine's device through us, so every level behaves as priority.
    HRESULT SetCooperativeLevel(HWND, DWORD level) override {
        return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
    }

    // The result is set to null before the other checks, so a failed call leaves no stale pointer.
    // A new secondary buffer passes its first reference to the caller.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) override {
        if (!buffer) return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (outer) return DSERR_NOAGGREGATION;
        if (!desc || !KnownDescriptionSize(desc->dwSize)) return DSERR_INVALIDPARAM;
        // Must come before Validate, which would refuse a primary description for having no size
        // and no format.
        if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) return CreatePrimary(*desc, buffer);
        const HRESULT valid = SoundBuffer::Validate(*desc);
        if (FAILED(valid)) return valid;
        *buffer = new SoundBuffer(*desc, g_CreateLost);
        return DS_OK;
    }

private:
    // Private, so the device ends through its reference count. It gives up its own reference to
    // the primary buffer, which lives on if a caller still holds one.
    ~SoundDevice() override {
        if (primary_) primary_->Release();
        AudioOutputClose();
        g_Device = nullptr;
    }

    static bool KnownDescriptionSize(DWORD size) {
        return size == DSBUFFERDESC1_SIZE || size == DSBUFFERDESC_WIN32_SIZE || size == sizeof(DSBUFFERDESC);
    }

    // The flags of the first request decide which controls the primary buffer has; later requests
    // get the same object unchanged.
    HRESULT CreatePrimary(const DSBUFFERDESC& desc, IDirectSoundBuffer** buffer) {
        if (desc.dwBufferBytes != 0 || desc.lpwfxFormat) return DSERR_INVALIDPARAM;
        // Every request for the primary buffer gets the one there is.
        if (!primary_) primary_ = new PrimarySoundBuffer(desc.dwFlags);
        // This reference is the caller's. The one from creation belongs to the device and is
        // released in its destructor.
        primary_->AddRef();
        *buffer = primary_;
        return DS_OK;
    }

    PrimarySoundBuffer* primary_ = nullptr;
};

} // namespace

HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** out, void* outer) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DSERR_NOAGGREGATION;
    // A null pointer and GUID_NULL both mean the default device; a specific one is refused, as
    // there is no list to choose from.
    if (device && !SameGuid(*device, GUID_NULL)) return DSERR_NODRIVER;
    if (g_Device) {
        // Each successful call owes one Release: an existing device gains a reference here, a new
        // one starts with its own.
        g_Device->AddRef();
    } else {
        g_Device = new SoundDevice;
    }
    *out = g_Device;
    return DS_OK;
}

// While set, new secondary buffers start out lost: Play and Lock answer DSERR_BUFFERLOST until
// Restore is called on them.
void SoundCreateBuffersLost(bool lost) {
    g_CreateLost = lost;
}
