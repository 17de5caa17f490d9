#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {

/// A picture kept compressed (LZ4) while it waits to be used. Rasterised sprites are mostly
/// transparent or flat colour and shrink 20 to 80 times; packing and unpacking run at
/// several gigabytes a second, far below what making or drawing the picture costs.
class PackedImage {
public:
    PackedImage() = default;
    /// Compresses the picture (an empty one stays empty).
    explicit PackedImage(const PixelImage& image);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes held.
    std::size_t bytes() const { return data_.size(); }
    /// The picture again; nothing when the packed bytes do not give back its pixels.
    std::optional<PixelImage> unpack() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<char> data_;
    bool raw_ = false;  ///< stored as it is: the compressor could not take it
};

}  // namespace engine
