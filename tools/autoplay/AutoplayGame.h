#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/MoveRecord.h"

namespace autoplay {

/// One whole game for the bot to play.
struct GameSetup {
    std::uint32_t seed = 1;
    std::string strategy = "greedy";
    /// The cat level and the games played the records hold at the start (with fresh records).
    int level = 0;
    int gamesPlayed = 0;
    /// Time a player takes to place a piece, on the game's clock (the generator's tables
    /// change with the time since the game started).
    double thinkSeconds = 2.0;
    /// Where the records live; the game's own files are written there as in the app.
    std::filesystem::path dataDir;
    /// Start from the level and games played above with empty scores (a balance run), or
    /// go on with what the data directory holds (a soak).
    bool freshRecords = true;
    /// At this frame of the game, send the app to the background, end it, and start it
    /// again from the snapshot, as a player who leaves mid-game and comes back later.
    std::optional<long> restartAtFrame;
    /// A game longer than this is stopped and reported as such.
    int maxMoves = 100000;
};

/// What the bot saw in one game. Every count comes from the real board.
struct GameResult {
    std::uint32_t seed = 0;
    int pieces = 0;
    int score = 0;
    int lines = 0;
    int clears = 0;            ///< placements that cleared at least one line
    int multiLineClears = 0;   ///< of those, the ones that cleared two lines or more
    int catsFound = 0;
    /// When the game ended, some small piece of the exchange item would have fitted.
    bool exchangeWouldRescue = false;
    std::array<int, 23> dealt{};
    bool restarted = false;
    // --- faults: all zero or false in a sound game ----------------------------------
    int illegalMoves = 0;       ///< the board refused a move its own fit test allowed
    int modelMismatches = 0;    ///< the bot's view of the free squares differed from the board's
    bool endedWithRoom = false; ///< the game ended while a waiting piece still fitted
    bool stuck = false;         ///< the board waited for a move although nothing fitted
    bool tooLong = false;       ///< stopped at maxMoves
    std::vector<std::string> squares;  ///< the board at the end, top row first
    Assets::Scripts::GameSean::MoveRecord record;

    bool sound() const { return !illegalMoves && !modelMismatches && !endedWithRoom && !stuck && !tooLong; }
};

/// Plays one whole game on the real board component and block generator in a headless
/// scene of its own (a context of its own, made current for the game).
GameResult playGame(const GameSetup& setup);

/// Where the game's assets are: CATNAP_ASSETS or the source tree's.
std::filesystem::path assetsDirectory();

}  // namespace autoplay
