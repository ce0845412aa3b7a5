/*
 * Parses the command line and hands it to the code behind the chosen command, or opens the game
 * window when there is none. RunCli declares the options with local variables as their targets,
 * parses, runs an authoring command if one was chosen, finds the content folder for the commands
 * that need it, then dispatches. Numbers arrive as words and are converted by validators during
 * the parse, so a bad one stops the program before any command has started. The exit code of the
 * chosen command is passed on as the program's own.
 */
#include "app/cli.h"

#include "app/app_icon.h"
#include "app/assets_dir.h"
#include "app/authoring_commands.h"
#include "app/check_content.h"
#include "app/cli_numbers.h"
#include "app/game_runtime.h"
#include "app/prefs_command.h"
#include "app/run_command.h"
#include "app/verify_levels.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/analytics_stand_in.h"
#include "platform/sdk/notifications.h"
#include "platform/sdl/window.h"
#include "platform/store/profile_dir.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace pq {
namespace {

namespace fs = std::filesystem;

// Covers more than wrong options: a content folder that cannot be found and a game runtime that
// cannot be opened also end with it.
constexpr int kBadUsage = 2;

constexpr const char* kAssetsDirHelp =
    "content folder (default: $PINQUEST_ASSETS, else ../share/pinquest/assets beside the "
    "program, else the source checkout's assets/)";
/// A headless run simulates at most one day, in seconds or in 1/60 s frames.
constexpr double kMaxRunSeconds = 86400.0;
// 86400 * 60 = 5,184,000 frames, the same day that kMaxRunSeconds allows.
constexpr long long kMaxRunFrames = 86400LL * 60;
/// Far past any level the game has, and far from where level arithmetic could overflow.
constexpr long long kMaxLevel = 99999;
// Small enough that the later cast to size_t loses nothing, even where size_t has 32 bits.
constexpr long long kMaxTail = 1000000000;

/// Reads an option's word with `parse` into `out`, so a bad number is refused the way CLI11
/// refuses any wrong option: `--seconds: wants a number from 0 to 86400, got "nan"`.
template <class T, class Parse>
CLI::Validator Reads(T& out, Parse parse) {
  // CLI11 takes an empty string from a validator as acceptance and other text as the message to
  // show. `out` is captured by reference, so the variable must outlive the parse; it is written
  // only when the word is accepted and otherwise keeps its initial value. `parse` is copied
  // because the validator is used long after this function has returned.
  return CLI::Validator(
      [&out, parse](std::string& text) {
        std::string error;
        auto value = parse(text, error);
        if (!value) return error;
        out = static_cast<T>(*value);
        return std::string();
      },
      "", "");
}

// The bounds are inclusive and captured by value, since they are needed after this call ends. With
// min 1 and max 99999, the word "0" is refused with `wants a whole number from 1 to 99999, got
// "0"`, and "5x" is refused because the whole word has to be read.
CLI::Validator WholeNumber(long long& out, long long min, long long max) {
  return Reads(out, [min, max](const std::string& text, std::string& error) {
    return ParseWholeNumber(text, min, max, error);
  });
}

constexpr const char* kRunFooter = R"(
Starts at the game's first scene (Boot) like the game does, runs headless in fixed
1/60 s frames as fast as the machine allows (real time is simulated, so a run with the
same --seed repeats exactly), prints each scene opened, every failure and the final scene.
Order: open the scene, --start the level, play the --script, then run --seconds or
--frames more (with none of the three: one frame), then write the --screenshot.
Exit code: 0 passed, 1 a check, the level start or the screenshot failed, 2 a wrong option,
script error, or a data folder or scene that cannot be opened.

Script: one step a line; '#' starts a comment; "double quotes" hold spaces.
  wait SECONDS                  game time; ends after 10x SECONDS of real time even when
                                the game has stopped time
  frames N                      N frames
  press-screen X Y | release | tap-screen X Y
                                pointer in screen pixels (origin top left); each press,
                                move and release runs one frame, a tap two
  press-world X Y | move-world X Y | tap-world X Y
                                pointer at a world point, through the main camera
  drag X1 Y1 X2 Y2 ...          press at the first world point, move through the others
                                one a frame, release
  tap-node NAME                 press and release on the centre of an active node
  pause | resume                the application goes to the background and comes back
  set-pref KEY int|float|string VALUE
  expect-pref KEY VALUE
  expect-active NAME true|false
  expect-text NODE TEXT         the text an interface node shows
  expect-enabled NODE true|false
                                whether a button can be pressed
  expect-count NAME N           N active nodes are named NAME (copies of a template
                                carry its name)
  mark-prefs | expect-pref-change KEY DELTA
                                the stored number under KEY changed by DELTA since the
                                last mark-prefs (or since the run began; unset counts 0)
  expect-scene NAME
  expect-cue NAME               a sound cue played since the run began
  set-clock "YYYY-MM-DD HH:MM:SS" | advance-clock MINUTES
  expect-event NAME [PARAM=VALUE ...] | expect-no-event NAME [PARAM=VALUE ...]
                                analytics events logged since the run began
  ads rewarded|interstitial ready|unavailable
                                the advertisement stand-in has one ready, or none
  ads finish reward|close       ends the advertisement on screen, with or without reward
  expect-timescale VALUE | expect-banner shown|hidden
  expect-notifications COUNT [first=YYYY-MM-DD HH:MM]
                                reminders scheduled; the earliest due at that minute
  social overlay shown|hidden   the social SDK covers the game, or gives it back
  pull PIN_NAME                 taps the tap area of that pin of the Heroes level
  draw ASTRONAUT X1 Y1 X2 Y2 ...
                                a Draw line: press on that astronaut, move through the
                                world points one a frame, release
  cut ROPE                      taps the rope of that name of the Draw level
  expect-outcome win|lose|none [REASON]
                                the level is won, lost (Heroes: for that lose reason; Draw:
                                the last attempt left aliens alive), or neither yet
  send-event NAME [INT]         sends a game event (with a number), as the button that opens
                                a feature does: send-event EventOpenDice
  debug-panel                   opens the developers' test panel; a script error unless the
                                settings set debug/panel to true
A failed expect-... is printed with its line and the run goes on, to report all of them.
A wrong line (unknown step, missing word, bad number) runs nothing and exits 2.)";

