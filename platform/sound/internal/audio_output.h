// Private to the sound layer: where the mix goes. Either an SDL audio device (44 100 Hz, stereo, signed
// 16-bit, at most 1024 frames per callback) pulls it from its own thread, or, in a headless run or when no
// device can be opened, the virtual clock mixes 16 ms of sound each time the frame loop asks. Whatever is
// mixed can also be written to a WAV file.
#pragma once

// Called by DirectSoundCreate8 once the device object exists; the audio device is then opened beside the
// caller (SoundHasAudioDevice says when it is there).
void AudioOutputOpen();
// Called when the device object goes away; stops the callback before returning.
void AudioOutputClose();
