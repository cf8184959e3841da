// The sound device and CSound: loading a WAV file into one DirectSound buffer and the Play rule the
// scenes rely on (a looping sound started once and then only kept at its volume; a one-shot noticed
// stopped once, then started again). A file that cannot be loaded is reported once on stderr and leaves
// the sound without a buffer, which plays nothing.
#include "engine/sound.h"

#include <cstdio>
#include <cstring>

#include "engine/wave_file.h"
#include "platform/base/report_once.h"

// InitSound fills the two globals and CSound::Load reads them, so InitSound has to run first; with
// no device, Load reports and returns. Load passes a file through a local CWaveFile into a new
// buffer and resets the object's state. From then on Play decides what to do from Playing, which
// it shares with Rewind and Load, while Stop leaves that field alone. A null Buffer turns Play,
// Rewind, Stop and Release into calls that touch no DirectSound object.
LPDIRECTSOUND8 g_SoundDevice = nullptr;
LPDIRECTSOUNDBUFFER g_PrimaryBuffer = nullptr;

namespace {

// The description's size as the game has always passed it.
constexpr DWORD DSBUFFERDESC_BYTES = 36;

const char* CreateFailure(HRESULT result) {
    if (result == DSERR_BADFORMAT) return "a sample format the mixer cannot play";
    if (result == DSERR_INVALIDPARAM) return "an empty or oversized \"data\" chunk";
    return "no sound buffer";
}

// The check is given the path and not the message, so it cannot tell two different problems of one
// file apart.
void Report(const char* path, const char* what) {
    if (FirstReportOf(path)) std::fprintf(stderr, "%s: %s\n", path, what);
}

} // namespace

void InitSound(HWND window) {
    DirectSoundCreate8(nullptr, &g_SoundDevice, nullptr);
    if (!g_SoundDevice) return;
    // DirectSound accepts SetFormat on the primary buffer from DSSCL_PRIORITY upwards, so this
    // comes before the format is set below.
    g_SoundDevice->SetCooperativeLevel(window, DSSCL_PRIORITY);

    // A primary buffer must be described with zero bytes and no format, which the zeroed struct
    // provides; the format follows through SetFormat.
    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC_BYTES;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME;
    g_SoundDevice->CreateSoundBuffer(&desc, &g_PrimaryBuffer, nullptr);
    if (!g_PrimaryBuffer) return;

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    // 2 channels of 16 bits make a block of 4 bytes, and 44100 blocks a second make 176400; the
    // three fields must agree.
    format.nAvgBytesPerSec = 176400;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    format.cbSize = 0;
    g_PrimaryBuffer->SetFormat(&format);
}

void CSound::Load(const char* path) {
    if (!g_SoundDevice) {
        Report(path, "no sound device");
        return;
    }
    CWaveFile wave;
    if (!wave.Open(path)) {
        Report(path, wave.Error());
        return;
    }
    if (wave.Truncated)
        Report(path, "the \"data\" chunk is cut short by the end of the file");

    DSBUFFERDESC desc{};
    desc.dwSize = DSBUFFERDESC_BYTES;
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = wave.DataBytes;
    desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(wave.Format());
    desc.guid3DAlgorithm = GUID_NULL;
    IDirectSoundBuffer* created = nullptr;
    const HRESULT made = g_SoundDevice->CreateSoundBuffer(&desc, &created, nullptr);
    if (FAILED(made)) {
        Report(path, CreateFailure(made));
        return;
    }
    created->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&Buffer));
    created->Release();
    if (!Buffer) return;
    // The player's music volume is for the background music, kept in its own folder; the rest are effects.
    if (std::strstr(path, "/BGM/")) SoundSetBufferGroup(Buffer, SOUND_GROUP_MUSIC);

    void* region1 = nullptr;
    void* region2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    HRESULT locked = Buffer->Lock(0, wave.DataBytes, &region1, &bytes1, &region2, &bytes2, 0);
    if (locked == DSERR_BUFFERLOST) {
        Buffer->Restore();
        locked = Buffer->Lock(0, wave.DataBytes, &region1, &bytes1, &region2, &bytes2, 0);
    }

    if (SUCCEEDED(locked)) {
        wave.ReadData(region1, bytes1);
        if (region2) wave.ReadData(region2, bytes2);
        Buffer->Unlock(region1, bytes1, region2, bytes2);
    } else {
        Report(path, "the sound buffer was lost; it stays silent");
    }

    Buffer->SetCurrentPosition(0);
    LONG pan = 0;
    if (g_PrimaryBuffer) g_PrimaryBuffer->GetPan(&pan);
    Pan = pan;
    Playing = 0;

    wave.Close();
}

bool CSound::Play(DWORD flags, LONG volume) {
    if (!Buffer) return true;
    if (Playing == 0) {
        Buffer->SetVolume(volume);
        Buffer->SetPan(Pan);
        Buffer->Play(0, 0, flags);
        Playing = 1;
        return true;
    }
    if (Playing == 1) {
        Buffer->SetVolume(volume);
        Buffer->SetPan(Pan);
        DWORD status = 0;
        Buffer->GetStatus(&status);
        if (status & DSBSTATUS_PLAYING) return true;
        Playing = 0;
        return false;
    }
    // Reached when Playing, a public field, holds something other than 0 or 1: the buffer is left
    // untouched.
    return true;
}

void CSound::Rewind() {
    if (Buffer) Buffer->SetCurrentPosition(0);
    Playing = 0;
}

// Because Playing stays 1, the next Play finds the buffer stopped and returns false, and the call
// after that starts it again.
void CSound::Stop() {
    if (!Buffer) return;
    Buffer->SetCurrentPosition(0);
    Buffer->Stop();
}

void CSound::Release() {
    if (!Buffer) return;
    Buffer->Release();
    Buffer = nullptr;
}

void CSoundRelease::operator()(CSound* sound) const {
    sound->Release();
    delete sound;
}

SoundOwner MakeSound() {
    return SoundOwner(new CSound());
}

SoundOwner LoadedSound(const char* path) {
    SoundOwner sound = MakeSound();
    sound->Load(path);
    return sound;
}