constexpr const char* kCheckFooter = R"(
Loads the settings and every scene, prefab and level under the assets folder and prints
each fault with its file and JSON path. Exit code 0 when everything loads, 1 on any fault.)";

// An empty string stands for an option that was not given.
fs::path ProfileDir(const std::string& dataDir) {
  return dataDir.empty() ? DefaultProfileDir() : fs::path(dataDir);
}

/// The content folder for a command, or empty after one line on `err`.
std::optional<fs::path> AssetsDirFor(const std::string& given, std::ostream& err) {
  std::string error;
  auto dir = FindAssetsDir(ProcessAssetsDirSearch(given), &error);
  if (!dir) err << "pinquest: " << error << "\n";
  return dir;
}

// Returns 2 when the runtime cannot be opened, 1 when the first scene cannot be loaded, and
// otherwise whatever RunWindow returns. The scene is loaded before RunWindow is called, so a fault
// in it is reported without starting the window loop.
int OpenWindow(const fs::path& profileDir, const fs::path& assetsDir, std::ostream& err) {
  GameRuntimeOptions options;
  options.profileDir = profileDir;
  options.assetsDir = assetsDir;
  options.headless = false;
  std::string error;
  std::unique_ptr<Runtime> runtime = OpenGameRuntime(options, err, &error);
  if (!runtime) {
    err << "pinquest: " << error << "\n";
    return kBadUsage;
  }
  if (!runtime->LoadSceneNow(kBootScene, &error)) {
    err << "pinquest: the game cannot start: " << error << "\n";
    return 1;
  }
  return RunWindow(*runtime);
}

}  // namespace

