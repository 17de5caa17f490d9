// Writes the records of a game about to end into a folder, so that a scripted walk through
// the whole game (the board, the game-over dialog, the result screens) takes few moves:
//
//   walk-records DIR
//
// Dropping the first single chip in the bottom-left corner clears row 9 and column 0; the
// game is over once the second has landed (see tests/app/NearlyOverGame.h).
#include <exception>
#include <filesystem>
#include <iostream>

#include "tests/app/NearlyOverGame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: walk-records DIR\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        saveNearlyOverGame(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "walk-records: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
