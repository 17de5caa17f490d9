/*
 * Finds a sound file's sample rate, channel count and frame count from its headers, with no
 * decoding. The entry point reads the first four bytes, whatever the file's extension, and passes
 * the open stream on to the WAV or the Ogg reader. The WAV reader walks the chunks from the front.
 * The Ogg reader takes the format from the first page and the length from the last page of the
 * same stream. Both give nothing when a needed part is absent or cannot be read.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {

namespace {
std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// The low half comes first: le32(p) gives bits 0 to 31 and le32(p + 4) bits 32 to 63. The cast
// must come before the shift, as a 32-bit value cannot be shifted by 32.
std::uint64_t le64(const unsigned char* p) { return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32); }

std::optional<AudioFileInfo> probeWav(std::ifstream& in, std::uint64_t fileSize) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return std::nullopt;
    AudioFileInfo info;
    unsigned blockAlign = 0, format = 0;
    std::optional<std::uint64_t> factFrames, dataBytes;
    std::uint64_t pos = 12;
    // The walk ends at the data chunk, so "fmt " and "fact" count only when they come before it.
    while (pos + 8 <= fileSize && !dataBytes) {
        unsigned char head[8];
        // Clears any failed state first, since a stream that has failed would refuse to seek.
        in.clear();
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = pos + 8;
        if (!std::memcmp(head, "fmt ", 4) && size >= 16) {
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), 16)) return std::nullopt;
            format = le16(f);
            info.channels = static_cast<int>(le16(f + 2));
            info.sampleRate = static_cast<int>(le32(f + 4));
            blockAlign = le16(f + 12);
        } else if (!std::memcmp(head, "fact", 4) && size >= 4) {
            unsigned char f[4];
            if (!in.read(reinterpret_cast<char*>(f), 4)) return std::nullopt;
            factFrames = le32(f);
        } else if (!std::memcmp(head, "data", 4)) {
            // Streamed writers leave the size open; the rest of the file is the data then.
            dataBytes = std::min(size, fileSize - body);
        }
        // Chunks are padded to an even length and the pad byte is not in the size: a chunk at 12
        // with size 5 has its body at 20, and the next chunk starts at 26.
        pos = body + size + (size & 1);
    }
    if (!dataBytes || info.sampleRate <= 0 || info.channels <= 0 || blockAlign == 0) return std::nullopt;
    // Compressed formats count their frames in "fact"; PCM and float count bytes.
    const bool plain = format == 1 || format == 3 || format == 0xFFFE;
    // 176400 data bytes with a block of 4 (16-bit stereo) make 44100 frames. The check above has
    // ruled out a division by zero.
    info.frames = !plain && factFrames ? *factFrames : *dataBytes / blockAlign;
    return info;
}

// An Ogg page: "OggS", version, flags, granule (8), serial (4), sequence (4), crc (4),
// segment count, segment table, then the packet data.
constexpr std::size_t kPageHeader = 27;

std::optional<AudioFileInfo> probeOgg(std::ifstream& in, std::uint64_t fileSize) {
    std::vector<unsigned char> first(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 4096)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size()))) return std::nullopt;
    if (first.size() < kPageHeader || std::memcmp(first.data(), "OggS", 4)) return std::nullopt;
    const std::uint32_t serial = le32(&first[14]);
    // Byte 26 is the number of segments and the table has one byte for each, so with one segment
    // the packet starts at 28.
    const std::size_t packet = kPageHeader + first[26];
    // The 19 bytes cover every read from p below, the furthest being the Vorbis rate in bytes 12
    // to 15.
    if (packet + 19 > first.size()) return std::nullopt;
    const unsigned char* p = &first[packet];

    AudioFileInfo info;
    std::uint64_t preSkip = 0;
    if (p[0] == 1 && !std::memcmp(p + 1, "vorbis", 6)) {
        info.channels = p[11];
        info.sampleRate = static_cast<int>(le32(p + 12));
    } else if (!std::memcmp(p, "OpusHead", 8)) {
        info.channels = p[9];
        preSkip = le16(p + 10);
        info.sampleRate = 48000;  // Opus granules always count at 48 kHz
    } else {
        return std::nullopt;
    }
    if (info.channels <= 0 || info.sampleRate <= 0) return std::nullopt;

    // The last page of our stream holds the total granule (frame) count.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65536);
    // A page has at most 27 + 255 + 255 * 255 = 65307 bytes, so 65536 bytes from the end reach
    // back to the start of the file's last page.
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) return std::nullopt;
    // Searches backwards, so the first match is the last page. It starts 27 bytes before the end,
    // where a whole header still fits, and not at all when the tail is shorter. The serial passes
    // over pages of other streams.
    for (std::size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) || le32(&tail[i + 14]) != serial) continue;
        const std::uint64_t granule = le64(&tail[i + 6]);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        // Opus counts the samples dropped at the start in its granule: 48312 with a pre-skip of
        // 312 leaves 48000 frames, one second. For Vorbis preSkip stays 0. The test keeps the
        // unsigned difference from wrapping.
        info.frames = granule > preSkip ? granule - preSkip : 0;
        return info;
    }
    return std::nullopt;
}
}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::probe(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[4] = {};
    if (!in.read(magic, 4)) return std::nullopt;
    // probeWav reads on from the current position, so the four bytes must be given back.
    in.seekg(0);
    const std::string_view m(magic, 4);
    if (m == "RIFF") return probeWav(in, size);
    if (m == "OggS") return probeOgg(in, size);
    return std::nullopt;
}

}  // namespace engine