// The options hold references to the locals below, so declarations, parse and dispatch have to
// stay within this one scope. Moving the setup into a helper would need a struct that outlives the
// parse, as AuthoringCommands does for its commands.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"pinquest: a casual puzzle game with two modes", "pinquest"};
  // Zero subcommands is valid and means the window; two in one command line are a parse error.
  app.require_subcommand(0, 1);
  app.footer(
      "With no command, opens the game window. `pinquest COMMAND --help` says how each works.");
  // These belong to the window only. Each command has its own --data-dir or --assets-dir variable,
  // so the option has to follow the command word: `pinquest run --data-dir D` sets runDataDir,
  // while `pinquest --data-dir D` sets this one.
  std::string windowDataDir, windowAssetsDir;
  app.add_option("--data-dir", windowDataDir, "profile folder (default: the player's own)");
  app.add_option("--assets-dir", windowAssetsDir, kAssetsDirHelp);

  // --- run -----------------------------------------------------------------------------------
  CLI::App* run = app.add_subcommand("run", "run the game headless, with an optional script");
  RunOptions runOptions;
  std::string runDataDir, assetsDir, script, screenshot, clock, start, levelFile;
  // Numbers are taken as words and read strictly by their validators.
  std::string secondsText, framesText, seedText, levelText;
  // Written by the validators during the parse, while the text variables above merely receive the
  // words. A value left at zero does not show whether its option was given; the Option pointers
  // are asked for that.
  double seconds = 0.0;
  long long frames = 0;
  uint64_t seed = 0;
  long long level = 0;
  run->add_option("--scene", runOptions.scene, "open this scene instead of Boot")
      ->capture_default_str();
  CLI::Option* secondsOpt =
      run->add_option("--seconds", secondsText, "run this much simulated real time (at most a day)")
          ->check(Reads(seconds, [](const std::string& text, std::string& error) {
            return ParseDecimal(text, 0.0, kMaxRunSeconds, error);
          }));
  CLI::Option* framesOpt = run->add_option("--frames", framesText, "run this many frames")
                               ->check(WholeNumber(frames, 0, kMaxRunFrames));
  // Giving both is a parse error, so at most one of the two lengths reaches RunOptions.
  secondsOpt->excludes(framesOpt);
  CLI::Option* scriptOpt = run->add_option("--script", script, "play the steps of this file");
  CLI::Option* runDataOpt =
      run->add_option("--data-dir", runDataDir, "profile folder (default: the player's own)");
  run->add_option("--assets-dir", assetsDir, kAssetsDirHelp);
  CLI::Option* seedOpt = run->add_option("--seed", seedText, "seed of the random generator")
                             ->check(Reads(seed, ParseSeed));
  CLI::Option* shotOpt =
      run->add_option("--screenshot", screenshot, "write a PNG of the last frame");
  CLI::Option* clockOpt =
      run->add_option("--clock", clock, "start the simulated clock at \"YYYY-MM-DD HH:MM:SS\"");
  CLI::Option* startOpt =
      run->add_option("--start", start, "start a level of this mode from the home screen")
          ->check(CLI::IsMember({"heroes", "draw"}));
  // Without --start the parse fails, so a level number never reaches RunOptions without a mode to
  // go with it.
  CLI::Option* levelOpt =
      run->add_option("--level", levelText, "level for --start (default: the highest unlocked)")
          ->check(WholeNumber(level, 1, kMaxLevel))
          ->needs(startOpt);
  CLI::Option* levelFileOpt =
      run->add_option("--level-file", levelFile,
                      "play this Heroes level template in MainGame (with --scene MainGame)");
  run->footer(kRunFooter);

  // --- prefs ---------------------------------------------------------------------------------
  CLI::App* prefs = app.add_subcommand("prefs", "show or change the saved preferences");
  std::string prefsDataDir;
  prefs->add_option("--data-dir", prefsDataDir, "profile folder (default: the player's own)");
  // Parsing stops at the first word CLI11 does not recognise here, and that word and all after it
  // are kept for remaining(), even those that look like options. So --data-dir has to come before
  // the words meant for RunPrefsCommand.
  prefs->prefix_command();
  prefs->footer(std::string("\n") + kPrefsUsage);

  // --- analytics -----------------------------------------------------------------------------
  CLI::App* analytics = app.add_subcommand("analytics", "print the analytics events logged");
  std::string analyticsDataDir;
  std::string tailText;
  long long tail = 0;
  analytics->add_option("--data-dir", analyticsDataDir,
                        "profile folder (default: the player's own)");
  analytics->add_option("--tail", tailText, "only the last N events")
      ->check(WholeNumber(tail, 0, kMaxTail));

  // --- notifications -------------------------------------------------------------------------
  CLI::App* notifications =
      app.add_subcommand("notifications", "print the reminders scheduled on this device");
  std::string notificationsDataDir;
  notifications->add_option("--data-dir", notificationsDataDir,
                            "profile folder (default: the player's own)");
  notifications->footer(
      "\nOne line per reminder: title | text | channel | YYYY-MM-DD HH:MM:SS (local time due).");

  // --- check-content -------------------------------------------------------------------------
  CLI::App* check = app.add_subcommand(
      "check-content", "load all settings, scenes, prefabs and levels, report faults");
  std::string checkAssetsDir;
  check->add_option("--assets-dir", checkAssetsDir, kAssetsDirHelp);
  check->footer(kCheckFooter);

  // --- icon ----------------------------------------------------------------------------------
  CLI::App* icon = app.add_subcommand("icon", "write the game's icon as a PNG");
  std::string iconFile;
  // Must hold its default before capture_default_str is called below, because that call copies the
  // current value into the help text.
  int iconSize = 256;
  icon->add_option("PNG", iconFile, "the picture to write")->required();
  icon->add_option("--size", iconSize, "width and height in pixels")
      ->check(CLI::Range(16, 1024))
      ->capture_default_str();

  // --- verify-levels -------------------------------------------------------------------------
  VerifyOptions verifyOptions;
  // Takes verifyOptions before the parse and it is read again after it, so the object must live as
  // long as `app`.
  CLI::App* verify = AddVerifyLevelsCommand(app, verifyOptions);

  // --- import-level, export-level, play-level ------------------------------------------------
  AuthoringCommands authoring;
  AddAuthoringCommands(app, authoring);

  try {
    // CLI11's parse of a vector takes words from the back, so they must be handed over in reverse:
    // {"run", "--frames", "5"} becomes {"5", "--frames", "run"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    app.exit(e, out, err);
    return 0;
  } catch (const CLI::CallForAllHelp& e) {
    app.exit(e, out, err);
    return 0;
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints. CLI11's own code, which differs by kind of error, is
    // dropped so that every parse error ends with 2.
    app.exit(e, out, err);
    return kBadUsage;
  }

  // Comes before the folder search because import-level and export-level need no game content and
  // must work where none is installed. play-level does its own search.
  if (int code = 0; RunAuthoringCommand(authoring, out, err, code)) return code;

  // Every command but the store and log readers plays or checks content.
  std::optional<fs::path> assets;
  if (*run || *check || *verify || !app.get_subcommands().size()) {
    // Only the chosen command's folder is passed on; the last branch is the window's. An empty
    // string means none was named, which leaves the choice to the other places FindAssetsDir looks
    // in.
    std::string given = *run      ? assetsDir
                        : *check  ? checkAssetsDir
                        : *verify ? verifyOptions.assetsDir.string()
                                  : windowAssetsDir;
    assets = AssetsDirFor(given, err);
    if (!assets) return kBadUsage;
  }

  if (*run) {
    // A field is assigned only when its option was given, so the defaults of RunOptions stand
    // otherwise. `--seconds 0` still assigns 0, which testing the value instead of the option
    // would miss.
    if (*secondsOpt) runOptions.seconds = seconds;
    if (*framesOpt) runOptions.frames = frames;
    if (*scriptOpt) runOptions.script = fs::path(script);
    runOptions.dataDir = *runDataOpt ? fs::path(runDataDir) : DefaultProfileDir();
    runOptions.assetsDir = *assets;
    if (*seedOpt) runOptions.seed = seed;
    if (*shotOpt) runOptions.screenshot = fs::path(screenshot);
    if (*clockOpt) runOptions.clock = clock;
    if (*startOpt) runOptions.start = start;
    // The validator has limited the number to 1 to 99999, so it fits an int.
    if (*levelOpt) runOptions.level = static_cast<int>(level);
    if (*levelFileOpt) runOptions.levelFile = fs::path(levelFile);
    return RunHeadless(runOptions, out, err);
  }
  // The commands that only read or change the profile, and icon, never touch `assets`, which is
  // still empty for them.
  if (*prefs) return RunPrefsCommand(ProfileDir(prefsDataDir), prefs->remaining(), out, err);
  if (*analytics)
    return PrintAnalytics(ProfileDir(analyticsDataDir), static_cast<size_t>(tail), out, &err);
  if (*notifications) return PrintNotifications(ProfileDir(notificationsDataDir), out, err);
  if (*check) return CheckContent(*assets, out, err);
  if (*icon) return WriteAppIcon(iconFile, iconSize, err);
  if (*verify) {
    // Replaces the folder as typed, possibly empty, with the one the search found; the typed value
    // has already served as input to that search.
    verifyOptions.assetsDir = *assets;
    return RunVerifyLevels(verifyOptions, out, err, ProgressWanted(err));
  }
  // Reached only when no subcommand was parsed, as each branch above returns. In that case the
  // search above has run, so `assets` holds a folder.
  return OpenWindow(ProfileDir(windowDataDir), *assets, err);
}

// Skips argv[0], the program's name. With nothing after it the list is empty, which opens the
// window.
int RunCli(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCli(args, std::cout, std::cerr);
}

}  // namespace pq
