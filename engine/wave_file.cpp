// Reading a WAVE file's format record and data chunk with the multimedia file functions. Everything read
// must lie inside its chunk: a format whose extra bytes run past the "fmt " chunk is a damaged file.
#include "engine/wave_file.h"

#include <cstring>

namespace {

// These are the record sizes on disk: 16 bytes of PCM fields, 18 with the extra size after them,
// and 2 for that extra size, which therefore sits at offset 16.
constexpr LONG PCM_FORMAT_BYTES = sizeof(PCMWAVEFORMAT);
constexpr DWORD FORMAT_RECORD_BYTES = sizeof(WAVEFORMATEX);
constexpr DWORD EXTRA_SIZE_BYTES = sizeof(WORD);

// mmioRead returns the count read, or -1 on an error, so a short read and a failed one both come
// out false.
bool ReadExactly(HMMIO file, void* out, LONG bytes) {
    return mmioRead(file, static_cast<char*>(out), bytes) == bytes;
}

} // namespace

bool CWaveFile::Open(const char* path) {
    Close();
    HMMIO file = mmioOpenA(path, nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (!file) return Fail(mmioOpenFailure());
    return Open(file);
}

bool CWaveFile::Open(HMMIO file) {
    Close();
    ErrorText = nullptr;
    DataBytes = 0;
    Truncated = false;
    if (!file) return Fail("cannot open the file");
    File = file;
    MMCKINFO riff{};
    // Without a search flag this enters whichever chunk comes first, so its id and form type are
    // checked by hand below.
    if (mmioDescend(File, &riff, nullptr, 0) != MMSYSERR_NOERROR) return Fail("not a RIFF file");
    if (riff.ckid != mmioFOURCC('R', 'I', 'F', 'F') || riff.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        return Fail("not a RIFF WAVE file");
    return ReadFormat(riff) && FindData(riff);
}

bool CWaveFile::ReadFormat(const MMCKINFO& riff) {
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(File, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return Fail("no \"fmt \" chunk");
    if (chunk.cksize < static_cast<DWORD>(PCM_FORMAT_BYTES))
        return Fail("\"fmt \" chunk shorter than 16 bytes");
    PCMWAVEFORMAT pcm;
    if (!ReadExactly(File, &pcm, PCM_FORMAT_BYTES)) return Fail("short read in the \"fmt \" chunk");
    WORD extra = 0;
    if (pcm.wf.wFormatTag != WAVE_FORMAT_PCM) {
        if (chunk.cksize < FORMAT_RECORD_BYTES || !ReadExactly(File, &extra, EXTRA_SIZE_BYTES))
            return Fail("\"fmt \" chunk without its extra size");
        // The extra bytes must fit in the chunk: with an extra size of 32, the chunk needs at
        // least 50 bytes.
        if (FORMAT_RECORD_BYTES + extra > chunk.cksize)
            return Fail("\"fmt \" chunk shorter than its extra bytes");
    }
    // For PCM the extra size is never read, so the record is 18 bytes ending in zero even when the
    // chunk is longer.
    FormatRecord.assign(FORMAT_RECORD_BYTES + extra, 0);
    std::memcpy(FormatRecord.data(), &pcm, PCM_FORMAT_BYTES);
    std::memcpy(FormatRecord.data() + PCM_FORMAT_BYTES, &extra, EXTRA_SIZE_BYTES);
    if (extra > 0 && !ReadExactly(File, FormatRecord.data() + FORMAT_RECORD_BYTES, extra))
        return Fail("short read in the \"fmt \" chunk");
    if (mmioAscend(File, &chunk, 0) != MMSYSERR_NOERROR) return Fail("cannot leave the \"fmt \" chunk");
    return true;
}

bool CWaveFile::FindData(const MMCKINFO& riff) {
    // Goes back to the first chunk, just past the "WAVE" form type, so a data chunk placed before
    // "fmt " is found too.
    if (mmioSeek(File, static_cast<LONG>(riff.dwDataOffset + sizeof(FOURCC)), SEEK_SET) < 0)
        return Fail("cannot seek in the file");
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(File, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return Fail("no \"data\" chunk");
    const LONG fileEnd = mmioSeek(File, 0, SEEK_END);
    // Measuring the file moved the position to its end; ReadData reads from the current position,
    // so it must return to the data.
    mmioSeek(File, static_cast<LONG>(chunk.dwDataOffset), SEEK_SET);
    // With data at offset 44, a file end of 1044 and a stated size of 4000, held is 1000, so
    // DataBytes becomes 1000 and Truncated true.
    const DWORD held = fileEnd > static_cast<LONG>(chunk.dwDataOffset) ? fileEnd - chunk.dwDataOffset : 0;
    DataBytes = chunk.cksize < held ? chunk.cksize : held;
    Truncated = DataBytes < chunk.cksize;
    DataLeft = DataBytes;
    return true;
}

// DataLeft carries over between calls, so CSound::Load can fill a buffer's two regions in turn
// without reading into a following chunk.
DWORD CWaveFile::ReadData(void* out, DWORD bytes) {
    if (!File) return 0;
    const DWORD wanted = bytes < DataLeft ? bytes : DataLeft;
    const LONG got = mmioRead(File, static_cast<char*>(out), static_cast<LONG>(wanted));
    if (got <= 0) return 0;
    DataLeft -= static_cast<DWORD>(got);
    return static_cast<DWORD>(got);
}

// DataBytes, Truncated and ErrorText survive, but the record behind Format() is gone, so use that
// before closing.
void CWaveFile::Close() {
    if (File) mmioClose(File, 0);
    File = nullptr;
    DataLeft = 0;
    FormatRecord.clear();
}

// Keeps the pointer, not a copy, so the text must outlive the object's use of it.
bool CWaveFile::Fail(const char* why) {
    Close();
    ErrorText = why;
    return false;
}
