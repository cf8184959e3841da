// Private to the sound layer: a secondary buffer. It holds the whole sound in the format it was created
// with, as one MixerVoice the mixer plays. Contract of the operations beyond the public header:
// - Play(0, 0, flags) plays from the current position; a one-shot whose position is at its end starts
//   from the beginning (the end of a circular buffer is its start). A one-shot that plays to its end stops
//   with its position there.
// - SetCurrentPosition rounds down to a whole frame; positions past the end are DSERR_INVALIDPARAM.
// - Set* need the matching DSBCAPS_CTRL* flag (DSERR_CONTROLUNAVAIL otherwise); Get* always answer.
// - Lock hands out the buffer's own memory, one region or two when the range wraps; while any lock is
//   out, the buffer keeps its place in time but plays silence, so the mixer never reads bytes being
//   written.
// - A lost buffer (SoundCreateBuffersLost) refuses Lock and Play with DSERR_BUFFERLOST until Restore.
#pragma once

#include "platform/base/live_resources.h"
#include "platform/sound/internal/mixer.h"
#include "platform/sound/direct_sound.h"

class SoundBuffer final : public IDirectSoundBuffer {
public:
    // Checks the description of a secondary buffer: DS_OK, DSERR_INVALIDPARAM or DSERR_BADFORMAT.
    static HRESULT Validate(const DSBUFFERDESC& desc);
    SoundBuffer(const DSBUFFERDESC& desc, bool lost);
    ~SoundBuffer() override;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD bytes) override;
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT GetVolume(LONG* volume) override;
    HRESULT SetPan(LONG pan) override;
    HRESULT GetPan(LONG* pan) override;
    HRESULT SetFormat(const WAVEFORMATEX* format) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** ptr1, DWORD* bytes1, void** ptr2, DWORD* bytes2,
                 DWORD flags) override;
    HRESULT Unlock(void* ptr1, DWORD bytes1, void* ptr2, DWORD bytes2) override;
    HRESULT Restore() override;

    // SOUND_GROUP_EFFECTS or SOUND_GROUP_MUSIC (direct_sound.h).
    void SetGroup(int group);

private:
    void UpdateGains();
    DWORD PlayCursor() const;

    DWORD flags_;
    DWORD bytes_;
    LONG volume_ = 0;
    LONG pan_ = 0;
    bool lost_;
    MixerVoice voice_;
    LiveToken<LiveKind::SOUND_BUFFER> live_;
};

bool SameGuid(const GUID& a, const GUID& b);
