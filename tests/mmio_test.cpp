// The multimedia file functions' chunk walk: descending with and without a search, the parent's end as
// the search's bound, odd chunks and their padding, ascending, seeking and reading at the file's edges.
// Every walk runs over a file on disk and over the same bytes in memory; a file of music's size is read
// where it lies, and reads short once it is cut.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files/mmio.h"
#include "riff_fixture.h"

namespace {

constexpr FOURCC ID_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC ID_LIST = mmioFOURCC('L', 'I', 'S', 'T');

// Selects what a handle is opened over. Each MmioWalk test runs once for either value, so both
// ways of opening must give the same offsets, results and error codes.
enum class Source { FILE_ON_DISK, MEMORY };

const char* SourceName(Source source) {
    return source == Source::MEMORY ? "Memory" : "File";
}

// Listed by name, not by its bytes.
void PrintTo(Source source, std::ostream* out) {
    *out << SourceName(source);
}

// Tests normally store the handle from Open in file_, which TearDown then closes. bytes_ holds the
// file's contents for as long as the test runs.
class MmioWalk : public testing::TestWithParam<Source> {
protected:
    // Copies the contents into bytes_ first, because callers often pass a temporary and the memory
    // handle is opened over bytes_.data(). The handle is returned, not stored in file_, so the
    // caller decides who closes it. Close an earlier handle before calling this again, since both
    // bytes_ and walk.bin are replaced.
    HMMIO Open(const std::string& bytes) {
        bytes_ = bytes;
        if (GetParam() == Source::MEMORY)
            return mmioOpenMemory(bytes_.data(), static_cast<DWORD>(bytes_.size()));
        return mmioOpenA(folder_.Write("walk.bin", bytes_).c_str(), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    }
    void TearDown() override {
        // file_ stays null in a test that keeps its handles in locals, as the damaged-file test
        // does.
        if (file_) mmioClose(file_, 0);
    }
    // Reads up to count bytes from the current position. The string is cut to the number of bytes
    // really read, so a short read shows up as a failed comparison and not as trailing zeros.
    std::string ReadString(LONG count) {
        std::string out(static_cast<size_t>(count), '\0');
        out.resize(static_cast<size_t>(mmioRead(file_, out.data(), count)));
        return out;
    }

    riff::TempFolder folder_;
    std::string bytes_;
    HMMIO file_ = nullptr;
};

TEST_P(MmioWalk, DescendIntoRiffReadsFormTypeAndStopsAfterIt) {
    file_ = Open(riff::Wave(riff::Chunk("abcd", "xyz!")));
    ASSERT_NE(file_, nullptr);
    MMCKINFO riffChunk{};
    ASSERT_EQ(mmioDescend(file_, &riffChunk, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(riffChunk.ckid, ID_RIFF);
    EXPECT_EQ(riffChunk.fccType, mmioFOURCC('W', 'A', 'V', 'E'));
    // 16 bytes: the form type (4), the header of "abcd" (8) and its data (4). The RIFF chunk's own
    // 8-byte header is not counted.
    EXPECT_EQ(riffChunk.cksize, 4u + 8u + 4u);
    // For RIFF and LIST chunks the data offset points at the form type, which counts as data,
    // while the file position ends up 4 bytes further on, at 12.
    EXPECT_EQ(riffChunk.dwDataOffset, 8u);
    EXPECT_EQ(mmioSeek(file_, 0, SEEK_CUR), 12);

    MMCKINFO inner{};
    ASSERT_EQ(mmioDescend(file_, &inner, &riffChunk, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(inner.ckid, mmioFOURCC('a', 'b', 'c', 'd'));
    // The inner header starts at 12, right after the form type, so its data starts at 12 + 8 = 20.
    EXPECT_EQ(inner.dwDataOffset, 20u);
    EXPECT_EQ(ReadString(4), "xyz!");
}

TEST_P(MmioWalk, FindChunkSkipsOddChunksWithTheirPadding) {
    // An odd LIST first: the search must step over its pad byte to land on "fmt ".
    const std::string body = riff::List("LIST", "INFO", riff::Chunk("INAM", "odd")) +
                             riff::Chunk("junk", "12345") + riff::Chunk("fmt ", "FORMAT");
    file_ = Open(riff::Wave(body));
    MMCKINFO parent{};
    ASSERT_EQ(mmioDescend(file_, &parent, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO format{};
    // With MMIO_FINDCHUNK, ckid is an input: it names the chunk to look for, and the call fills in
    // the remaining fields.
    format.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioDescend(file_, &format, &parent, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(format.cksize, 6u);
    // "fmt " comes last and has an even length, so its 6 data bytes are the last 6 of the file.
    // Landing one byte off after "junk", whose 5 bytes take up 6, would miss this offset.
    EXPECT_EQ(format.dwDataOffset, bytes_.size() - 6);
    EXPECT_EQ(ReadString(6), "FORMAT");
}

TEST_P(MmioWalk, SearchEndsAtTheParentsEnd) {
    // The RIFF chunk ends before the "data" chunk that follows it in the file.
    file_ = Open(riff::Wave(riff::Chunk("fmt ", "16")) + riff::Chunk("data", "abcd"));
    MMCKINFO parent{};
    ASSERT_EQ(mmioDescend(file_, &parent, nullptr, 0), MMSYSERR_NOERROR);
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The parent's data starts at 8 and is 4 + 8 + 2 = 14 bytes long, so it ends at 22. The "data"
    // header begins exactly there, which makes this a test of the boundary itself.
    EXPECT_EQ(mmioDescend(file_, &data, &parent, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);

    // Without a parent the search runs to the end of the file.
    mmioSeek(file_, 0, SEEK_SET);
    // This reuses the struct from the failed search, so it relies on ckid still being "data". The
    // walk starts at 0, passes the RIFF chunk as a whole and finds the match at 22.
    EXPECT_EQ(mmioDescend(file_, &data, nullptr, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(ReadString(4), "abcd");
}

TEST_P(MmioWalk, AscendMovesPastThePaddingByte) {
    file_ = Open(riff::Chunk("odd1", "abc") + riff::Chunk("next", "zz"));
    MMCKINFO odd{};
    ASSERT_EQ(mmioDescend(file_, &odd, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(odd.cksize, 3u);
    // Moves the position into the middle of the data, to 9, so that ascending has to work from the
    // chunk's recorded offset and size and not from where the reader stands.
    ReadString(1);
    ASSERT_EQ(mmioAscend(file_, &odd, 0), MMSYSERR_NOERROR);
    // 8 bytes of header, 3 of data and 1 of padding. Without the padding step the position would
    // be 11 and the next header would be read one byte early.
    EXPECT_EQ(mmioSeek(file_, 0, SEEK_CUR), 12);
    MMCKINFO next{};
    ASSERT_EQ(mmioDescend(file_, &next, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(next.ckid, mmioFOURCC('n', 'e', 'x', 't'));
    EXPECT_EQ(ReadString(2), "zz");
}

TEST_P(MmioWalk, FindListAndFindRiffMatchTheFormType) {
    const std::string wanted = riff::List("LIST", "INFO", riff::Chunk("ICMT", "hello"));
    file_ = Open(riff::List("RIFF", "AVI ", "") +
                 riff::Wave(riff::List("LIST", "adtl", riff::Chunk("labl", "x")) + wanted));
    MMCKINFO wave{};
    // For MMIO_FINDRIFF and MMIO_FINDLIST the key is fccType, not ckid, because the chunks
    // searched all share the id RIFF or LIST.
    wave.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(file_, &wave, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    // The empty "AVI " RIFF takes 12 bytes (8 of header, 4 of form type), so the WAVE header
    // starts at 12 and its data at 20.
    EXPECT_EQ(wave.dwDataOffset, 20u);

    MMCKINFO info{};
    info.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    // The "adtl" list comes first and is also a LIST, so only a comparison of form types gets past
    // it to "INFO".
    ASSERT_EQ(mmioDescend(file_, &info, &wave, MMIO_FINDLIST), MMSYSERR_NOERROR);
    EXPECT_EQ(info.ckid, ID_LIST);
    MMCKINFO comment{};
    comment.ckid = mmioFOURCC('I', 'C', 'M', 'T');
    ASSERT_EQ(mmioDescend(file_, &comment, &info, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(ReadString(5), "hello");
    // Within the list nothing else is left to find.
    ASSERT_EQ(mmioAscend(file_, &comment, 0), MMSYSERR_NOERROR);
    MMCKINFO label{};
    label.ckid = mmioFOURCC('l', 'a', 'b', 'l');
    // The file does hold a "labl" chunk, but in the earlier "adtl" list. The search must neither
    // go back to it nor leave the bounds of info.
    EXPECT_EQ(mmioDescend(file_, &label, &info, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
}

TEST_P(MmioWalk, DamagedFilesFailWithoutReadingOutsideThem) {
    struct Case {
        const char* name;
        std::string bytes;
        UINT flags;
        MMRESULT expected;
    };
    // A plain descend reports a header or form type it cannot read in full as MMIOERR_CANNOTREAD,
    // while a search that runs out of file reports MMIOERR_CHUNKNOTFOUND. The size 0xFFFFFFF0 is
    // -16 in signed 32 bits, so a skip worked out that way would step backwards instead of past
    // the end.
    const Case cases[] = {
        {"header cut short", std::string("RIF"), 0, MMIOERR_CANNOTREAD},
        {"form type cut short", std::string("RIFF") + riff::U32(4) + "WA", 0, MMIOERR_CANNOTREAD},
        {"size past the end", riff::Chunk("big!", "ab").substr(0, 4) + riff::U32(0xFFFFFFF0u) + "ab",
         MMIO_FINDCHUNK, MMIOERR_CHUNKNOTFOUND},
        {"no such chunk", riff::Chunk("aaaa", "1") + riff::Chunk("bbbb", "22"), MMIO_FINDCHUNK,
         MMIOERR_CHUNKNOTFOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local handle, closed at the end of each pass, because the next Open replaces the bytes
        // and the file beneath it.
        HMMIO file = Open(c.bytes);
        ASSERT_NE(file, nullptr);
        MMCKINFO chunk{};
        // None of the cases contains this id, so the searches have to run to the end. The cases
        // with flags 0 take whatever chunk comes first and do not search for it.
        chunk.ckid = mmioFOURCC('z', 'z', 'z', 'z');
        EXPECT_EQ(mmioDescend(file, &chunk, nullptr, c.flags), c.expected);
        mmioClose(file, 0);
    }
}

TEST_P(MmioWalk, SeekAndReadAtTheEdges) {
    file_ = Open("0123456789");
    char buffer[16];
    EXPECT_EQ(mmioSeek(file_, -3, SEEK_END), 7);
    // From position 7 only 3 of the 10 bytes are left. A short read returns the count it got, and
    // the next read, now at the end, returns 0 and not an error.
    EXPECT_EQ(mmioRead(file_, buffer, 16), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(mmioRead(file_, buffer, 16), 0);
    // Past the end is a place to be, with nothing to read; before the start is not.
    EXPECT_EQ(mmioSeek(file_, 5, SEEK_END), 15);
    EXPECT_EQ(mmioRead(file_, buffer, 4), 0);
    EXPECT_EQ(mmioSeek(file_, -1, SEEK_SET), -1);
    // The refused seek left the position at 15, where the earlier seek past the end had put it.
    EXPECT_EQ(mmioSeek(file_, 0, SEEK_CUR), 15);
    EXPECT_EQ(mmioSeek(file_, 2, SEEK_SET), 2);
    EXPECT_EQ(mmioRead(file_, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "23");
    // A negative count is an error, -1, as distinct from the 0 that marks the end of the file.
    EXPECT_EQ(mmioRead(file_, buffer, -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Sources, MmioWalk, testing::Values(Source::FILE_ON_DISK, Source::MEMORY),
                         [](const testing::TestParamInfo<Source>& info) { return SourceName(info.param); });

TEST(MmioOpen, RefusesWhatItCannotRead) {
    riff::TempFolder folder;
    const std::string path = folder.Write("present.bin", "RIFF");
    EXPECT_EQ(mmioOpenA(folder.PathOf("missing.wav").c_str(), nullptr, MMIO_READ), nullptr);
    // The file exists and opens for reading just below, so it is the write flag that causes the
    // refusal.
    EXPECT_EQ(mmioOpenA(path.c_str(), nullptr, 0x00000002 /* write */), nullptr);
    HMMIO file = mmioOpenA(path.c_str(), nullptr, MMIO_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(mmioClose(file, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(mmioClose(nullptr, 0), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(mmioOpenMemory("", 0), nullptr);
}

// A file opened again reads what it held when it was first read, until it is written again.
TEST(MmioOpen, AFileOpenedAgainReadsTheSameBytesUntilItIsWrittenAgain) {
    riff::TempFolder folder;
    const std::string path = folder.Write("again.bin", "abcdef");
    // Opens the file afresh, reads exactly size bytes and closes it. The null check is an EXPECT
    // followed by a plain return because ASSERT macros return void and cannot be used in a lambda
    // that returns a string.
    auto readAll = [&](std::int64_t size) {
        HMMIO file = mmioOpenA(path.c_str(), nullptr, MMIO_READ);
        std::string bytes(std::size_t(size), '\0');
        EXPECT_NE(file, nullptr);
        if (!file) return std::string();
        EXPECT_EQ(mmioRead(file, bytes.data(), LONG(size)), LONG(size));
        mmioClose(file, 0);
        return bytes;
    };
    EXPECT_EQ(readAll(6), "abcdef");
    EXPECT_EQ(readAll(6), "abcdef");
    // The new contents differ in length as well as in bytes, so a copy kept from the earlier reads
    // would fail on the count (6, not 8) and on the text.
    folder.Write("again.bin", "uvwxyz12");
    EXPECT_EQ(readAll(8), "uvwxyz12");
}

// Music-sized files are read from the file as asked, not held: the same bytes come out, and a file cut
// short while open gives a short read, never bytes from past its end.
TEST(MmioOpen, AMusicSizedFileReadsItsBytesAndReadsShortOnceCut) {
    riff::TempFolder folder;
    std::string samples(std::size_t(3) << 19, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = char(i * 7 % 251);
    const std::string path = folder.Write("music.wav", riff::Wave(riff::Chunk("data", samples)));
    auto openData = [&](MMCKINFO* data) {
        HMMIO file = mmioOpenA(path.c_str(), nullptr, MMIO_READ);
        EXPECT_NE(file, nullptr);
        MMCKINFO riffChunk{};
        *data = MMCKINFO{};
        data->ckid = mmioFOURCC('d', 'a', 't', 'a');
        EXPECT_EQ(mmioDescend(file, &riffChunk, nullptr, 0), MMSYSERR_NOERROR);
        EXPECT_EQ(mmioDescend(file, data, &riffChunk, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
        return file;
    };
    MMCKINFO data{};
    HMMIO file = openData(&data);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(data.cksize, samples.size());
    std::string read(samples.size(), '\0');
    EXPECT_EQ(mmioRead(file, read.data(), LONG(read.size())), LONG(samples.size()));
    EXPECT_EQ(read, samples);
    mmioClose(file, 0);

    file = openData(&data);
    ASSERT_NE(file, nullptr);
    const std::size_t kept = samples.size() / 2;
    ASSERT_EQ(truncate(path.c_str(), off_t(data.dwDataOffset + kept)), 0);
    std::string cut(samples.size(), '\0');
    EXPECT_EQ(mmioRead(file, cut.data(), LONG(cut.size())), LONG(kept));
    EXPECT_EQ(cut.substr(0, kept), samples.substr(0, kept));
    mmioClose(file, 0);
}

} // namespace
