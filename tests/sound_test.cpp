// Sound: reading WAVE files into their format record and data, CSound's Play rule driven frame by frame on
// the virtual clock, and what the mixer makes of volume, pan, other sample formats and overload, checked on
// a capture of the mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "engine/wave_file.h"
#include "platform/sound/direct_sound.h"
#include "riff_fixture.h"

namespace {

using riff::Chunk;
using riff::PcmFormat;
using riff::Wave;

// Neighbouring samples differ by 7, so a dropped, shifted or swapped sample shows up in a byte
// comparison. Channels are interleaved: with two channels, frame 0 is -9000 and -8993. The ramp
// stays within 16 bits up to 5967 samples in total (5966 * 7 - 9000 = 32762), so frames * channels
// must not go past that.
std::string Ramp16(int frames, int channels) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames * channels; ++i) samples.push_back(static_cast<std::int16_t>(i * 7 - 9000));
    return riff::Samples16(samples);
}

// A level that never changes makes the expected mix independent of the play position: a gap, a
// fade or a wrong gain in the capture shows as a different number. It makes one sample per frame,
// so it goes with mono formats, two bytes to the frame.
std::string Constant16(int frames, std::int16_t value) {
    return riff::Samples16(std::vector<std::int16_t>(static_cast<size_t>(frames), value));
}

// ---- Reading the file ----

class WaveFileTest : public testing::Test {
protected:
    riff::TempFolder folder_;
    // One reader serves a whole test. The damaged-file cases open one file after another on it, so
    // Open has to work on a reader whose last Open failed.
    CWaveFile wave_;
};

TEST_F(WaveFileTest, PcmFormatRecordIs18BytesWithZeroExtraSize) {
    const std::string path =
        folder_.Write("pcm.wav", Wave(PcmFormat(2, 44100, 16) + Chunk("data", Ramp16(4, 2))));
    ASSERT_TRUE(wave_.Open(path.c_str())) << wave_.Error();
    ASSERT_EQ(wave_.FormatRecord.size(), 18u);
    const WAVEFORMATEX* format = wave_.Format();
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->nChannels, 2);
    EXPECT_EQ(format->nSamplesPerSec, 44100u);
    // 44100 frames of 4 bytes each, a frame being two channels of two bytes.
    EXPECT_EQ(format->nAvgBytesPerSec, 176400u);
    EXPECT_EQ(format->nBlockAlign, 4);
    EXPECT_EQ(format->wBitsPerSample, 16);
    EXPECT_EQ(format->cbSize, 0);
    EXPECT_EQ(wave_.DataBytes, 16u);
}

TEST_F(WaveFileTest, OtherFormatTagsKeepTheirExtraBytes) {
    const std::string fmt = riff::ExtendedFormat(2, 1, 22050, 4, std::string("\xF4\x01", 2));
    const std::string path = folder_.Write("adpcm.wav", Wave(fmt + Chunk("data", "abcd")));
    ASSERT_TRUE(wave_.Open(path.c_str())) << wave_.Error();
    // The 18 fixed bytes, cbSize included, and then the 2 extra ones, which therefore start at
    // index 18.
    ASSERT_EQ(wave_.FormatRecord.size(), 20u);
    EXPECT_EQ(wave_.Format()->wFormatTag, 2);
    EXPECT_EQ(wave_.Format()->cbSize, 2);
    EXPECT_EQ(wave_.FormatRecord[18], 0xF4);
    EXPECT_EQ(wave_.FormatRecord[19], 0x01);
}

