#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Small sound files written by the tests themselves.
namespace soundfiles {

inline void put16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
inline void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF), put16(s, v >> 16); }
inline void put64(std::string& s, std::uint64_t v) { put32(s, std::uint32_t(v)), put32(s, std::uint32_t(v >> 32)); }

/// 16-bit PCM; a quiet square wave so a real device has something to play.
inline std::string wav(int rate, int channels, int frames) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i) put16(data, (i / 20) % 2 ? 0x0400 : 0xFC00);
    std::string s = "RIFF";
    put32(s, std::uint32_t(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, unsigned(channels));
    put32(s, std::uint32_t(rate));
    put32(s, std::uint32_t(rate * channels * 2));
    put16(s, unsigned(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, std::uint32_t(data.size()));
    return s + data;
}

/// An Ogg page carrying one packet (the CRC is left zero: only headers are read from it).
inline std::string oggPage(std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence, const std::string& packet) {
    std::string s = "OggS";
    s += char(0), s += char(sequence == 0 ? 2 : 0);
    put64(s, granule);
    put32(s, serial);
    put32(s, sequence);
    put32(s, 0);
    s += char(1), s += char(packet.size());
    return s + packet;
}

inline std::string vorbisHead(int channels, std::uint32_t rate) {
    std::string p = "\x01vorbis";
    put32(p, 0);
    p += char(channels);
    put32(p, rate);
    return p + std::string(15, '\0');
}

inline std::string opusHead(int channels, unsigned preSkip) {
    std::string p = "OpusHead";
    p += char(1), p += char(channels);
    put16(p, preSkip);
    put32(p, 48000);
    return p + std::string(3, '\0');
}

inline void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace soundfiles
