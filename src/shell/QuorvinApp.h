#pragma once

#include "platform/TApplication.h"
#include "play/SolveSummary.h"
#include "shell/ChallengeBrowser.h"
#include "shell/GameServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Challenge;
class ChallengeProgress;
class TGameDocument;
class FinishPanel;
class QV_Sound;
class RunProof;
class StatsDialog;
class TButtonGadget;
class TControlBar;
class TDecoratedFrame;
class TDialog;
class TMessageBar;

/// The application: the main window with its control bar, tile bar and message bar, the
/// File and Help menus, the one arena document at a time, the sound object, the tip and
/// statistics dialogs, and the switches kept in "quorvin.ini". It offers the arena's
/// document and view the shell's services.
class QuorvinApp : public TApplication, public GameServices
{
public:
    /// The settings file.
    static constexpr const char* kProfile = "quorvin.ini";
    /// How many recently opened arenas the File menu lists.
    static constexpr int kRecentCount = 4;

    /// Creates the sound object, the help path and the stored executable path, and answers
    /// the application's commands of the command table.
    QuorvinApp();
    /// Closes what is still open, then deletes the sound object and the tip dialog.
    ~QuorvinApp() override;

    /// Builds the main window: frame, bars, placement, menu, document manager, icon,
    /// switches, tip and statistics dialogs.
    void InitMainWindow() override;
    /// Shows the frame, accepts dropped files and starts with a new arena (or the arena
    /// file named on the command line), then shows the tip of the day unless it is skipped.
    void InitInstance() override;

    void AddControlBar(TDecoratedFrame* frame);
    void AddTileBar(TDecoratedFrame* frame);
    /// `path` := the executable's directory followed by `file`.
    static void SetHelpPath(std::string& path, const char* file);
    void CmHelpContents();
    void CmAbout();
    /// Options > Keyboard Shortcuts: the keys the player chooses, kept in the settings.
    void CmKeyboardShortcuts();
    /// The text sizes Options offers, in per cent of the desktop's.
    static constexpr int kTextSizes[] = {100, 125, 150, 175, 200};
    /// The text size chosen ("Display"/"TextSize"; 100 when absent or not one of kTextSizes).
    static int TextSize();
    /// Options > Text Size: menus and dialogs at `percent` of the desktop's text size, kept
    /// in the settings.
    void SetTextSize(int percent);
    /// Options > Language: the texts in `code`'s language (LanguageChoice::kCodes) at once,
    /// kept in the settings.
    void SetLanguage(const std::string& code);
    /// Stores the switch, writes it to the settings and enables or silences the sound.
    void SoundOn(int on);
    void TrailsOn(int on);
    /// Stores the Square Tiles setting ([Options] SquareTiles) and writes it to the settings;
    /// the open arena is laid out again by its view.
    void SquareTilesOn(bool on) override;
    void CmSound();
    void CmTrails();
    /// Shows the tip of the day again unless it is showing.
    void CmHints();
    /// The challenge browser on the challenges beside the executable, the player's own and
    /// the installed packs; plays the one chosen, or with Sandbox leaves a challenge for a
    /// new arena.
    void CmChallenges();
    /// File > Open Challenge: asks for a .qvc file (starting in the player's challenges) and
    /// plays it.
    void CmOpenChallenge();
    /// The browser as the game's first start shows it: its welcome line, the first
    /// chapter's first challenge chosen. Kept in the settings ([Challenges] Welcomed) so
    /// that it comes once.
    void WelcomeWithChallenges();
    /// Whether the game has shown its first start's challenges ([Challenges] Welcomed).
    static bool Welcomed();
    /// File > Challenge of the Day: builds today's challenge (once a day) and plays it.
    void CmChallengeOfTheDay();
    /// File > Install Challenge Pack: asks for a .qvp file or a pack folder's pack.txt and
    /// installs it in ChallengePack::DefaultFolder(); a damaged pack is refused whole with
    /// the reason and nothing is installed.
    void CmInstallPack();
    /// File > New Arena of Size: asks columns and rows, then a new arena of that size (after
    /// asking to save the open one).
    void CmNewArenaOfSize();
    /// Plays the challenge file `path` in a new document (after asking to save the open
    /// arena); a file that cannot be used is refused with the reason. False when not played.
    bool PlayChallenge(const std::string& path);
    /// Plays `challenge` (named `name` where it is shown, its file's name without the
    /// folder) in a new document, as PlayChallenge does with a file.
    bool PlayChallenge(const Challenge& challenge, const std::string& name);
    /// The folder CmChallenges browses; by default "challenges" beside the executable.
    void SetChallengeFolder(const std::string& folder) { itsChallengeFolder = folder; }
    /// The file of the challenge being played (empty for one from a code, or none).
    const std::string& PlayingPath() const { return itsPlayingPath; }
    /// The solver's figures shipped beside challenge file `path` ("NAME.solved" beside
    /// "NAME.qvc"); none when there is no such file or it cannot be read.
    static std::optional<SolveSummary> SolveSummaryBeside(const std::string& path);
    /// Whether `path` names a challenge file: ".qvc" in any letter case.
    static bool IsChallengeFile(const std::string& path);
    void InitializeSoundButton();
    void InitializeTrailsButton();
    /// Writes the frame's remembered placement to "ScreenPosition".
    void SaveScreenPosition();

