// The WinMM multimedia file functions over a RIFF reader with Windows' chunk rules: a chunk is an id, a
// 32-bit little-endian size and the data, padded to an even size; RIFF and LIST chunks carry a form type.
// mmioDescend with MMIO_FINDCHUNK / MMIO_FINDRIFF searches from the current position to the end of the
// parent chunk (or the file); mmioAscend moves past the end of the chunk, padding included.
#pragma once

#include <cstdio>

#include "platform/base/win_types.h"

struct MMIOHANDLE__;
using HMMIO = MMIOHANDLE__*;

using MMRESULT = UINT;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 264;
constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;


constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};

struct MMIOINFO;

// info must be null. Only MMIO_READ (with or without MMIO_ALLOCBUF) is supported. Null when the file
// cannot be opened: it is missing, not a regular file, or larger than any sound of the game's kind.
HMMIO mmioOpenA(const char* path, MMIOINFO* info, DWORD flags);
// Layer extension: why this thread's last mmioOpenA gave null, to be read before the next.
const char* mmioOpenFailure();
MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);
// Bytes read (0 at the end of the file), or −1 on error.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
// origin is SEEK_SET, SEEK_CUR or SEEK_END (<cstdio>); the new position, or −1.
LONG mmioSeek(HMMIO file, LONG offset, int origin);
MMRESULT mmioClose(HMMIO file, UINT flags);

// Layer extension: the same reader over `size` bytes in memory, which must outlive the handle (tests and
// fuzzing). Null when size is 0.
HMMIO mmioOpenMemory(const void* data, DWORD size);
