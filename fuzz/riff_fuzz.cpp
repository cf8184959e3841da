// libFuzzer target over the RIFF reader: any bytes are walked as a tree of chunks (descending into every
// RIFF and LIST, reading each chunk's data, ascending out), searched for chunks by id and form type, and
// read as a WAVE file. Nothing may read outside the input, loop for ever or leak.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/wave_file.h"
#include "platform/files/mmio.h"

namespace {

constexpr FOURCC ID_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC ID_LIST = mmioFOURCC('L', 'I', 'S', 'T');
constexpr int MAX_DEPTH = 8;

void Walk(HMMIO file, const MMCKINFO* parent, int depth) {
    MMCKINFO chunk{};
    while (mmioDescend(file, &chunk, parent, 0) == MMSYSERR_NOERROR) {
        if ((chunk.ckid == ID_RIFF || chunk.ckid == ID_LIST) && depth < MAX_DEPTH) {
            Walk(file, &chunk, depth + 1);
        } else {
            char bytes[64];
            mmioRead(file, bytes,
                     chunk.cksize < sizeof bytes ? static_cast<LONG>(chunk.cksize) : sizeof bytes);
        }
        if (mmioAscend(file, &chunk, 0) != MMSYSERR_NOERROR) return;
    }
}

void Search(HMMIO file) {
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) return;
    MMCKINFO list{};
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    if (mmioDescend(file, &list, &riff, MMIO_FINDLIST) == MMSYSERR_NOERROR) mmioAscend(file, &list, 0);
    mmioSeek(file, static_cast<LONG>(riff.dwDataOffset + sizeof(FOURCC)), SEEK_SET);
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    mmioDescend(file, &data, &riff, MMIO_FINDCHUNK);
}

void ReadAsWave(const std::uint8_t* bytes, std::size_t size) {
    CWaveFile wave;
    if (!wave.Open(mmioOpenMemory(bytes, static_cast<DWORD>(size)))) return;
    std::vector<std::uint8_t> data(wave.DataBytes < 1u << 20 ? wave.DataBytes : 1u << 20);
    wave.ReadData(data.data(), static_cast<DWORD>(data.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || size > (1u << 24)) return 0;
    HMMIO file = mmioOpenMemory(bytes, static_cast<DWORD>(size));
    Walk(file, nullptr, 0);
    mmioSeek(file, 0, SEEK_SET);
    Search(file);
    mmioClose(file, 0);
    ReadAsWave(bytes, size);
    return 0;
}
