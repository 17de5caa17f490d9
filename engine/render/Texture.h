#pragma once
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace engine {

/// Pixels living on the display's renderer, made by a Painter (always owned by a
/// shared_ptr). A texture outlives its renderer harmlessly: it then lets go of nothing
/// and draws nowhere.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The painter that made it (textures belong to one renderer).
    std::uint64_t device() const { return device_; }
    /// Tells textures apart for the life of the process, also when one reuses another's memory.
    std::uint64_t serial() const { return serial_; }

private:
    friend class Painter;
    Texture(SDL_Texture* t, int w, int h, std::uint64_t device, std::uint64_t serial, std::weak_ptr<void> alive)
        : handle_(t), width_(w), height_(h), device_(device), serial_(serial), alive_(std::move(alive)) {}

    SDL_Texture* handle_;
    int width_, height_;
    std::uint64_t device_;
    std::uint64_t serial_;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
