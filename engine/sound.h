// One sound of the game: a DirectSound buffer holding a whole WAV file, and whether the game started it.
// Owners load it in their scene's initialisation, call Play every frame for music and engine noise (or
// once for an effect) and release the buffer when the scene ends.
#pragma once

#include <memory>

#include "platform/sound/direct_sound.h"
#include "platform/base/win_types.h"

class CSound {
public:
    IDirectSoundBuffer8* Buffer = nullptr;
    int Playing = 0;
    int Pan = 0;

    // Does not release a buffer the object already holds. A file that cannot be read is reported on
    // stderr and leaves Buffer as it was.
    void Load(const char* path);
    // flags: DSBPLAY_LOOPING or 0; volume in hundredths of a decibel (0 full, −10 000 silent).
    // Not yet started: starts it, true. Started: keeps it at the volume, true while it plays, and false once
    // when it is seen stopped (the next call starts it again). Without a buffer: nothing, true.
    bool Play(DWORD flags, LONG volume);
    // Back to the start; a playing buffer keeps playing.
    void Rewind();
    // SetCurrentPosition(0) and Stop(), as the scenes stop their sounds; Playing stays as it was.
    void Stop();
    // Releases the buffer (null-safe).
    void Release();
};

// A sound owned for its holder's life: its buffer is released, and the sound freed, with the owner.
struct CSoundRelease {
    void operator()(CSound* sound) const;
};
using SoundOwner = std::unique_ptr<CSound, CSoundRelease>;
// A sound without a buffer yet, for its holder to Load when its scene starts.
SoundOwner MakeSound();
// A sound with `path` loaded (a file that cannot be read is reported and leaves it without a buffer).
SoundOwner LoadedSound(const char* path);

// The sound device and its primary buffer, once, after the graphics device.
void InitSound(HWND window);

// Made by InitSound and kept for the whole run.
extern LPDIRECTSOUND8 g_SoundDevice;
extern LPDIRECTSOUNDBUFFER g_PrimaryBuffer;
