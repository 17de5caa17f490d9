/*
 * Pushes hand-built SDL events onto SDL's own queue, lets an InputPump drain them into an Input,
 * and checks what a game frame would then read. Positions start as window points or as shares of
 * the window and must come out in frame pixels with y pointing up, so the fixture keeps a geometry
 * whose pixel size is twice its window size. Resizes, fullscreen toggles and pauses come back
 * through callbacks that the fixture records. The last tests cover controllers, first with pushed
 * events and then with a virtual device.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputPump.h"

using namespace engine;

namespace {
// The callbacks set in SetUp capture this fixture and write to its members. A resize reassigns
// only the geometry member, so later conversions come out right because the pump reads that same
// object.
struct PumpFixture : ::testing::Test {
    Input input;
    InputPump pump;
    // A 300 x 600 window drawn at twice its size, as on a high-DPI screen.
    ScreenGeometry geometry = ScreenGeometry::fit(600, 1200, 300, 600);
    // The callbacks record here in call order, so a test can check both how often and in what
    // sequence the pump reported something.
    int toggles = 0;
    std::vector<std::pair<int, int>> resizes;
    std::vector<bool> pauses;

    // A failed assertion here makes gtest skip the test body, so no test runs without the event
    // queue.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever starting SDL has queued, so that a test pumps only its own events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pump.follow(geometry);
        pump.onToggleFullscreen = [this] { ++toggles; };
        // As the display does: the geometry follows at once, at the same density.
        pump.onResize = [this](int w, int h) {
            resizes.emplace_back(w, h);
            // Keeps two pixels per window point: a 500 x 400 window gives a 1000 x 800 frame.
            geometry = ScreenGeometry::fit(w * 2, h * 2, w, h);
        };
        pump.onPause = [this](bool p) { pauses.push_back(p); };
    }
    // Shuts down every SDL subsystem, including the controller one that the pad test brings up, so
    // the next test starts afresh.
    void TearDown() override { SDL_Quit(); }

    // Pumping comes first so that events queued before this call show in the state read after it;
    // the other way round they would show a frame late.
    void frame() {
        pump.pump(input);
        input.beginFrame();
    }
    // SDL copies the event into its queue, so the local may go and callers may reuse theirs. A
    // failed assertion leaves only this helper, not the test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes x and y as shares of the window from 0 to 1, with y growing downwards as SDL reports
    // it.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // The which value is the mouse's id; SDL_TOUCH_MOUSEID there marks a click that SDL made out
    // of a touch.
    static void button(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Fills in only the scancode and modifiers, so the keys must be recognised without the
    // layout-dependent keycode.
    static void key(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        push(e);
    }
    // The meaning of a and b depends on the event: width and height for a size change, the
    // display's index in a for a display change.
    static void window(Uint8 event, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        push(e);
    }
};
using InputPumpEvents = PumpFixture;
}  // namespace

TEST_F(InputPumpEvents, FingersBecomeTouchesInFramePixelsWithYUp) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 7);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    // 0.25 of 600 is 150 across; 0.25 down from the top of 1200 leaves 900 up.
    EXPECT_EQ(input.getTouch(0).position, Vec2(150, 900));

    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);

    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // The finger went from (150, 900) to (300, 600), and moving down the screen makes the y delta
    // negative.
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(150, -300));

    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then dropped.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputPumpEvents, RealMouseClicksButMouseMadeFromTouchesDoesNot) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 150, 300);
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.getMouseButtonDown(0)) << "a touch is not also a click";

    button(SDL_MOUSEBUTTONDOWN, 0, 10, 100);
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    // x is 10 * 2 = 20, and y is 1200 - 100 * 2 = 1000.
    EXPECT_EQ(input.mousePosition(), Vec2(20, 1000)) << "window points scaled to pixels, y flipped";

    button(SDL_MOUSEBUTTONUP, 0, 10, 100);
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
}

TEST_F(InputPumpEvents, EventsConvertWithTheSizeTheWindowHadWhenTheyCame) {
    // One poll: a press in the 300 x 600 window, a resize to 500 x 400, a release.
    button(SDL_MOUSEBUTTONDOWN, 0, 150, 300);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 400);
    button(SDL_MOUSEBUTTONUP, 0, 250, 200);
    // This one call drains all three events, yet the press and the release are reported on
    // separate frames, each with its own position.
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(300, 600)) << "the press, in the 600 x 1200 frame";
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    // x is 250 * 2 = 500, and y is 800 - 200 * 2 = 400; the old 1200 height would have given 800.
    EXPECT_EQ(input.mousePosition(), Vec2(500, 400)) << "the release, in the 1000 x 800 frame";
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{500, 400}})) << "in window units";

    // The next poll keeps the new size; a finger is a share of the window.
    motion(50, 100);
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(input.mousePosition(), Vec2(100, 600));
    ASSERT_EQ(input.touchCount(), 1);
    // Half of 1000 is 500, and 0.25 down from the top of 800 leaves 600.
    EXPECT_EQ(input.getTouch(0).position, Vec2(500, 600));
}

TEST_F(InputPumpEvents, KeysAndWindowEventsReachTheApp) {
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(input.backKeyReleased()) << "back counts on release";
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_TRUE(input.backKeyReleased());
    key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    frame();
    EXPECT_TRUE(input.backKeyReleased()) << "the phone's back key";

    key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    frame();
    // F11 and Alt+Return each toggle once; Return without Alt does not count.
    EXPECT_EQ(toggles, 2);

    window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700);
    // The 1 is a display index, not a size, so the second resize has to repeat the 400 x 700
    // already in force.
    window(SDL_WINDOWEVENT_DISPLAY_CHANGED, 1);
    frame();
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{400, 700}, {400, 700}}))
        << "another screen refits at the window's size";

    // A phone sends both; the app hears one pause and one return.
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    push(bg);
    window(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_EQ(pump.takePauseRequest(), std::optional<bool>(true));
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    push(fg);
    window(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(pump.takePauseRequest(), std::optional<bool>(false));
    // Taking a request clears it, so asking again without a new pause or return yields nothing.
    EXPECT_EQ(pump.takePauseRequest(), std::nullopt);

    EXPECT_FALSE(pump.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(pump.quitRequested());
}

TEST_F(InputPumpEvents, LosingFocusCancelsHeldTouches) {
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    frame();
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    // The touch stays for one more frame as Canceled instead of vanishing, so a reader can tell it
    // from a normal release.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputPumpEvents, PlayKeysAndControllerButtonsBecomeTheGamesKeys) {
    struct Case {
        const char* what;
        Uint32 down, up;  ///< event types
        // A plain int, since the rows mix two SDL enumerations; the event type decides which one
        // it is cast to.
        int code;         ///< scancode or controller button
        Uint16 mod;
        Key key;
        bool fromPad;
    };
    const Case cases[] = {
        {"arrow", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_LEFT, KMOD_NONE, Key::Left, false},
        {"return", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE, Key::Enter, false},
        {"keypad enter", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE, Key::Enter, false},
        {"space", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_SPACE, KMOD_NONE, Key::Space, false},
        {"tab", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_TAB, KMOD_NONE, Key::Tab, false},
        {"shift+tab", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_TAB, KMOD_LSHIFT, Key::BackTab, false},
        {"3 on the keypad", SDL_KEYDOWN, SDL_KEYUP, SDL_SCANCODE_KP_3, KMOD_NONE, Key::Num3, false},
        {"d-pad", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, Key::Down, true},
        {"A", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 0, Key::Enter, true},
        {"left shoulder", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0,
         Key::BackTab, true},
        {"right shoulder", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0,
         Key::Tab, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Press and release each get a frame of their own, so the key must read as down after the
        // first and as up after the second.
        for (Uint32 type : {c.down, c.up}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
                e.key.keysym.scancode = static_cast<SDL_Scancode>(c.code);
                // Shift let go before Tab: Tab still goes up as the key it went down as.
                e.key.keysym.mod = type == SDL_KEYDOWN ? c.mod : static_cast<Uint16>(KMOD_NONE);
            } else {
                e.cbutton.button = static_cast<Uint8>(c.code);
            }
            push(e);
            frame();
            EXPECT_EQ(input.getKeyDown(c.key), type == c.down);
            EXPECT_EQ(input.getKey(c.key), type == c.down);
        }
        // Checked after the release, so the source of the last key must outlive the key being
        // held.
        EXPECT_EQ(input.lastKeyFromPad(), c.fromPad);
    }
    // B is the back key, on its release.
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    push(b);
    frame();
    EXPECT_FALSE(input.backKeyReleased());
    b.type = SDL_CONTROLLERBUTTONUP;
    push(b);
    frame();
    EXPECT_TRUE(input.backKeyReleased());
}

// Between the two thresholds the previous state holds: 25000 pushes Right, 15000 keeps it, 21000
// adds no second press and 5000 lets go. On the vertical axis negative is Up, and a jump from
// -30000 to 30000 releases Up. The right stick moves nothing.
TEST_F(InputPumpEvents, TheStickPushesArrowsOnceAndDoesNotChatterNearItsThreshold) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        Key key;
        bool held;
    };
    // Past 20000 counts as pushed; it lets go only under 12000.
    for (Step s : {Step{SDL_CONTROLLER_AXIS_LEFTX, 25000, Key::Right, true}, Step{SDL_CONTROLLER_AXIS_LEFTX, 15000, Key::Right, true},
                   Step{SDL_CONTROLLER_AXIS_LEFTX, 21000, Key::Right, true}, Step{SDL_CONTROLLER_AXIS_LEFTX, 5000, Key::Right, false},
                   Step{SDL_CONTROLLER_AXIS_LEFTY, -30000, Key::Up, true}, Step{SDL_CONTROLLER_AXIS_LEFTY, 30000, Key::Up, false},
                   Step{SDL_CONTROLLER_AXIS_LEFTY, 30000, Key::Down, true}, Step{SDL_CONTROLLER_AXIS_RIGHTX, 30000, Key::Right, false}}) {
        SCOPED_TRACE(std::to_string(s.axis) + " " + std::to_string(s.value));
        // Read before the event goes in, so that a new press can be told from a key already held.
        // Down is held from the step before its own, so its step expects no fresh press.
        const bool wasHeld = input.getKey(s.key);
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = s.axis;
        e.caxis.value = s.value;
        push(e);
        frame();
        EXPECT_EQ(input.getKey(s.key), s.held);
        EXPECT_EQ(input.getKeyDown(s.key), s.held && !wasHeld) << "one press a push";
    }
}

TEST_F(InputPumpEvents, AControllerPluggedInPlaysAndUnpluggedLetsGoOfItsKeys) {
    // A virtual controller stands in for a real one: SDL reports its arrival and its
    // buttons as it would a plugged-in pad's.
    pump.usePads(true);
    frame();
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
    // Returns a device index, which is what detaching takes; the pump's pads are keyed by instance
    // id instead.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The arrival comes as an event, so the pad may need a few frames to appear; the limit keeps a
    // failure from looping forever.
    for (int i = 0; i < 5 && pump.pads().empty(); ++i) frame();
    ASSERT_EQ(pump.pads().size(), 1u) << "opened on its arrival";
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(pump.pads().begin()->first);
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    // Virtual button values take effect only when the joysticks update, which also queues the
    // button events for the next pump.
    SDL_JoystickUpdate();
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::Enter));
    EXPECT_TRUE(input.getKey(Key::Left));
    EXPECT_TRUE(input.lastKeyFromPad());

    SDL_JoystickDetachVirtual(index);
    for (int i = 0; i < 5 && !pump.pads().empty(); ++i) {
        frame();
        // The removal flag lasts a single frame, so the loop stops at once, before another frame
        // clears it.
        if (input.padRemoved()) break;
    }
    EXPECT_TRUE(input.padRemoved());
    EXPECT_TRUE(pump.pads().empty());
    EXPECT_FALSE(input.getKey(Key::Left)) << "a held button does not stay down with its pad gone";
    EXPECT_FALSE(input.getKey(Key::Enter));
}
