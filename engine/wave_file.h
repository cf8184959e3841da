// A RIFF WAVE file being read with the multimedia file functions, the way CSound::Load takes it in: Open
// finds the format and the data chunk and leaves the file at the start of the data; ReadData copies the
// data chunk's bytes out; Close ends it. The format record is kept whole: 18 bytes for PCM (with a zero
// extra size), 18 + n for any other format tag, n being the extra size stored in the "fmt " chunk.
#pragma once

#include <vector>

#include "platform/files/mmio.h"
#include "platform/sound/direct_sound.h"

class CWaveFile {
public:
    CWaveFile() = default;
    ~CWaveFile() { Close(); }
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    // False when the file cannot be read as a WAVE file; Error() then says why, and the file is closed.
    bool Open(const char* path);
    // The same over a file opened by the caller; the object closes it.
    bool Open(HMMIO file);
    // Copies up to `bytes` of what is left of the data chunk; the count copied.
    DWORD ReadData(void* out, DWORD bytes);
    // Closes the file and frees the format record.
    void Close();

    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(FormatRecord.data()); }
    const char* Error() const { return ErrorText; }

    std::vector<BYTE> FormatRecord;
    // The data chunk's size as far as the file holds it (a truncated file's chunk is cut at its end).
    DWORD DataBytes = 0;
    bool Truncated = false;

private:
    bool Fail(const char* why);
    bool ReadFormat(const MMCKINFO& riff);
    bool FindData(const MMCKINFO& riff);

    HMMIO File = nullptr;
    DWORD DataLeft = 0;
    const char* ErrorText = nullptr;
};
