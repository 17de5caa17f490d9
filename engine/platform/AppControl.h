#pragma once

struct SDL_Window;

namespace engine {

/// What the game may ask of the app itself: go to the back, or end.
class AppControl {
public:
    void setWindow(SDL_Window* window) { window_ = window; }

    /// Sends the app to the background and keeps it running: the window is minimised,
    /// which the input pump reports as a pause. Without a window it is only counted.
    void moveTaskToBack();
    int movedToBackCount() const { return movedToBack_; }

    /// The frame loop ends after the current frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }

private:
    SDL_Window* window_ = nullptr;
    int movedToBack_ = 0;
    bool quit_ = false;
};

}  // namespace engine