    void EvDropFiles(TDropInfo& drop) override;
    void EvNewView(TWindowView& view) override;
    void EvCloseView(TWindowView& view) override;

    /// Opens the arena file `path` as File Open does for a chosen file: the current arena
    /// is closed first (after asking to save it; Cancel keeps it). A challenge file (.qvc)
    /// is played instead.
    void OpenArenaFile(const std::string& path);
    /// The arena file to open at start-up instead of a new arena.
    void SetStartupFile(const std::string& path) { itsStartupFile = path; }
    /// Puts `path` first in the File menu's recently opened arenas (its status text the
    /// whole path), and makes its folder the one the file dialogs start in.
    void RememberArena(const std::string& path) override;
    const std::vector<std::string>& RecentArenas() const { return itsRecent; }
    /// Each of `paths` cut to its file name, with as many of its folders before it as tell
    /// it apart from the others ("two/a.qva" beside "one/a.qva"); the File menu's names.
    static std::vector<std::string> ShortNames(const std::vector<std::string>& paths);
    /// Where the Open and Save As dialogs start: the folder last used ("RecentFiles"/
    /// "Folder" in the settings), else the example arenas beside the executable, else the
    /// current folder (empty).
    static std::string OpenFolder();

    // What the document, the view and the arena ask of the application. Each is null until
    // InitMainWindow has built it (the sound object exists from the constructor on).
    /// The sound object of every arena; owned.
    QV_Sound* Sound() const override { return pItsSound.get(); }
    TDecoratedFrame* MainWindow() const override { return GetMainWindow(); }
    /// The frame's status line.
    TMessageBar* MessageBar() const override { return pItsMessageBar; }
    /// The button of command `id` on the control bar, or null.
    TButtonGadget* ControlBarButton(unsigned id) const;
    /// The button of command `id` on the tile bar, or null.
    TButtonGadget* TileBarButton(unsigned id) const;
    /// The statistics window's object (its window comes on demand); owned.
    StatsDialog* Statistics() const override { return pItsStatsDialog.get(); }
    /// The finish panel's object (its window comes on demand); owned.
    FinishPanel* Finish() const override { return pItsFinishPanel.get(); }
    /// The player's stars and best scores, read from the data folder on first use (a damaged
    /// file is reported once and set aside); owned.
    ChallengeProgress* Progress() override;
    /// The dialogs installed for the program (GetShellDialogs).
    ShellDialogs* Dialogs() const override;
    /// The tip-of-the-day dialog object; owned.
    TDialog* TipDialog() const { return pItsHintDialog.get(); }
    bool SoundIsOn() const { return itsSoundOn != 0; }
    bool TrailsAreOn() const override { return itsTrailsOn != 0; }
    /// Square tiles centred in the view (on by default), or the arena stretched to its shape.
    bool SquareTilesAreOn() const override { return itsSquareTiles; }
    /// The bars' switches and the tile bar show the commands' states again.
    void CommandsChanged() override;
    /// Opens the arena or challenge of the code `text`, or places a solution code's pieces
    /// in its challenge (one the player has: the one played, or one of the challenges
    /// folder), proves it, says the verdict on the message bar ("Verified: three stars,
    /// score 1,330, 212 ticks.") and rolls it. A damaged code is refused with the reason.
    bool OpenCode(const std::string& text) override;
    /// Opens the code that a recorded run's picture (GIF or WebP, `path`) carries as OpenCode
    /// does, and says whether what it rolls to is what the picture states.
    bool OpenRunPicture(const std::string& path);
    /// Edit > Paste Code: the clipboard's text as OpenCode takes it.
    void CmPasteCode();

private:
    /// OpenCode, for a code that a picture carries with the figures it states (`stated`,
    /// null for a code on its own).
    bool OpenStatedCode(const std::string& text, const RunProof* stated);
    /// The open arena's document, or null.
    TGameDocument* CurrentGame() const;
    /// Every challenge the browser lists, with the player's progress.
    std::vector<ChallengeBrowser::Entry> AllChallenges();
    /// The browser; `firstRun` shows its welcome.
    void BrowseChallenges(bool firstRun);
    /// Finish panel's Next: the challenge after the one played.
    void PlayNextChallenge();
    void LoadRecent();
    void SaveRecent();
    void UpdateRecentMenu();

    TMessageBar* pItsMessageBar = nullptr;
    TControlBar* pItsControlBar = nullptr;
    TControlBar* pItsTileBar = nullptr;
    std::unique_ptr<TDialog> pItsHintDialog;
    /// Held while the application object lives: work it left for later asks first.
    std::shared_ptr<bool> itsAlive = std::make_shared<bool>(true);
    std::unique_ptr<StatsDialog> pItsStatsDialog;
    std::unique_ptr<FinishPanel> pItsFinishPanel;
    std::unique_ptr<ChallengeProgress> pItsProgress;
    std::string itsChallengeFolder;
    std::string itsPlayingPath;
    std::unique_ptr<QV_Sound> pItsSound;
    std::int16_t itsSoundOn = 0;
    std::int16_t itsTrailsOn = 0;
    bool itsSquareTiles = true;
    std::string itsHelpPath;
    std::string itsStartupFile;
    std::vector<std::string> itsRecent;
};

/// The program's entry: runs one QuorvinApp and returns its exit code. An arena file named
/// as the first argument is opened at start-up.
int OwlMain(int argc, char* argv[]);
