/*
 * Turns command line arguments into an AppOptions value and supplies the help text. parse reads
 * the arguments from left to right, and an option that needs a value takes the argument after it.
 * Single values are checked as they are read, and combinations by checkTogether once the whole
 * line is known. A value that fails a check throws an OptionError with a message for the user, so
 * the caller never receives half-read options.
 */
#include "engine/app/AppOptions.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// The whole text has to be the number: "12abc", an empty text, a leading space and a value too
// large for T are all refused. With an unsigned T, as for --seed, "-1" is refused too instead of
// wrapping round.
template <typename T>
T number(const std::string& option, const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw OptionError(option + " needs a number, not " + Log::quote(text));
    return value;
}

// App::step raises its frame counter before using it, so the first frame is 1 and a request for
// frame 0 would never be met.
long frameNumber(const std::string& option, const std::string& text) {
    const long frame = number<long>(option, text);
    if (frame < 1) throw OptionError(option + " frame numbers start at 1, not " + Log::quote(text));
    return frame;
}

// Splits at the first colon only, so the path may contain more of them: "10:C:/shot.png" is frame
// 10 and the path "C:/shot.png". An empty frame or path is refused.
AppOptions::AtFrame atFrame(const std::string& option, const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw OptionError(option + " needs FRAME:PATH, not " + Log::quote(text));
    return {frameNumber(option, text.substr(0, colon)), text.substr(colon + 1)};
}

// Options that are each fine alone but do not fit together.
void checkTogether(const AppOptions& o) {
    // App::run stops by frame count only when frames is above 0, so without a limit there is
    // nothing to compare. The last frame is still drawn: with --frames 100, an output at frame 100
    // passes and one at 101 is refused.
    if (o.frames > 0)
        for (auto [option, list] : {std::pair{"--screenshot", &o.screenshots}, std::pair{"--dump", &o.dumps}})
            for (const auto& at : *list)
                if (at.frame > o.frames)
                    throw OptionError(std::string(option) + " at frame " + std::to_string(at.frame) +
                                      " would never be written: the run stops after --frames " + std::to_string(o.frames));
    // The pause must come strictly earlier: --pause 10 with --resume 20 passes, but --resume 10
    // does not. One early pause is enough for several later resumes.
    for (long r : o.resumeFrames)
        if (std::none_of(o.pauseFrames.begin(), o.pauseFrames.end(), [r](long p) { return p < r; }))
            throw OptionError("--resume " + std::to_string(r) + " needs an earlier --pause");
}

}  // namespace

// The names --lang accepts, compared exactly, so "english" is refused. The help text repeats them
// by hand and has to change with this list.
const std::vector<std::string>& AppOptions::languages() {
    static const std::vector<std::string> names{"English",           "Japanese",           "Korean",  "ChineseSimplified",
                                                "ChineseTraditional", "Spanish",            "Russian", "Thai"};
    return names;
}

AppOptions AppOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name; the other overload expects the arguments
    // alone.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

