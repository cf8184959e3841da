// DirectSound 8 as the game uses it, mixed by our own mixer onto SDL audio (44 100 Hz, stereo, 16-bit,
// a device buffer of at most 1024 frames).
//
// One primary buffer sets the output format; every sound is a secondary buffer holding the whole file
// in its own format (PCM, 8 or 16 bits, mono or stereo, any rate), converted by the mixer. Play plays from
// the current position; with DSBPLAY_LOOPING it loops, without it plays to the end and stops there
// (GetStatus then no longer reports DSBSTATUS_PLAYING), and a later Play starts it from the beginning.
// SetVolume takes hundredths of a decibel of attenuation, −10 000 (silent) to 0 (full); SetPan −10 000
// (left) to 10 000 (right); values outside those ranges are rejected with DSERR_INVALIDPARAM and change
// nothing.
//
// In a headless run there is no audio device: the mixer advances by exactly 16 ms of sound per frame
// (705 or 706 frames, accumulated without drift) when the frame loop calls SoundAdvanceVirtualClock, so a
// run is reproducible. The same clock runs when SDL audio cannot be opened, and on SDL's "dummy" driver.
// Everything mixed can be captured to a WAV file. Main thread only: the SDL audio callback takes the
// mixer's lock, the game's calls take it too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/win_types.h"

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMAT {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
};
struct PCMWAVEFORMAT {
    WAVEFORMAT wf;
    WORD wBitsPerSample;
};
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(PCMWAVEFORMAT) == 16 && sizeof(WAVEFORMATEX) == 18);

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2, Data3;
    std::uint8_t Data4[8];
};
constexpr GUID GUID_NULL{};
constexpr GUID IID_IDirectSoundBuffer8{0x6825a449, 0x7524, 0x4d82, {0x92, 0x0f, 0x50, 0xe3, 0x6a, 0xb3, 0xab, 0x1e}};
constexpr GUID DS3DALG_DEFAULT{};

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

class IDirectSoundBuffer : public IUnknownLike {
public:
    // Only IID_IDirectSoundBuffer8 is known: *out := this with one more reference.
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT SetCurrentPosition(DWORD bytes) = 0;
    virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    // Primary buffer only: the output format.
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** ptr1, DWORD* bytes1, void** ptr2, DWORD* bytes2,
                         DWORD flags) = 0;
    virtual HRESULT Unlock(void* ptr1, DWORD bytes1, void* ptr2, DWORD bytes2) = 0;
    virtual HRESULT Restore() = 0;
};
using IDirectSoundBuffer8 = IDirectSoundBuffer;
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;
using LPDIRECTSOUNDBUFFER8 = IDirectSoundBuffer*;

class IDirectSound8 : public IUnknownLike {
public:
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) = 0;
};
using LPDIRECTSOUND8 = IDirectSound8*;

// device must be null (the default device). In a headless run (SoundUseVirtualClock) no audio device is
// opened; otherwise SDL audio is opened, and when that fails the sound runs silently on the virtual clock.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** out, void* outer);

// Layer control, used by the harness and the frame loop.
// Before DirectSoundCreate8: mix only when SoundAdvanceVirtualClock is called.
void SoundUseVirtualClock();
// Mixes the next 16 ms of sound (705 or 706 frames). Does nothing on a real audio device.
void SoundAdvanceVirtualClock();
// Everything the mixer produces from now on is also written to a 44 100 Hz stereo 16-bit WAV file,
// completed by SoundFinishCapture (and at exit). False with `why` when the file may not or cannot be
// written (output_file.h).
bool SoundCaptureTo(const char* path, std::string* why);
// False with the first write error when anything captured did not reach the file.
bool SoundFinishCapture(std::string* why);
// Frames the mixer has produced since the device was created.
std::uint64_t SoundMixedFrames();
// Whether sound goes to a real audio device (false: the virtual clock, or no device yet).
bool SoundHasAudioDevice();
// Sounds come in two groups, each with a volume scale on top of the volumes the game sets: 0 to 1 (1 as
// created, 0 silent). A buffer is an effect until it is put in the music group.
constexpr int SOUND_GROUP_EFFECTS = 0;
constexpr int SOUND_GROUP_MUSIC = 1;
constexpr int SOUND_GROUP_COUNT = 2;
void SoundSetBufferGroup(IDirectSoundBuffer* buffer, int group);
void SoundSetGroupVolume(int group, float scale);
// Buffers created while this is set start lost, as when another program took the device; Restore brings
// a lost buffer back (tests of the lost-buffer path).
void SoundCreateBuffersLost(bool lost);
