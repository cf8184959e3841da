// Secondary sound buffers: their bytes, play cursor, status, volume and pan, locking and restoring.
// Every operation takes the sound lock, since the audio callback moves the voice at the same time.
#include "platform/sound/internal/sound_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

using Guard = std::lock_guard<std::mutex>;

// Accepts PCM only, mono or stereo, 8 or 16 bits, since MixFunctionFor has a mixing loop for just
// those four cases. The lower rate limit also matters to the mixer: a rate of 0 would give a step
// of 0, and FramesToEnd divides by the step.
bool ValidFormat(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
    if (format.nChannels != 1 && format.nChannels != 2) return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
    if (format.nSamplesPerSec < DSBFREQUENCY_MIN || format.nSamplesPerSec > DSBFREQUENCY_MAX) return false;
    // The mixer strides by nBlockAlign but reads by channel count and bit depth, so the two must
    // agree: 16-bit stereo needs 2 * 16 / 8 = 4.
    return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

} // namespace

bool SameGuid(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// Must pass before the constructor runs, which reads lpwfxFormat without checking it.
HRESULT SoundBuffer::Validate(const DSBUFFERDESC& desc) {
    if (desc.dwBufferBytes < DSBSIZE_MIN || desc.dwBufferBytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
    if (!desc.lpwfxFormat) return DSERR_INVALIDPARAM;
    return ValidFormat(*desc.lpwfxFormat) ? DS_OK : DSERR_BADFORMAT;
}

SoundBuffer::SoundBuffer(const DSBUFFERDESC& desc, bool lost)
    : flags_(desc.dwFlags), bytes_(desc.dwBufferBytes), lost_(lost) {
    const WAVEFORMATEX& format = *desc.lpwfxFormat;
    voice_.data.resize(bytes_);
    // 8-bit samples are unsigned around 128, so a zeroed buffer would sound as full negative
    // deflection. For 16 bits the zeros from resize are already silence.
    if (format.wBitsPerSample == 8) std::fill(voice_.data.begin(), voice_.data.end(), BYTE{0x80});
    voice_.channels = format.nChannels;
    voice_.bitsPerSample = format.wBitsPerSample;
    voice_.blockAlign = format.nBlockAlign;
    // Source frames per output frame in 32.32: 22 050 Hz gives half a frame, 0x80000000. The cast
    // comes first because the shift would overflow 32 bits.
    voice_.step = (static_cast<std::uint64_t>(format.nSamplesPerSec) << 32) / MIXER_RATE;
    // The voice is added last, once its data and format are set, because the mixer may read it as
    // soon as it is in the list.
    Guard guard(SoundLock());
    MixerAddVoice(&voice_);
}

SoundBuffer::~SoundBuffer() {
    // The voice leaves the mixer's list before the members are destroyed, so no mix can reach
    // freed sample data.
    Guard guard(SoundLock());
    MixerRemoveVoice(&voice_);
}

HRESULT SoundBuffer::QueryInterface(const GUID& iid, void** out) {
    if (!out) return DSERR_INVALIDPARAM;
    if (!SameGuid(iid, IID_IDirectSoundBuffer8)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The caller gets this same object with one more reference, which it must release.
    AddRef();
    *out = static_cast<IDirectSoundBuffer*>(this);
    return DS_OK;
}

HRESULT SoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (reserved != 0 || priority != 0) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    if (lost_) return DSERR_BUFFERLOST;
    const std::uint64_t end = static_cast<std::uint64_t>(voice_.FrameCount()) << 32;
    // A one-shot that ran out is parked at its end by Advance, so it starts over; a buffer stopped
    // midway resumes where it was.
    if (voice_.position >= end) voice_.position = 0;
    voice_.playing = true;
    voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT SoundBuffer::Stop() {
    Guard guard(SoundLock());
    voice_.playing = false;
    return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(DWORD bytes) {
    if (bytes >= bytes_) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    // Rounds down to a whole frame: byte 7 with 4-byte frames becomes frame 1, and the cursor then
    // reads 4.
    voice_.position = static_cast<std::uint64_t>(bytes / voice_.blockAlign) << 32;
    return DS_OK;
}

// Call with the sound lock held. It takes no lock itself, because the mutex is not recursive and
// its callers already own it.
DWORD SoundBuffer::PlayCursor() const {
    return static_cast<DWORD>(voice_.position >> 32) * voice_.blockAlign;
}

HRESULT SoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
    Guard guard(SoundLock());
    // No hardware runs ahead of the mixer here, so the write cursor is the play cursor.
    if (play) *play = PlayCursor();
    if (write) *write = PlayCursor();
    return DS_OK;
}

HRESULT SoundBuffer::GetStatus(DWORD* status) {
    if (!status) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    *status = 0;
    // Looping is reported only together with playing; the voice's looping flag itself outlives
    // Stop.
    if (voice_.playing) *status |= DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0);
    if (lost_) *status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

HRESULT SoundBuffer::SetVolume(LONG volume) {
    // Volume can be changed only if the buffer was created with this control flag; SetPan has the
    // same rule for its own.
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    volume_ = volume;
    UpdateGains();
    return DS_OK;
}

HRESULT SoundBuffer::GetVolume(LONG* volume) {
    if (!volume) return DSERR_INVALIDPARAM;
    *volume = volume_;
    return DS_OK;
}

HRESULT SoundBuffer::SetPan(LONG pan) {
    if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    pan_ = pan;
    UpdateGains();
    return DS_OK;
}

HRESULT SoundBuffer::GetPan(LONG* pan) {
    if (!pan) return DSERR_INVALIDPARAM;
    *pan = pan_;
    return DS_OK;
}

HRESULT SoundBuffer::SetFormat(const WAVEFORMATEX*) {
    return DSERR_INVALIDCALL;
}

void SoundBuffer::SetGroup(int group) {
    // MixChunk indexes the group scales with this value unchecked, so a group out of range is
    // dropped here.
    if (group < 0 || group >= SOUND_GROUP_COUNT) return;
    Guard guard(SoundLock());
    voice_.group = group;
}

void SoundSetBufferGroup(IDirectSoundBuffer* buffer, int group) {
    // The primary buffer is another class, so the cast yields null and the call does nothing.
    if (auto* secondary = dynamic_cast<SoundBuffer*>(buffer)) secondary->SetGroup(group);
}

void SoundSetGroupVolume(int group, float scale) {
    Guard guard(SoundLock());
    MixerSetGroupScale(group, scale);
}

// Call with the sound lock held. Volume and pan fold into two factors: volume -2000 is a gain of
// 0.1, and pan 2000 cuts the left by another 0.1, leaving 0.01 left and 0.1 right.
void SoundBuffer::UpdateGains() {
    MixerVolumePanGains(volume_, pan_, &voice_.gainLeft, &voice_.gainRight);
}

HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, void** ptr1, DWORD* bytes1, void** ptr2, DWORD* bytes2,
                          DWORD flags) {
    if (!ptr1 || !bytes1) return DSERR_INVALIDPARAM;
    Guard guard(SoundLock());
    if (lost_) return DSERR_BUFFERLOST;
    if (flags & DSBLOCK_FROMWRITECURSOR) offset = PlayCursor();
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = bytes_;
    // Checked after the flags have replaced offset and size, so the limits hold for the values
    // really used.
    if (bytes == 0 || bytes > bytes_ || offset >= bytes_) return DSERR_INVALIDPARAM;
    // The buffer is a ring, so a range past the end splits: in 1000 bytes, 300 from offset 900
    // give 100 there and 200 at the start.
    const DWORD first = bytes_ - offset < bytes ? bytes_ - offset : bytes;
    *ptr1 = voice_.data.data() + offset;
    *bytes1 = first;
    if (ptr2) *ptr2 = first < bytes ? voice_.data.data() : nullptr;
    if (bytes2) *bytes2 = ptr2 ? bytes - first : 0;
    // The mutex is released on return while the caller goes on writing; until the count is back at
    // 0 the mixer only advances the voice and reads none of its samples.
    ++voice_.locks;
    return DS_OK;
}

HRESULT SoundBuffer::Unlock(void* ptr1, DWORD, void*, DWORD) {
    Guard guard(SoundLock());
    const BYTE* p = static_cast<const BYTE*>(ptr1);
    const BYTE* begin = voice_.data.data();
    // The caller wrote straight into the voice's data, so nothing is copied back; the pointer only
    // has to lie inside this buffer.
    if (!p || p < begin || p >= begin + bytes_) return DSERR_INVALIDPARAM;
    if (voice_.locks == 0) return DSERR_INVALIDCALL;
    --voice_.locks;
    return DS_OK;
}

HRESULT SoundBuffer::Restore() {
    Guard guard(SoundLock());
    // The bytes stay allocated while a buffer counts as lost, so clearing the mark is enough for
    // Play and Lock to work again.
    lost_ = false;
    return DS_OK;
}