TEST_F(WaveFileTest, ReadsOnlyTheDataChunkPastOddAndTrailingChunks) {
    const std::string data = "0123456789ab";
    // The chunks of 3, 1 and 9 bytes have odd sizes. RIFF pads such a chunk to an even length
    // without counting the pad byte in its size, so a reader that skips by the size alone would
    // take the next header one byte too early.
    const std::string body = riff::List("LIST", "INFO", Chunk("INAM", "abc")) + Chunk("odd!", "x") +
                             PcmFormat(1, 44100, 16) + Chunk("fact", "1234") + Chunk("data", data) +
                             Chunk("cue ", "CUECUECUE") + riff::List("LIST", "adtl", Chunk("labl", "zz"));
    const std::string path = folder_.Write("chunks.wav", Wave(body));
    ASSERT_TRUE(wave_.Open(path.c_str())) << wave_.Error();
    EXPECT_EQ(wave_.DataBytes, data.size());
    std::string read(64, '\0');
    // ReadData fills the 64-byte string before resize cuts it to the count that came back. Asking
    // for 64 of the 12 bytes gives 12, not the start of the "cue " chunk.
    read.resize(wave_.ReadData(read.data(), 64));
    EXPECT_EQ(read, data);
    char more;
    // At the end of the data a further read gives 0, though the file itself goes on with other
    // chunks.
    EXPECT_EQ(wave_.ReadData(&more, 1), 0u);
}

TEST_F(WaveFileTest, DamagedFilesAreRefusedWithAReason) {
    const std::string data = Chunk("data", "abcd");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case breaks one rule. The data chunk outside RIFF is whole, but it lies after the end
    // that the RIFF size gives, so it must not be found. In the last case the fmt chunk is 18
    // bytes long (2 + 14 + 2) and its final field announces 40 extra bytes that the chunk does not
    // hold.
    const Case cases[] = {
        {"not RIFF", "RIFX" + riff::U32(4) + "WAVE"},
        {"not WAVE", riff::List("RIFF", "AVI ", PcmFormat(1, 44100, 16) + data)},
        {"no fmt", Wave(data)},
        {"fmt shorter than 16 bytes", Wave(Chunk("fmt ", std::string(14, '\1')) + data)},
        {"no data", Wave(PcmFormat(1, 44100, 16))},
        {"data outside the RIFF chunk", Wave(PcmFormat(1, 44100, 16)) + data},
        {"extra bytes past the fmt chunk",
         Wave(Chunk("fmt ", riff::U16(2) + std::string(14, '\1') + riff::U16(40)) + data)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Write("bad.wav", c.bytes);
        EXPECT_FALSE(wave_.Open(path.c_str()));
        // A refusal comes with a text, since callers print Error() when Open fails.
        EXPECT_NE(wave_.Error(), nullptr);
    }
    EXPECT_FALSE(wave_.Open(folder_.PathOf("missing.wav").c_str()));
}

TEST_F(WaveFileTest, DataChunkCutShortByTheFileEndReadsWhatIsThere) {
    const std::string whole = Wave(PcmFormat(1, 44100, 16) + Chunk("data", Ramp16(100, 1)));
    // The data chunk is the last one and holds 200 bytes (100 mono frames of 2), so cutting 50
    // bytes off the file leaves 150 of them. The chunk header still says 200.
    const std::string path = folder_.Write("cut.wav", whole.substr(0, whole.size() - 50));
    ASSERT_TRUE(wave_.Open(path.c_str())) << wave_.Error();
    EXPECT_TRUE(wave_.Truncated);
    // The count is what can really be read, not what the header claims; Truncated is what tells
    // the two apart.
    EXPECT_EQ(wave_.DataBytes, 150u);
}

// ---- CSound on the virtual clock ----

class SoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A static local is initialised once in the process, so repeating the suite does not set
        // up the sound again. The mixer's frame count therefore runs on from test to test, and
        // tests compare differences of it, not totals. The virtual clock is chosen before
        // InitSound.
        static const bool ready = [] {
            SoundUseVirtualClock();
            InitSound(nullptr);
            return true;
        }();
        (void)ready;
    }

    void TearDown() override {
        for (CSound* sound : loaded_) sound->Release();
    }

    // Loads a mono or stereo 16-bit or 8-bit file made of `data`.
    void LoadInto(CSound& sound, const std::string& name, const std::string& body) {
        sound.Load(folder_.Write(name, Wave(body)).c_str());
        loaded_.push_back(&sound);
    }

    // The cursor is a byte offset, not a frame number: expected values are frames times the frame
    // size, 2 for 16-bit mono.
    static DWORD PlayCursor(const CSound& sound) {
        DWORD play = 0;
        sound.Buffer->GetCurrentPosition(&play, nullptr);
        return play;
    }

    static bool IsPlaying(const CSound& sound) {
        DWORD status = 0;
        sound.Buffer->GetStatus(&status);
        // The status word carries other flags too, such as the one for looping, so the playing bit
        // is masked out instead of comparing the whole word.
        return (status & DSBSTATUS_PLAYING) != 0;
    }

    void StartCapture() {
        std::string why;
        // A failed ASSERT in a helper leaves the helper and not the test that called it; the test
        // then fails but still runs on.
        ASSERT_TRUE(SoundCaptureTo(folder_.PathOf("capture.wav").c_str(), &why)) << why;
    }

    // Ends the capture and reads it back as interleaved stereo samples.
    std::vector<std::int16_t> FinishCapture() {
        // The checks here are EXPECT because ASSERT needs a function that returns nothing. The
        // capture is finished before the file is opened, so that its sizes and data are complete
        // when they are read.
        std::string why;
        EXPECT_TRUE(SoundFinishCapture(&why)) << why;
        CWaveFile capture;
        EXPECT_TRUE(capture.Open(folder_.PathOf("capture.wav").c_str())) << capture.Error();
        EXPECT_EQ(capture.Format()->nSamplesPerSec, 44100u);
        EXPECT_EQ(capture.Format()->nChannels, 2);
        // DataBytes counts bytes and a sample has two. One frame gives two entries: even indexes
        // are the left side, odd ones the right.
        std::vector<std::int16_t> samples(capture.DataBytes / 2);
        capture.ReadData(samples.data(), capture.DataBytes);
        return samples;
    }

    riff::TempFolder folder_;
    std::vector<CSound*> loaded_;
};

