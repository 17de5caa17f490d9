#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Assets::Scripts::GameSean {

/// A move file that cannot be used; the message says why.
class MoveRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One game as its seed, the pieces dealt and the moves made: enough to play it again
/// exactly. Times are seconds since the game started, by the game's clock.
struct MoveRecord {
    static constexpr int VERSION = 1;
    /// Longer games keep their first moves only and cannot be replayed.
    static constexpr std::size_t MAX_MOVES = 6000;
    static constexpr std::size_t MAX_DEALS = MAX_MOVES / 3 + 2;
    /// A stopped app may resume a game this often before the record gives up on it.
    static constexpr std::size_t MAX_SEGMENTS = 64;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;
    static inline const std::string FILE_NAME = "last_game_moves.json";

    struct Deal {
        double t = 0;
        std::array<int, 3> ids{};
    };
    struct Move {
        double t = 0;
        int slot = 0, x = 0, y = 0, id = 0;
    };
    /// The game went on in a new run of the app: from this move and deal on, the
    /// generator was seeded anew and the game clock restarted.
    struct Segment {
        std::uint32_t seed = 0;
        std::size_t move = 0;
        std::size_t deal = 0;
    };

    /// The first segment starts the game: its seed is the game's seed.
    std::vector<Segment> segments;
    int level = 0;
    int accumulatedScore = 0;
    std::vector<Deal> deals;
    std::vector<Move> moves;
    /// More moves than MAX_MOVES, or more resumes than MAX_SEGMENTS: not all were kept.
    bool truncated = false;
    bool finished = false;
    int score = 0;
    /// The board at the end, top row first: '#' a chip, '.' empty.
    std::vector<std::string> squares;

    std::uint32_t seed() const { return segments.empty() ? 0 : segments.front().seed; }

    nlohmann::json toJson() const;
    /// Checks every field; throws MoveRecordError naming the first one that is wrong.
    static MoveRecord fromJson(const nlohmann::json& j);
    /// Written so that a crash leaves the old file or the new one.
    void save(const std::filesystem::path& file) const;
    /// Throws MoveRecordError when the file is missing, too large or not a move record.
    static MoveRecord load(const std::filesystem::path& file);
};

}  // namespace Assets::Scripts::GameSean