AppOptions AppOptions::parse(const std::vector<std::string>& args) {
    // When an option is repeated, a single value is overwritten by the later one, while
    // --screenshot, --dump, --pause and --resume add to their lists.
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on, so the loop does not read the value as an option. The next argument is
        // taken whatever it looks like: "--input --headless" names a script file called
        // "--headless". `a` still refers to the option, which the error messages rely on.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw OptionError(a + " needs a value");
            return args[++i];
        };
        // Help and version only set a flag and parsing goes on, so a mistake elsewhere in the line
        // still throws.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--dt") {
            o.dt = number<float>(a, value());
            // Written as a negated range so that "nan", which from_chars accepts for a float,
            // fails as well. 0 is refused because App::step takes it to mean that no step was
            // given.
            if (!(o.dt > 0 && o.dt <= 1)) throw OptionError("--dt must be between 0 and 1 second");
        } else if (a == "--frames") {
            o.frames = number<long>(a, value());
            // 0 is not a way to ask for an endless run here, though App::run treats it as no
            // limit; leaving the option out does that.
            if (o.frames < 1) throw OptionError("--frames must be at least 1");
        } else if (a == "--input") o.inputScript = value();
        else if (a == "--screenshot") o.screenshots.push_back(atFrame(a, value()));
        else if (a == "--dump") o.dumps.push_back(atFrame(a, value()));
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--lang") {
            const std::string& v = value();
            const auto& names = languages();
            if (std::find(names.begin(), names.end(), v) == names.end()) {
                std::string list;
                for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
                throw OptionError("--lang needs one of " + list + ", not " + Log::quote(v));
            }
            o.lang = v;
        } else if (a == "--notice-url") {
            const std::string& v = value();
            if (!HttpClient::isAllowedUrl(v))
                throw OptionError("--notice-url needs an http:// or https:// address, not " + Log::quote(v));
            o.noticeUrl = v;
        } else if (a == "--ads") o.adsFile = value();
        else if (a == "--seed") o.seed = number<std::uint32_t>(a, value());
        else if (a == "--now") {
            const std::string& v = value();
            o.now = DateTime::parse(v);
            // An empty result marks text that could not be read as a date and time, so the test
            // follows the assignment.
            if (!o.now) throw OptionError("--now needs YYYY-MM-DDTHH:MM:SS, not " + Log::quote(v));
        } else if (a == "--pause") o.pauseFrames.push_back(frameNumber(a, value()));
        else if (a == "--resume") o.resumeFrames.push_back(frameNumber(a, value()));
        else if (a == "--scene") o.scene = number<int>(a, value());
        else if (a == "--replay") o.replay = value();
        else if (a == "--size") {
            const std::string& v = value();
            // "750x1334" becomes 750 and 1334. "750x" and "750x1334x2" get past this search but
            // fail in number, which refuses an empty text and trailing characters.
            auto x = v.find('x');
            if (x == std::string::npos) throw OptionError("--size needs WIDTHxHEIGHT, not " + Log::quote(v));
            o.width = number<int>(a, v.substr(0, x));
            o.height = number<int>(a, v.substr(x + 1));
            if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
                throw OptionError("--size must be between 64 and 8192 pixels a side");
        } else throw OptionError("unknown option " + Log::quote(a) + " (see --help)");
    }
    // Runs after the loop because the options may come in any order: --resume can stand before the
    // --pause it needs.
    checkTogether(o);
    return o;
}

// The raw string is printed as it stands, line breaks and column spacing included. It is not built
// from parse, so an option added or changed there needs its line here as well.
std::string AppOptions::usage(const std::string& program) {
    return "Usage: " + program + R"( [options]

Plays the game in a window. Every option also works for automated runs.

  --help                  this text
  --version               print the version and stop
  --headless              no window and no sound device: draws into memory
  --fullscreen            start in full screen (F11 or Alt+Enter toggles)
  --size WxH              window or headless size in pixels (default 750x1334)
  --dt SECONDS            fixed time step per frame (default: real time; headless 1/frame rate)
  --frames N              stop after N frames
  --input FILE            play a script of touches, clicks, drags and keys (see README)
  --screenshot FRAME:PNG  save the drawn frame FRAME as a PNG (repeatable)
  --dump FRAME:JSON       save the live object tree at FRAME as JSON (repeatable)
  --data-dir DIR          keep saved games and settings in DIR
  --lang NAME             display language: English, Japanese, Korean, ChineseSimplified,
                          ChineseTraditional, Spanish, Russian or Thai
  --notice-url URL        ask this notice feed (http or https) instead of the shipped address
  --ads FILE              settings of the simulated advertising network (delays, fill
                          rates, failures, the video's length and reward; see README)
  --seed N                seed of the random generator (and of the advertising network)
  --now YYYY-MM-DDTHH:MM:SS  the date and time the game sees at start
  --pause FRAME           send the app to the background at FRAME (repeatable)
  --resume FRAME          bring it back at FRAME (repeatable)
  --scene INDEX           start in this scene instead of the title
  --replay FILE           play a game's move file again (the app keeps the last game's
                          in last_game_moves.json beside its records); headless runs
                          end with the game and exit 0 if it ended as recorded, 3 if not
)";
}

}  // namespace engine