// first picks the side and step stays on it: (0, 2) looks at the left, (0, 1) at both. The samples
// are widened to int before abs, as the magnitude of -32768 does not fit 16 bits. No samples give
// 0.
double PeakOf(const std::vector<std::int16_t>& samples, size_t first, size_t step) {
    int peak = 0;
    for (size_t i = first; i < samples.size(); i += step) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

TEST_F(SoundTest, VirtualClockMixesExactly16MillisecondsPerFrame) {
    const std::uint64_t start = SoundMixedFrames();
    std::uint64_t before = start;
    for (int frame = 0; frame < 100; ++frame) {
        SoundAdvanceVirtualClock();
        const std::uint64_t now = SoundMixedFrames();
        // 16 ms at 44100 Hz is 705.6 frames, so a tick mixes 705 or 706 and the fraction is
        // carried over. Rounding each tick by itself would drift; carried, 100 ticks come to
        // exactly 70560.
        EXPECT_TRUE(now - before == 705 || now - before == 706) << now - before;
        before = now;
    }
    EXPECT_EQ(before - start, 70560u);
    EXPECT_FALSE(SoundHasAudioDevice());
}

TEST_F(SoundTest, CaptureIsCompletedWhenTheProgramExits) {
    const std::string path = folder_.PathOf("at_exit.wav");
    // The block runs in a child process, so its exit does not end the test program. The child
    // never calls SoundFinishCapture: what completes the file must run during std::exit. The empty
    // pattern accepts whatever the child prints on stderr.
    EXPECT_EXIT(
        {
            std::string why;
            SoundCaptureTo(path.c_str(), &why);
            for (int frame = 0; frame < 10; ++frame) SoundAdvanceVirtualClock();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    CWaveFile capture;
    ASSERT_TRUE(capture.Open(path.c_str())) << capture.Error();
    // Ten ticks are 7056 frames, each 4 bytes of 16-bit stereo.
    EXPECT_EQ(capture.DataBytes, 7056u * 4);
    EXPECT_FALSE(capture.Truncated);
}

TEST_F(SoundTest, LoadCopiesOnlyTheDataChunkAndStartsStopped) {
    const std::string data = Ramp16(300, 2);
    CSound sound;
    LoadInto(sound, "load.wav",
             Chunk("LIST", "odd") + PcmFormat(2, 44100, 16) + Chunk("data", data) +
                 Chunk("smpl", std::string(40, '\x7F')));
    ASSERT_NE(sound.Buffer, nullptr);
    EXPECT_EQ(sound.Playing, 0);
    EXPECT_EQ(sound.Pan, 0);
    EXPECT_EQ(PlayCursor(sound), 0u);
    EXPECT_FALSE(IsPlaying(sound));

    void* region = nullptr;
    DWORD bytes = 0;
    // With DSBLOCK_ENTIREBUFFER the offset and size arguments are ignored. The byte count it gives
    // back is the buffer's full size, so equality with the 1200 bytes of data shows that neither
    // the LIST chunk before nor the smpl chunk after it was taken in.
    ASSERT_EQ(sound.Buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(bytes, data.size());
    EXPECT_EQ(std::memcmp(region, data.data(), data.size()), 0);
    sound.Buffer->Unlock(region, bytes, nullptr, 0);

    // Loading again after the owner released the buffer works as the first load did.
    sound.Release();
    EXPECT_EQ(sound.Buffer, nullptr);
    sound.Load(folder_.PathOf("load.wav").c_str());
    ASSERT_NE(sound.Buffer, nullptr);
    EXPECT_EQ(sound.Playing, 0);
}

// A new buffer holds silence until it is written, also where it takes the memory of one just released
// with other bytes in it (a music buffer's megabytes come back to the next).
TEST_F(SoundTest, ANewBufferIsSilenceEvenInMemoryUsedBefore) {
    constexpr DWORD BYTES = 4u << 20;
    for (WORD bits : {WORD{16}, WORD{8}}) {
        SCOPED_TRACE(bits);
        // 8-bit PCM is unsigned with its rest level in the middle, at 0x80, while 16-bit is signed
        // around 0. Zeroing an 8-bit buffer would leave it at full negative level.
        const BYTE silence = bits == 8 ? 0x80 : 0x00;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = bits;
        format.nBlockAlign = bits / 8;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DSBCAPS_CTRLVOLUME;
        desc.dwBufferBytes = BYTES;
        desc.lpwfxFormat = &format;
        // The first round may get fresh memory that is zero anyway. The later rounds can get back
        // the block just released, full of 0x5A, which is silence in neither format.
        for (int round = 0; round < 3; ++round) {
            IDirectSoundBuffer* buffer = nullptr;
            ASSERT_EQ(g_SoundDevice->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
            void* region = nullptr;
            DWORD bytes = 0;
            ASSERT_EQ(buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
            ASSERT_EQ(bytes, BYTES);
            const BYTE* begin = static_cast<const BYTE*>(region);
            EXPECT_EQ(std::count(begin, begin + bytes, silence), std::ptrdiff_t{BYTES}) << "round " << round;
            std::memset(region, 0x5A, bytes);
            buffer->Unlock(region, bytes, nullptr, 0);
            buffer->Release();
        }
    }
}

TEST_F(SoundTest, LoadRestoresALostBufferAndFillsIt) {
    const std::string data = Ramp16(50, 1);
    // The switch is on just for the one Load, so that buffers created later start out normal.
    // DirectSound does not let a lost buffer be locked, and Restore gives back the memory without
    // its contents, so Load must restore first and write the data afterwards.
    SoundCreateBuffersLost(true);
    CSound sound;
    LoadInto(sound, "lost.wav", PcmFormat(1, 44100, 16) + Chunk("data", data));
    SoundCreateBuffersLost(false);
    ASSERT_NE(sound.Buffer, nullptr);
    DWORD status = 0;
    sound.Buffer->GetStatus(&status);
    EXPECT_EQ(status & DSBSTATUS_BUFFERLOST, 0u);
    void* region = nullptr;
    DWORD bytes = 0;
    ASSERT_EQ(sound.Buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(std::memcmp(region, data.data(), data.size()), 0);
    sound.Buffer->Unlock(region, bytes, nullptr, 0);
}

TEST_F(SoundTest, UnloadableFilesLeaveASilentSoundThatNeverFailsAndAreReportedOnce) {
    struct Case {
        const char* name;
        std::string bytes; // none: the file is missing
    };
    const Case cases[] = {
        {"missing.wav", ""},
        {"garbage.wav", "this is not a sound"},
        {"adpcm.wav",
         Wave(riff::ExtendedFormat(2, 1, 22050, 4, std::string(2, '\0')) + Chunk("data", "abcd"))},
        {"empty.wav", Wave(PcmFormat(1, 44100, 16) + Chunk("data", ""))},
    };
    // The files fail at different stages: one cannot be opened, one is no RIFF file, the ADPCM one
    // is a form that CWaveFile does open, and the last has no data to play. All of them end alike,
    // with no buffer and calls that do nothing harmful.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes.empty() ? folder_.PathOf(c.name) : folder_.Write(c.name, c.bytes);
        CSound sound;
        testing::internal::CaptureStderr();
        sound.Load(path.c_str());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sound.Buffer, nullptr);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // Without a buffer Play answers true, so a caller that waits for false to learn that the
        // sound has ended gets no such answer from a sound that failed to load.
        EXPECT_TRUE(sound.Play(0, 0));
        EXPECT_TRUE(sound.Play(DSBPLAY_LOOPING, -2000));
        sound.Rewind();
        sound.Stop();
        sound.Release();
        // Every battle loads its sounds again: the file has been reported, once is enough.
        testing::internal::CaptureStderr();
        sound.Load(path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(sound.Buffer, nullptr);
    }
}

TEST_F(SoundTest, OneShotPlayedEveryFrameRestartsAfterItIsSeenStopped) {
    // 2000 frames: three ticks of 705, 706 and 705 frames finish it.
    CSound sound;
    LoadInto(sound, "shot.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(2000, 1000)));
    std::vector<bool> results;
    std::vector<bool> playingAfterCall;
    for (int frame = 0; frame < 12; ++frame) {
        // The order in a frame is play, look, advance. Two ticks mix at most 1412 frames and three
        // at least 2116, so the 2000 run out in the third tick. The fourth call finds the sound
        // stopped, answers false and does not start it; the fifth starts it again.
        results.push_back(sound.Play(0, 0));
        playingAfterCall.push_back(IsPlaying(sound));
        SoundAdvanceVirtualClock();
    }
    // Started, still playing twice, seen stopped once, started again, and so on.
    EXPECT_EQ(results,
              (std::vector<bool>{true, true, true, false, true, true, true, false, true, true, true, false}));
    EXPECT_EQ(playingAfterCall,
              (std::vector<bool>{true, true, true, false, true, true, true, false, true, true, true, false}));
}

TEST_F(SoundTest, FinishedOneShotStopsAtItsEnd) {
    CSound sound;
    LoadInto(sound, "end.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(500, 1000)));
    sound.Play(0, 0);
    SoundAdvanceVirtualClock();
    EXPECT_FALSE(IsPlaying(sound));
    // 500 frames fit inside one tick, and the cursor rests at their end, 500 * 2 bytes, without
    // going back to 0.
    EXPECT_EQ(PlayCursor(sound), 1000u);
}

TEST_F(SoundTest, RewindRestartsAPlayingSoundFromItsBeginning) {
    CSound sound;
    LoadInto(sound, "rewind.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(44100, 1000)));
    sound.Play(0, 0);
    for (int frame = 0; frame < 10; ++frame) SoundAdvanceVirtualClock();
    EXPECT_EQ(PlayCursor(sound), 7056u * 2);
    // Rewind clears the Playing mark but does not halt the buffer. The next Play then counts as a
    // fresh start, and after it the cursor is at 0 even though the sound was never silent.
    sound.Rewind();
    EXPECT_EQ(sound.Playing, 0);
    EXPECT_TRUE(IsPlaying(sound));
    EXPECT_TRUE(sound.Play(0, 0));
    EXPECT_EQ(PlayCursor(sound), 0u);
    SoundAdvanceVirtualClock();
    EXPECT_TRUE(PlayCursor(sound) == 705u * 2 || PlayCursor(sound) == 706u * 2) << PlayCursor(sound);
}

TEST_F(SoundTest, StoppedSoundIsSeenStoppedOnceThenStartsAgain) {
    CSound sound;
    LoadInto(sound, "stop.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(44100, 1000)));
    EXPECT_TRUE(sound.Play(DSBPLAY_LOOPING, 0));
    SoundAdvanceVirtualClock();
    sound.Stop();
    // Stop halts the buffer and leaves the Playing mark set. That is why the next Play finds a
    // sound that was started and is no longer running, and answers false once; the call after it
    // starts from the beginning, not from where the sound was stopped.
    EXPECT_EQ(sound.Playing, 1);
    EXPECT_FALSE(sound.Play(DSBPLAY_LOOPING, 0));
    EXPECT_FALSE(IsPlaying(sound));
    EXPECT_TRUE(sound.Play(DSBPLAY_LOOPING, 0));
    EXPECT_TRUE(IsPlaying(sound));
    EXPECT_EQ(PlayCursor(sound), 0u);
}

TEST_F(SoundTest, LoopPlayedEveryFrameKeepsLoopingAtItsVolume) {
    // 1000 frames of a constant: the loop wraps many times over 30 frames.
    CSound music;
    LoadInto(music, "loop.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(1000, 20000)));
    StartCapture();
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_TRUE(music.Play(DSBPLAY_LOOPING, -2000));
        SoundAdvanceVirtualClock();
    }
    const std::vector<std::int16_t> mix = FinishCapture();
    // Evaluated from the left this is 30 * 7056 / 10 = 21168 frames, times 2 sides. Dividing 7056
    // by 10 first would lose the fraction of 705.6.
    ASSERT_EQ(mix.size(), 30u * 7056 / 10 * 2);
    const auto [low, high] = std::minmax_element(mix.begin(), mix.end());
    // −20 dB is a tenth of the amplitude, in every sample of both sides.
    EXPECT_EQ(*low, 2000);
    EXPECT_EQ(*high, 2000);

    // A volume above the maximum is refused and the sound keeps the volume it had.
    EXPECT_TRUE(music.Play(DSBPLAY_LOOPING, 10000));
    LONG volume = 0;
    music.Buffer->GetVolume(&volume);
    EXPECT_EQ(volume, -2000);
}

TEST_F(SoundTest, VolumeNeverSetIsFullVolume) {
    CSound blast;
    LoadInto(blast, "blast.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(4000, 12345)));
    StartCapture();
    // The volume is refused here too, but this buffer has had none before, so it stays at full
    // level and 12345 comes out unchanged. The 4000 frames outlast the tick.
    blast.Play(0, 10000);
    SoundAdvanceVirtualClock();
    const std::vector<std::int16_t> mix = FinishCapture();
    EXPECT_EQ(PeakOf(mix, 0, 1), 12345);
    EXPECT_EQ(mix.front(), 12345);
}

TEST_F(SoundTest, SixteenBitStereoAtTheOutputRateIsCopiedExactly) {
    // 1411 frames is what a tick of 705 and one of 706 mix together, so the capture should be the
    // file's data with nothing before or after it. At the same rate, format and full volume no
    // sample may be resampled or rounded.
    const std::string data = Ramp16(1411, 2);
    CSound sound;
    LoadInto(sound, "exact.wav", PcmFormat(2, 44100, 16) + Chunk("data", data));
    StartCapture();
    sound.Play(0, 0);
    SoundAdvanceVirtualClock();
    SoundAdvanceVirtualClock();
    const std::vector<std::int16_t> mix = FinishCapture();
    ASSERT_EQ(mix.size() * 2, data.size());
    EXPECT_EQ(std::memcmp(mix.data(), data.data(), data.size()), 0);
}

TEST_F(SoundTest, EightBitMonoAtHalfRateKeepsPitchAndLevel) {
    // A 441 Hz sine of amplitude 100 around 128 at 22 050 Hz: 882 zero crossings a second, ±25 600 out.
    std::string data;
    for (int i = 0; i < 22050; ++i)
        data +=
            static_cast<char>(128 + std::lround(100 * std::sin(2 * std::numbers::pi * 441 * i / 22050.0)));
    CSound sound;
    LoadInto(sound, "low.wav", PcmFormat(1, 22050, 8) + Chunk("data", data));
    StartCapture();
    sound.Play(0, 0);
    // 50 ticks are 35280 frames or 0.8 s, less than the one second of data, so the tone does not
    // end within the capture.
    for (int frame = 0; frame < 50; ++frame) SoundAdvanceVirtualClock();
    const std::vector<std::int16_t> mix = FinishCapture();
    ASSERT_EQ(mix.size(), 2u * 35280);

    int crossings = 0;
    int sidesApart = 0;
    for (size_t i = 2; i < mix.size(); i += 2) {
        if (mix[i] != mix[i + 1]) ++sidesApart;
        // Zero counts as not negative, so a wave that touches 0 on its way across is counted once.
        // The loop starts at 2 because it looks back one frame on the left side.
        if ((mix[i - 2] < 0) != (mix[i] < 0)) ++crossings;
    }
    EXPECT_EQ(sidesApart, 0);
    // 0.8 s of sound.
    EXPECT_NEAR(crossings, 0.8 * 882, 4);
    // An 8-bit step is 256 steps of 16 bits, hence 100 * 256. The margin leaves room for how
    // samples between the source's own are worked out at the doubled rate.
    EXPECT_NEAR(PeakOf(mix, 0, 2), 25600, 300);
}

TEST_F(SoundTest, PanAttenuatesTheOtherSide) {
    CSound sound;
    LoadInto(sound, "pan.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(2000, 10000)));
    StartCapture();
    sound.Play(0, 0);
    // The pan goes straight to the buffer, after Play and before the tick, so it holds for the
    // captured frames. Negative means towards the left: the left side keeps 10000 and the right
    // loses 20 dB, a tenth being left.
    ASSERT_EQ(sound.Buffer->SetPan(-2000), DS_OK);
    SoundAdvanceVirtualClock();
    const std::vector<std::int16_t> mix = FinishCapture();
    EXPECT_EQ(mix[0], 10000);
    EXPECT_EQ(mix[1], 1000);
    // One past the right-hand limit of 10000. A refused pan must leave the earlier one in force.
    EXPECT_EQ(sound.Buffer->SetPan(10001), DSERR_INVALIDPARAM);
    LONG pan = 0;
    sound.Buffer->GetPan(&pan);
    EXPECT_EQ(pan, -2000);
}

TEST_F(SoundTest, OverloadClipsInsteadOfWrapping) {
    struct Case {
        std::int16_t value;
        std::int16_t mixed;
    };
    // Two equal sounds add up to 60000, -60000 and 24000. The first two are held at the 16-bit
    // limits, where wrapping would turn 60000 into -5536; the third fits and shows that the sum is
    // not scaled down to make room.
    for (const Case c : {Case{30000, 32767}, Case{-30000, -32768}, Case{12000, 24000}}) {
        SCOPED_TRACE(c.value);
        CSound first;
        CSound second;
        LoadInto(first, "loud1.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(2000, c.value)));
        LoadInto(second, "loud2.wav", PcmFormat(1, 44100, 16) + Chunk("data", Constant16(2000, c.value)));
        StartCapture();
        first.Play(0, 0);
        second.Play(0, 0);
        SoundAdvanceVirtualClock();
        const std::vector<std::int16_t> mix = FinishCapture();
        const auto [low, high] = std::minmax_element(mix.begin(), mix.end());
        EXPECT_EQ(*low, c.mixed);
        EXPECT_EQ(*high, c.mixed);
        // 2000 frames outlast the single tick, so both sounds are still playing here. They are
        // released so that they do not add to the next round's mix.
        first.Release();
        second.Release();
    }
}

} // namespace
