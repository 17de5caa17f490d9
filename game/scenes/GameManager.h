#pragma once

/// Start-up settings of the application.
class GameManager {
public:
    /// Run once before the first scene loads: the target frame rate.
    static void gameSetting();
};
