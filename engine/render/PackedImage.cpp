/*
 * Packs a picture's pixels into one LZ4 block on construction, or a plain byte copy when that
 * fails, and unpack() rebuilds them from the stored width, height and raw_ flag, because the block
 * does not record its unpacked size.
 */
#include "engine/render/PackedImage.h"

#include <lz4.h>

#include <cstring>
#include <memory>

namespace engine {

PackedImage::PackedImage(const PixelImage& image) : width_(image.width), height_(image.height) {
    if (image.argb.empty()) return;
    const auto* pixels = reinterpret_cast<const char*>(image.argb.data());
    const std::size_t size = image.argb.size() * sizeof(std::uint32_t);
    // Left uninitialised: only the pages the compressor writes are ever touched.
    const int bound = size <= LZ4_MAX_INPUT_SIZE ? LZ4_compressBound(static_cast<int>(size)) : 0;
    std::unique_ptr<char[]> out(bound > 0 ? new char[static_cast<std::size_t>(bound)] : nullptr);
    const int n = out ? LZ4_compress_default(pixels, out.get(), static_cast<int>(size), bound) : 0;
    // Zero means either that the size was over LZ4's input limit, so no buffer was made, or that
    // compression failed.
    if (n <= 0) {
        // Kept as it is, should a picture ever be too large for the compressor.
        data_.assign(pixels, pixels + size);
        raw_ = true;
        return;
    }
    // Copies just the n bytes written, so the worst-case buffer is not kept.
    data_.assign(out.get(), out.get() + n);
}

std::optional<PixelImage> PackedImage::unpack() const {
    PixelImage image{width_, height_, std::vector<std::uint32_t>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))};
    const std::size_t size = image.argb.size() * sizeof(std::uint32_t);
    // A 0 x 0 picture holds no bytes and returns here, since the decompressor rejects empty input.
    if (raw_ || size == 0) {
        if (data_.size() != size) return std::nullopt;
        if (size > 0) std::memcpy(image.argb.data(), data_.data(), size);
        return image;
    }
    const int n = LZ4_decompress_safe(data_.data(), reinterpret_cast<char*>(image.argb.data()), static_cast<int>(data_.size()),
                                      static_cast<int>(size));
    // A negative n is a malformed block; a 10 x 10 picture must give exactly 400 bytes, or its
    // last pixels would stay zero.
    if (n < 0 || static_cast<std::size_t>(n) != size) return std::nullopt;
    return image;
}

}  // namespace engine
