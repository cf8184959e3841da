// The multimedia file functions for reading: a file (or a span of memory) with a read position, and the
// RIFF chunk walk over it. Positions may be set past the end of the file, as on Windows; reads there
// simply return nothing, so a damaged file can lead to a failed search or a short read but never to a
// read outside the file.
#include "platform/files/mmio.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files/regular_file.h"

struct MMIOHANDLE__ {
    const BYTE* memory = nullptr;
    std::int64_t size = 0;
    std::int64_t position = 0;
    std::shared_ptr<const std::string> kept; // the file's bytes `memory` points into
    std::unique_ptr<RegularFile> file;       // or the file itself, read where it is asked (memory null)
};

namespace {

// Every tank loads the same shot and blast: an effect's file is read from disk once per run and each
// open reads the kept bytes (a file written again is read again). Music is opened once for each visit
// of its scene and copied into its sound buffer at once, so a file above the kept size (far above any
// effect's) is read where it lies, part by part as asked, straight into the buffer: neither held twice
// for the run nor copied through a buffer of its own. Reads stop at the size it had when it was opened.
// None is opened above the largest size a sound of this game can sensibly have (several minutes of
// CD-quality music).
constexpr std::size_t kLargestKeptFile = std::size_t(1) << 20;
constexpr std::size_t kLargestSoundFile = std::size_t(256) << 20;

thread_local std::string t_openFailure;

std::shared_ptr<const std::string> KeptBytesOf(const char* path, RegularFile& file) {
    using Key = std::tuple<std::string, std::int64_t, std::int64_t>;
    static std::map<Key, std::shared_ptr<const std::string>> kept;
    Key key{path, file.ModifiedNs(), file.Size()};
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    auto bytes = std::make_shared<std::string>();
    if (!file.ReadAll(bytes.get(), &t_openFailure)) return nullptr;
    kept.emplace(key, bytes);
    return bytes;
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
constexpr std::int64_t CHUNK_HEADER_BYTES = 8;

std::int64_t ReadBytes(HMMIO h, void* out, std::int64_t count) {
    const std::int64_t available = h->position < h->size ? h->size - h->position : 0;
    if (count > available) count = available;
    if (count <= 0) return 0;
    if (h->file) {
        // A file cut short since it was opened reads short, as a damaged one does.
        count = std::max<std::int64_t>(0, h->file->ReadAt(h->position, out, static_cast<std::size_t>(count)));
        h->position += count;
        return count;
    }
    std::memcpy(out, h->memory + h->position, static_cast<std::size_t>(count));
    h->position += count;
    return count;
}

bool ReadFourcc(HMMIO h, DWORD* value) {
    BYTE bytes[4];
    if (ReadBytes(h, bytes, 4) != 4) return false;
    *value = static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
             (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

bool IsListLike(FOURCC id) {
    return id == FOURCC_RIFF || id == FOURCC_LIST;
}

std::int64_t PaddedEnd(const MMCKINFO& chunk) {
    return static_cast<std::int64_t>(chunk.dwDataOffset) + chunk.cksize + (chunk.cksize & 1);
}

bool Matches(const MMCKINFO& found, const MMCKINFO& wanted, UINT flags) {
    if (flags & MMIO_FINDCHUNK) return found.ckid == wanted.ckid;
    if (flags & MMIO_FINDRIFF) return found.ckid == FOURCC_RIFF && found.fccType == wanted.fccType;
    if (flags & MMIO_FINDLIST) return found.ckid == FOURCC_LIST && found.fccType == wanted.fccType;
    return true;
}

// Reads the chunk header at the current position; the position is left after the form type of a RIFF or
// LIST chunk, else after the header.
bool ReadChunkHeader(HMMIO h, MMCKINFO* chunk) {
    if (h->position > UINT32_MAX - CHUNK_HEADER_BYTES) return false;
    if (!ReadFourcc(h, &chunk->ckid) || !ReadFourcc(h, &chunk->cksize)) return false;
    chunk->dwDataOffset = static_cast<DWORD>(h->position);
    chunk->dwFlags = 0;
    chunk->fccType = 0;
    return !IsListLike(chunk->ckid) || ReadFourcc(h, &chunk->fccType);
}

} // namespace

HMMIO mmioOpenA(const char* path, MMIOINFO* info, DWORD flags) {
    t_openFailure = "cannot open the file";
    if (!path || info || (flags & ~MMIO_ALLOCBUF) != MMIO_READ) return nullptr;
    auto file = std::make_unique<RegularFile>();
    if (!file->Open(path, kLargestSoundFile, &t_openFailure)) return nullptr;
    if (std::size_t(file->Size()) > kLargestKeptFile) {
        HMMIO h = new MMIOHANDLE__;
        h->size = file->Size();
        h->file = std::move(file);
        return h;
    }
    std::shared_ptr<const std::string> bytes = KeptBytesOf(path, *file);
    if (!bytes) return nullptr;
    HMMIO h = new MMIOHANDLE__;
    h->kept = bytes;
    h->memory = reinterpret_cast<const BYTE*>(bytes->data());
    h->size = std::int64_t(bytes->size());
    return h;
}

const char* mmioOpenFailure() {
    return t_openFailure.c_str();
}

HMMIO mmioOpenMemory(const void* data, DWORD size) {
    if (!data || size == 0) return nullptr;
    HMMIO h = new MMIOHANDLE__;
    h->memory = static_cast<const BYTE*>(data);
    h->size = size;
    return h;
}

MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
    if (!file || !chunk) return MMSYSERR_INVALPARAM;
    const bool searching = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    const MMRESULT notThere = searching ? MMIOERR_CHUNKNOTFOUND : MMIOERR_CANNOTREAD;
    const std::int64_t end =
        parent ? static_cast<std::int64_t>(parent->dwDataOffset) + parent->cksize : file->size;
    // Every round moves the position on by at least a header, so the search ends.
    while (file->position + CHUNK_HEADER_BYTES <= end) {
        MMCKINFO found;
        if (!ReadChunkHeader(file, &found)) return notThere;
        if (Matches(found, *chunk, flags)) {
            *chunk = found;
            return MMSYSERR_NOERROR;
        }
        file->position = PaddedEnd(found);
    }
    return notThere;
}

MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT) {
    if (!file || !chunk) return MMSYSERR_INVALPARAM;
    const std::int64_t end = PaddedEnd(*chunk);
    if (end > LONG_MAX) return MMIOERR_CANNOTSEEK;
    file->position = end;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, char* buffer, LONG count) {
    if (!file || count < 0 || (!buffer && count > 0)) return -1;
    return static_cast<LONG>(ReadBytes(file, buffer, count));
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
    if (!file) return -1;
    std::int64_t base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = file->position;
        break;
    case SEEK_END:
        base = file->size;
        break;
    default:
        return -1;
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > LONG_MAX) return -1;
    file->position = target;
    return static_cast<LONG>(target);
}

MMRESULT mmioClose(HMMIO file, UINT) {
    if (!file) return MMSYSERR_INVALHANDLE;
    delete file;
    return MMSYSERR_NOERROR;
}
