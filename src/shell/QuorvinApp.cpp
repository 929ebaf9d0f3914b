/*
 * Runs the game's shell: it builds the frame, bars, menus and single-document manager, and leads
 * what the player opens to the right loader. The constructor registers the commands,
 * InitMainWindow builds the window, and InitInstance then opens the first arena. Files go through
 * OpenArenaFile to a challenge, a recorded picture, a code or a document template. A new document
 * comes from CmFileNew, which the player can refuse, so callers check the current document
 * afterwards. Switches, window placement and recent arenas are kept in the settings under
 * kProfile.
 */
#include "shell/QuorvinApp.h"

#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengePack.h"
#include "challenge/ChallengeProgress.h"
#include "media/QV_Sound.h"
#include "platform/Assert.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/PictureTextReader.h"
#include "platform/Resources.h"
#include "platform/SystemCalls.h"
#include "platform/TButtonGadget.h"
#include "platform/TControlBar.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/TDocManager.h"
#include "platform/TDocTemplate.h"
#include "platform/TDocument.h"
#include "platform/TMessageBar.h"
#include "platform/TProfile.h"
#include "platform/TSeparatorGadget.h"
#include "platform/TWindowView.h"
#include "platform/Translate.h"
#include "platform/WindowSystem.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/RunProof.h"
#include "play/ShareCode.h"
#include "play/SolverFigures.h"
#include "shell/ArenaSizeDialog.h"
#include "shell/ChallengeBrowser.h"
#include "shell/ChallengeHelp.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/DailyChallengeDialog.h"
#include "shell/FinishPanel.h"
#include "shell/KeyBindings.h"
#include "shell/KeyboardShortcutsDialog.h"
#include "shell/LanguageChoice.h"
#include "shell/QuorvinDialogs.h"
#include "shell/QuorvinResources.h"
#include "shell/ShellDialogs.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "shell/WindowPlacement.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

QuorvinApp::QuorvinApp() : TApplication(nullptr)
{
    QuorvinResources::Register();
    // The player's own keys, before the frame's menus and keys are made from them.
    KeyBindings::FromSettings(kProfile).Apply();
    QuorvinDialogs::Install();
    pItsSound = std::make_unique<QV_Sound>();
    SetHelpPath(itsHelpPath, "quorvin.html");
    QVFuncs::StoreExePath(GetModuleFileName().c_str());

    // `run` copies the member function pointer out of the table entry, so the handler does not
    // depend on the loop variable `c`.
    for (const Command& c : CommandTable::All())
        if (c.scope == CommandScope::Application && c.onApp)
            OnCommand(c.id, [this, run = c.onApp] { (this->*run)(); });
    // Options > Text Size: the sizes are one command each, the one in use checked.
    OnCommandRange(CM_TEXT_SIZE_FIRST, CM_TEXT_SIZE_LAST,
                   [this](unsigned id) { SetTextSize(kTextSizes[id - CM_TEXT_SIZE_FIRST]); });
    // `id` is captured by value: each enabler has to remember its own size after the loop has
    // ended.
    for (unsigned id = CM_TEXT_SIZE_FIRST; id <= CM_TEXT_SIZE_LAST; ++id)
        OnCommandEnable(id,
                        [id](TCommandEnabler& ce) {
                            ce.SetCheck(TextSize() == kTextSizes[id - CM_TEXT_SIZE_FIRST] ? 1 : 0);
                        });
    // Options > Language: one command a language, the one chosen checked.
    OnCommandRange(CM_LANGUAGE_FIRST, CM_LANGUAGE_LAST,
                   [this](unsigned id)
                   { SetLanguage(LanguageChoice::kCodes[id - CM_LANGUAGE_FIRST]); });
    // The choice is read from the settings whenever the state is asked for, so SetLanguage has no
    // check marks of its own to move.
    for (unsigned id = CM_LANGUAGE_FIRST; id <= CM_LANGUAGE_LAST; ++id)
        OnCommandEnable(id,
                        [id](TCommandEnabler& ce)
                        {
                            ce.SetCheck(LanguageChoice::Chosen(kProfile) ==
                                                LanguageChoice::kCodes[id - CM_LANGUAGE_FIRST]
                                            ? 1
                                            : 0);
                        });
    // The switches show their state as check marks in the Arena menu.
    OnCommandEnable(CM_SOUND, [this](TCommandEnabler& ce) { ce.SetCheck(SoundIsOn() ? 1 : 0); });
    OnCommandEnable(CM_TRAILS, [this](TCommandEnabler& ce) { ce.SetCheck(TrailsAreOn() ? 1 : 0); });
    OnCommandRange(CM_RECENT_FIRST, CM_RECENT_FIRST + kRecentCount - 1,
                   [this](unsigned id)
                   {
                       // The command range covers kRecentCount ids, but the list can be shorter,
                       // so the index is checked before it is used.
                       std::size_t index = id - CM_RECENT_FIRST;
                       if (index < itsRecent.size())
                           OpenArenaFile(itsRecent[index]);
                   });
}

QuorvinApp::~QuorvinApp()
{
    // The document's views report to this object while they close, so close them while it
    // is still whole.
    ShutDownWindows();
    pItsStatsDialog.reset();
    pItsFinishPanel.reset();
    pItsProgress.reset();
    pItsSound.reset();
    // The hint dialog was made by the shell dialogs object, so it is released before that object
    // is taken away below.
    pItsHintDialog.reset();
    SetTileDialogs(nullptr);
    SetShellDialogs(nullptr);
}

// Builds what InitInstance relies on: the document manager, the dialogs and the bars have to exist
// before the first arena is opened. No document is opened here.
void QuorvinApp::InitMainWindow()
{
    // 1. The frame, its hints following the highlighted menu item.
    auto* frame = new TDecoratedFrame(nullptr, "Quorvin", nullptr, true);
    // 2., 3. The bars from top to bottom: control bar, tile bar, message bar.
    AddControlBar(frame);
    AddTileBar(frame);
    pItsMessageBar = new TMessageBar(frame, new TGadgetWindowFont{10, false, false});
    frame->Insert(*pItsMessageBar, TDecoratedFrame::Top);

    // 4., 5. The placement from the settings, defaults from the screen.
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    // On a screen of 1920 by 1080 the defaults are 1536 by 864, ten pixels from the left and 108
    // from the top, which centres the window vertically.
    int defaultW = int(0.8 * screenW);
    int defaultH = int(0.8 * screenH);
    int defaultX = 10;
    int defaultY = (screenH - defaultH) / 2;
    TProfile position("ScreenPosition", kProfile);
    int w = position.GetInt("Width", defaultW);
    int h = position.GetInt("Height", defaultH);
    int x = position.GetInt("Xoffset", defaultX);
    int y = position.GetInt("Yoffset", defaultY);
    // A placement no screen can hold (from a damaged file) is taken as no placement at all:
    // sizes from 1 to 32767 pixels, positions within ±32767.
    auto fits = [](int v, int low) { return v >= low && v <= 32767; };
    // One value out of range discards all four: a stored width of 0 also drops offsets that would
    // have been good.
    if (!(fits(w, 1) && fits(h, 1) && fits(x, -32767) && fits(y, -32767)))
    {
        w = defaultW;
        h = defaultH;
        x = defaultX;
        y = defaultY;
    }
    // Then fitted to the screens there are now: a screen that was unplugged, or a size that
    // no screen holds, must not leave the window where nobody can see or grab it.
    if (HasWindowSystem())
    {
        // The range check above keeps x + w and y + h at 65534 or less, so the corners cannot
        // overflow an int.
        const TRect fitted = WindowPlacement::Fit(
            TRect(x, y, x + w, y + h), GetWindowSystem().ScreenWorkAreas(),
            TRect(defaultX, defaultY, defaultX + defaultW, defaultY + defaultH));
        x = fitted.left;
        y = fitted.top;
        w = fitted.Width();
        h = fitted.Height();
    }
    frame->Attr.W = w;
    frame->Attr.H = h;
    frame->Attr.X = x;
    frame->Attr.Y = y;

    // 6., 7. The main window and its menu, File and Help groups around a view's menu.
    SetMainWindow(frame);
    // The frame has to be set as main window and the list loaded before the menu is made:
    // UpdateRecentMenu returns at once without a frame, and takes its entries from itsRecent.
    LoadRecent();
    UpdateRecentMenu();

    // 8. One document at a time, with the File menu's commands.
    auto* manager = new TDocManager(dmSDI | dmMenu, this);
    // The view factory can cast its document to TGameDocument because the document factory beside
    // it makes no other kind.
    auto* arenas = new TDocTemplate(
        Tr("Quorvin Arena (*.QVA)"), "*.qva", "", "QVA", dtAutoDelete | dtAutoOpen | dtUpdateDir,
        [this] { return static_cast<TDocument*>(new TGameDocument(*this)); },
        [](TDocument& doc)
        { return static_cast<TWindowView*>(new TGameView(static_cast<TGameDocument&>(doc))); });
    arenas->SetDirectory(OpenFolder());
    manager->AddTemplate(arenas);
    // Open plays a challenge file too.
    manager->OfferInOpen(Tr("Quorvin Arena or Challenge (*.qva *.qvc)"), "*.qva;*.qvc",
                         [this](const std::string& path)
                         {
                             // A challenge is played here and reported as taken with true; a path
                             // with another extension is declined with false.
                             if (!IsChallengeFile(path))
                                 return false;
                             PlayChallenge(path);
                             return true;
                         });
    SetDocManager(manager);

    // 9. The icon.
    frame->SetIcon("QUORVIN_ICON16");

    // 10. The switches and their buttons.
    InitializeSoundButton();
    // Like the sound initialiser before it, this asserts that its button is on the control bar, so
    // AddControlBar must have run.
    InitializeTrailsButton();
    itsSquareTiles = TProfile("Options", kProfile).GetInt("SquareTiles", 1) != 0;

    // 11. The tip of the day; InitInstance shows it.
    if (ShellDialogs* dialogs = GetShellDialogs())
        pItsHintDialog.reset(dialogs->NewHintDialog(frame));

    // 12. The statistics dialog object; its window comes on demand.
    pItsStatsDialog = std::make_unique<StatsDialog>(frame);
    pItsFinishPanel = std::make_unique<FinishPanel>(frame);
    pItsFinishPanel->onTryAgain = [this]
    {
        // The view is looked up when the button is pressed, because each newly opened arena brings
        // a view of its own.
        if (auto* view = dynamic_cast<TWindowView*>(GetMainWindow()->GetClientWindow()))
            view->EvCommand(CM_RESET);
    };
    pItsFinishPanel->onNext = [this] { PlayNextChallenge(); };
    pItsFinishPanel->onBackToChallenges = [this] { CmChallenges(); };
    pItsFinishPanel->nextAvailable = [this]
    {
        // Next needs a challenge that came from a file: itsPlayingPath is empty for one opened
        // from a code. The folders are scanned again each time this is asked.
        return !itsPlayingPath.empty() &&
               ChallengeBrowser::NextAfter(AllChallenges(), itsPlayingPath) >= 0;
    };
}

// A stored percentage that is not one of kTextSizes counts as 100; the setting itself is left as
// it is.
int QuorvinApp::TextSize()
{
    const int percent = TProfile("Display", kProfile).GetInt("TextSize", 100);
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) != std::end(kTextSizes)
               ? percent
               : 100;
}

// Without a window system the size is stored but not applied. InitInstance applies a stored size
// other than 100 at a later start that has one.
void QuorvinApp::SetTextSize(int percent)
{
    TProfile("Display", kProfile).WriteInt("TextSize", percent);
    if (HasWindowSystem())
        GetWindowSystem().SetTextScale(percent);
    // The menus are laid out again in the new size.
    if (TDecoratedFrame* frame = GetMainWindow())
        frame->DecorationsChanged();
}

void QuorvinApp::SetLanguage(const std::string& code)
{
    // Apply is given the profile and not the code, so the choice has to be stored before it is
    // applied.
    LanguageChoice::Choose(kProfile, code);
    LanguageChoice::Apply(kProfile);
    if (HasWindowSystem())
        GetWindowSystem().LanguageChanged();
    // The menus are made again from the table, in the new language; the bars' tips too.
    UpdateRecentMenu();
    if (TDecoratedFrame* frame = GetMainWindow())
        frame->DecorationsChanged();
}

void QuorvinApp::InitInstance()
{
    // The frame and its dialogs are laid out in the text size the player chose.
    if (HasWindowSystem() && TextSize() != 100)
        GetWindowSystem().SetTextScale(TextSize());
    TApplication::InitInstance();
    GetMainWindow()->DragAcceptFiles(true);
    // An empty arena is opened before the startup file, so a file that matches no template still
    // leaves the player an arena to work on.
    GetDocManager()->CmFileNew();
    if (!itsStartupFile.empty())
        OpenArenaFile(itsStartupFile);
    // The statistics window comes back as the player left it.
    if (pItsStatsDialog && StatsDialog::WasOpen())
        pItsStatsDialog->Open();
    // The first start opens on the challenges (a file named at the start is what the player
    // asked for instead); the tip of the day waits for a later start.
    if (itsStartupFile.empty() && !Welcomed())
    {
        // The callback can run after this object is gone. The weak pointer shows that, so it has
        // to be tested before anything is reached through `this`.
        auto welcome = [this, alive = std::weak_ptr<bool>(itsAlive)]
        {
            if (!alive.expired())
                WelcomeWithChallenges();
        };
        if (HasWindowSystem())
            GetWindowSystem().AfterFirstPaint(welcome);
        else
            welcome();
        return;
    }
    // The tip of the day comes last, unless it is skipped at start-up: a box that the start
    // brought (a file that cannot be opened) has been answered by then, and the tip is not
    // covered by the frame that appeared after it. It comes once the frame has first been
    // painted: making and showing it took as long as a third of what the frame does.
    ShellDialogs* dialogs = GetShellDialogs();
    if (pItsHintDialog && dialogs && !dialogs->SkipHintsAtStartup())
    {
        auto showTip = [this, alive = std::weak_ptr<bool>(itsAlive)]
        {
            // The player can have opened the tips by command before the first paint, so a visible
            // box is not created a second time.
            if (!alive.expired() && pItsHintDialog && !pItsHintDialog->IsWindowVisible())
                pItsHintDialog->Create();
        };
        if (HasWindowSystem())
            GetWindowSystem().AfterFirstPaint(showTip);
        else
            showTip();
    }
}

void QuorvinApp::AddControlBar(TDecoratedFrame* frame)
{
    pItsControlBar =
        new TControlBar(frame, TControlBar::Horizontal, new TGadgetWindowFont{10, false, false});
    TControlBar& bar = *pItsControlBar;
    // The command id serves as both of the gadget's numbers, which lets ControlBarButton find a
    // button by its command.
    for (int id : {CM_FILENEW, CM_FILEOPEN, CM_FILESAVE})
        bar.Insert(*new TButtonGadget(id, id));
    bar.Insert(*new TSeparatorGadget(6));
    for (int id : {CM_UNDO, CM_REDO})
        bar.Insert(*new TButtonGadget(id, id));
    bar.Insert(*new TSeparatorGadget(6));
    for (int id : {CM_RESET, CM_SLOW_QUARTER, CM_SLOW_HALF, CM_PLAY, CM_FAST_FORWARD, CM_STOP,
                   CM_STEP_BACK, CM_SINGLE_STEP})
        bar.Insert(*new TButtonGadget(id, id));
    for (int id : {CM_HELPCONTENTS, CM_STATISTICS, CM_TIPS, CM_NOTES})
    {
        bar.Insert(*new TSeparatorGadget(6));
        bar.Insert(*new TButtonGadget(id, id));
    }
    // These three are switches: NonExclusive lets each button stay down without releasing the
    // others.
    for (int id : {CM_GRAVITY, CM_SOUND, CM_TRAILS})
    {
        bar.Insert(*new TSeparatorGadget(6));
        bar.Insert(*new TButtonGadget(id, id, TButtonGadget::NonExclusive));
    }
    bar.SetHintMode(TGadgetWindow::EnterHints);
    frame->Insert(bar, TDecoratedFrame::Top);
}

// Makes one button per entry of TileKinds(), in table order, so a kind added to the table gets its
// button here. The buttons are Exclusive, as one kind is chosen at a time, and the finish tile's
// starts down so that a choice exists from the beginning.
void QuorvinApp::AddTileBar(TDecoratedFrame* frame)
{
    pItsTileBar =
        new TControlBar(frame, TControlBar::Horizontal, new TGadgetWindowFont{10, false, false});
    for (const TileKind& kind : TileKinds())
        pItsTileBar->Insert(
            *new TButtonGadget(kind.buttonId, kind.buttonId, TButtonGadget::Exclusive, false,
                               kind.type == kFinishTile ? TButtonGadget::Down : TButtonGadget::Up));
    pItsTileBar->SetHintMode(TGadgetWindow::EnterHints);
    frame->Insert(*pItsTileBar, TDecoratedFrame::Top);
}

// Gives null before the bar exists, and also for a gadget that is not a button, such as a
// separator, so callers have to test the result.
TButtonGadget* QuorvinApp::ControlBarButton(unsigned id) const
{
    return pItsControlBar ? dynamic_cast<TButtonGadget*>(pItsControlBar->GadgetWithId(int(id)))
                          : nullptr;
}

TButtonGadget* QuorvinApp::TileBarButton(unsigned id) const
{
    return pItsTileBar ? dynamic_cast<TButtonGadget*>(pItsTileBar->GadgetWithId(int(id))) : nullptr;
}

ShellDialogs* QuorvinApp::Dialogs() const
{
    return GetShellDialogs();
}

void QuorvinApp::CommandsChanged()
{
    if (TDecoratedFrame* frame = GetMainWindow())
        frame->UpdateCommandStates();
}

void QuorvinApp::SetHelpPath(std::string& path, const char* file)
{
    path = GetModuleFileName();
    std::size_t slash = path.find_last_of('/');
    // The slash is kept with the folder: "/opt/quorvin/quorvin" and "quorvin.html" give
    // "/opt/quorvin/quorvin.html". A module name without a slash leaves the bare file name.
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + file;
}

void QuorvinApp::CmHelpContents()
{
    WinHelp(GetMainWindow(), itsHelpPath, HELP_CONTENTS);
}

void QuorvinApp::CmAbout()
{
    TDialog about(GetMainWindow(), "IDD_ABOUT");
    about.Execute();
}

void QuorvinApp::CmKeyboardShortcuts()
{
    KeyboardShortcutsDialog dialog(GetMainWindow(), KeyBindings::FromSettings(kProfile));
    // Leaving without OK returns before anything is saved or applied.
    if (dialog.Execute() != IDOK)
        return;
    // A failed save is only a warning: the new keys are still applied below and hold for this
    // session.
    if (!dialog.Bindings().Save(kProfile))
        MessageBox(GetMainWindow(),
                   TrArgs("The keyboard shortcuts cannot be kept in the settings file %1: they "
                          "hold until Quorvin closes.",
                          {TProfile::PathOf(kProfile)}),
                   Tr("Keyboard Shortcuts"), MB_OK | MB_ICONEXCLAMATION);
    dialog.Bindings().Apply();
    // The menus, the buttons' tips and the window's keys follow.
    GetMainWindow()->DecorationsChanged();
}

// Keeps three things in step: the flag, the stored setting and the sound object. Change the switch
// through this method, or they drift apart. It needs pItsSound, which the constructor makes before
// the window is built.
void QuorvinApp::SoundOn(int on)
{
    itsSoundOn = std::int16_t(on);
    TProfile("ButtonSettings", kProfile).WriteString("SoundOn", on ? "1" : "0");
    pItsSound->Enable(on);
}

// Trails need the flag and the setting alone; unlike with the sound, no other object is told of
// the change.
void QuorvinApp::TrailsOn(int on)
{
    itsTrailsOn = std::int16_t(on);
    TProfile("ButtonSettings", kProfile).WriteString("TrailsOn", on ? "1" : "0");
}

// Stored as the text "1" or "0" and read back with GetInt in InitMainWindow, where an absent entry
// counts as on.
void QuorvinApp::SquareTilesOn(bool on)
{
    itsSquareTiles = on;
    TProfile("Options", kProfile).WriteString("SquareTiles", on ? "1" : "0");
}

void QuorvinApp::CmSound()
{
    SoundOn(!itsSoundOn);
}

void QuorvinApp::CmTrails()
{
    TrailsOn(!itsTrailsOn);
}

void QuorvinApp::CmHints()
{
    if (pItsHintDialog && !pItsHintDialog->IsWindowVisible())
        pItsHintDialog->Create();
}

// Loads the progress on first use and then hands out the same object, which this class owns. The
// object is kept even when loading fails, so the warning appears once and not at each later call.
ChallengeProgress* QuorvinApp::Progress()
{
    if (!pItsProgress)
    {
        pItsProgress = std::make_unique<ChallengeProgress>();
        std::string warning;
        if (!pItsProgress->Load(ChallengeProgress::DefaultPath(), warning))
            MessageBox(GetMainWindow(), warning, "Quorvin", MB_OK | MB_ICONEXCLAMATION);
    }
    return pItsProgress.get();
}

void QuorvinApp::CmChallenges()
{
    BrowseChallenges(false);
}

bool QuorvinApp::Welcomed()
{
    return TProfile("Challenges", kProfile).GetInt("Welcomed", 0) != 0;
}

void QuorvinApp::WelcomeWithChallenges()
{
    // Marked as done before the browser opens, so ending the program from the browser does not
    // bring the welcome back at the next start.
    TProfile("Challenges", kProfile).WriteString("Welcomed", "1");
    BrowseChallenges(true);
}

void QuorvinApp::BrowseChallenges(bool firstRun)
{
    // A folder set in itsChallengeFolder takes the place of the default one. AllChallenges decides
    // in the same way, so the browser and the Next button work from the same folder.
    const std::string folder =
        itsChallengeFolder.empty() ? ChallengeBrowser::DefaultFolder() : itsChallengeFolder;
    ChallengeBrowser browser(GetMainWindow(), folder, *Progress(), ChallengePack::DefaultFolder(),
                             ChallengeBrowser::MyFolder());
    browser.SetFirstRun(firstRun);
    const int result = browser.Execute();
    if (result == IDOK && browser.Chosen())
        PlayChallenge(browser.Chosen()->path);
    else if (result == IDC_CHALLENGE_SANDBOX)
    {
        // The sandbox is a new arena; one already open and not a challenge stays.
        TGameDocument* doc = CurrentGame();
        if (doc && doc->Session() && GetDocManager())
            GetDocManager()->CmFileNew();
    }
}

std::vector<ChallengeBrowser::Entry> QuorvinApp::AllChallenges()
{
    const std::string folder =
        itsChallengeFolder.empty() ? ChallengeBrowser::DefaultFolder() : itsChallengeFolder;
    // The player's own folder comes before the pack folder here but after it in the
    // ChallengeBrowser constructor, so the arguments of one call cannot be copied to the other.
    return ChallengeBrowser::Scan(folder, ChallengeBrowser::MyFolder(),
                                  ChallengePack::DefaultFolder(), *Progress());
}

void QuorvinApp::PlayNextChallenge()
{
    const std::vector<ChallengeBrowser::Entry> all = AllChallenges();
    // The index belongs to this very scan, so the path has to be taken from the same list. A
    // negative index means that nothing follows, and the browser opens instead.
    const int next = ChallengeBrowser::NextAfter(all, itsPlayingPath);
    if (next >= 0)
        PlayChallenge(all[std::size_t(next)].path);
    else
        CmChallenges();
}

void QuorvinApp::CmOpenChallenge()
{
    if (!HasWindowSystem())
        return;
    FileDialogRequest request;
    request.description = Tr("Quorvin Challenge (*.qvc)");
    request.filter = "*.qvc";
    request.defaultExt = "QVC";
    std::error_code error;
    const std::string mine = ChallengeBrowser::MyFolder();
    // The file dialog starts in the player's own challenge folder if there is one. With the error
    // code, a failed check counts as "not a folder" and does not throw.
    request.directory =
        std::filesystem::is_directory(mine, error)
            ? mine
            : (itsChallengeFolder.empty() ? ChallengeBrowser::DefaultFolder() : itsChallengeFolder);
    if (!GetWindowSystem().FileDialog(GetMainWindow(), request))
        return;
    PlayChallenge(request.path);
}

// Goes by the extension alone, in either case: "Loop.QVC" is a challenge file. Its content is
// first looked at when PlayChallenge reads it.
bool QuorvinApp::IsChallengeFile(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes of non-English names can have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".qvc";
}

std::optional<SolveSummary> QuorvinApp::SolveSummaryBeside(const std::string& path)
{
    const std::string beside = SolverFigures::PathBeside(path);
    std::string bytes;
    std::string why;
    SolverFigures figures;
    // The tests stop at the first failure. No figures, unreadable figures and malformed ones all
    // give an empty result, and the reason is dropped because a challenge can be played without
    // them.
    if (!FileService::Exists(beside) ||
        !FileService::ReadRegularFile(beside, SolverFigures::kMaxFileSize, bytes, why) ||
        !SolverFigures::Read(bytes, figures, why))
        return std::nullopt;
    return SolveSummary::Of(figures);
}

void QuorvinApp::CmChallengeOfTheDay()
{
    std::string path;
    std::string why;
    // A false result with an empty reason passes silently; only a failure that carries a reason is
    // shown.
    if (DailyChallengeDialog::Fetch(GetMainWindow(), path, why))
        PlayChallenge(path);
    else if (!why.empty())
        MessageBox(GetMainWindow(), why, "Quorvin", MB_OK | MB_ICONEXCLAMATION);
}

void QuorvinApp::CmInstallPack()
{
    if (!HasWindowSystem())
        return;
    FileDialogRequest request;
    request.description = Tr("Quorvin Challenge Pack (*.qvp pack.txt)");
    request.filter = "*.qvp";
    request.defaultExt = "QVP";
    if (!GetWindowSystem().FileDialog(GetMainWindow(), request))
        return;
    std::string installed;
    std::string why;
    ChallengePack pack;
    // The pack is read back from the folder it was installed in, which supplies the title and the
    // count for the message. Whichever step fails leaves its reason in `why`.
    if (!ChallengePack::Install(request.path, ChallengePack::DefaultFolder(), installed, why) ||
        !ChallengePack::ReadFolder(installed, pack, why))
    {
        MessageBox(GetMainWindow(), why, "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (pItsMessageBar)
        pItsMessageBar->SetText(
            TrArgs("The challenge pack \"%1\" is installed: its %2 challenges are in File > "
                   "Challenges.",
                   {pack.title, std::to_string(pack.challenges.size())}));
}

void QuorvinApp::CmNewArenaOfSize()
{
    TDocManager* manager = GetDocManager();
    if (!manager)
        return;
    // The size is asked for before the open arena is given up, so cancelling this dialog changes
    // nothing.
    ArenaSizeDialog dialog(GetMainWindow(), false, 13, 9);
    if (dialog.Execute() != IDOK)
        return;
    manager->CmFileNew();
    auto* doc = dynamic_cast<TGameDocument*>(manager->GetCurrentDoc());
    // Cancel at the save-changes question keeps the open arena, which has changes.
    if (!doc || doc->IsDirty())
        return;
    doc->NewArenaOfSize(dialog.Columns(), dialog.Rows());
    // The view was made for the arena that CmFileNew opened, so it has to be drawn again after the
    // size has changed.
    if (auto* view = dynamic_cast<TWindowView*>(GetMainWindow()->GetClientWindow()))
        view->Invalidate(true);
}

bool QuorvinApp::PlayChallenge(const std::string& path)
{
    std::string bytes;
    std::string why;
    Challenge challenge;
    // The file is read and checked before the document is touched, so a challenge that cannot be
    // read leaves the open arena as it was.
    if (!FileService::ReadRegularFile(path, Challenge::kMaxFileSize, bytes, why) ||
        !Challenge::Read(bytes, challenge, why))
    {
        MessageBox(GetMainWindow(),
                   TrArgs("The challenge \"%1\" cannot be played:\n%2", {path, why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The file name without its extension becomes the challenge's name: "folder/Loop.qvc" is
    // played as "Loop".
    if (!PlayChallenge(challenge, std::filesystem::path(path).stem().string()))
        return false;
    // Set only now, because the call above clears it for challenges without a file. For the same
    // reason `path` must not refer to itsPlayingPath itself: it would be empty by this point.
    itsPlayingPath = path;
    if (pItsFinishPanel)
        pItsFinishPanel->SetSolveSummary(SolveSummaryBeside(path));
    // The par of each metric, from the solver's figures beside the file.
    SolverFigures figures;
    // The document is fetched afresh, since the call above can have replaced it. Figures that
    // cannot be found are passed over, and the challenge plays without them.
    if (TGameDocument* doc = CurrentGame();
        doc && doc->Session() && ChallengeHelp::FiguresBeside(path, figures))
        doc->Session()->SetFigures(figures);
    return true;
}

bool QuorvinApp::PlayChallenge(const Challenge& challenge, const std::string& name)
{
    TDocManager* manager = GetDocManager();
    // Remembered to tell a refused CmFileNew from a completed one. `before` is dereferenced only
    // after it has proved to be the current document, so a document closed in between is not
    // touched.
    TGameDocument* before =
        manager ? dynamic_cast<TGameDocument*>(manager->GetCurrentDoc()) : nullptr;
    if (!manager)
        return false;
    manager->CmFileNew();
    auto* doc = dynamic_cast<TGameDocument*>(manager->GetCurrentDoc());
    // Cancel at the save-changes question keeps the open arena.
    if (!doc || (doc == before && before->IsDirty()))
        return false;
    // Until here a cancel leaves the path and the summary of the challenge being played alone.
    // From here on the old arena is given up, so both are reset.
    std::string why;
    // A challenge from a code has no file: no Next, and no solver's answer beside it.
    itsPlayingPath.clear();
    if (pItsFinishPanel)
        pItsFinishPanel->SetSolveSummary(std::nullopt);
    // A refusal at this point leaves the newly made arena open; the previous one is not brought
    // back.
    if (!doc->StartChallenge(challenge, name, why))
    {
        MessageBox(GetMainWindow(),
                   TrArgs("The challenge \"%1\" cannot be played:\n%2", {name, why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (auto* view = dynamic_cast<TWindowView*>(GetMainWindow()->GetClientWindow()))
        view->Invalidate(true);
    return true;
}

// Null without a manager, or when the current document is not a game. Fetch it again after
// CmFileNew or PlayChallenge, because either can close the document the pointer stood for.
TGameDocument* QuorvinApp::CurrentGame() const
{
    return GetDocManager() ? dynamic_cast<TGameDocument*>(GetDocManager()->GetCurrentDoc())
                           : nullptr;
}

void QuorvinApp::CmPasteCode()
{
    const std::string text = HasWindowSystem() ? GetWindowSystem().ClipboardText() : "";
    // This is just the first look, answered with a beep and a hint. A text that looks like a code
    // but does not decode gets its message box in OpenStatedCode.
    if (!ShareCode::LooksLikeCode(text))
    {
        MessageBeep(0);
        if (pItsMessageBar)
            pItsMessageBar->SetText(Tr("The clipboard holds no code: a code begins with QV1-, "
                                       "QVA1- or QVC1-."));
        return;
    }
    OpenCode(text);
}

namespace
{
/// `n` with a comma between each three digits: 1,330.
std::string Grouped(long long n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Commas go in from the right, so the places still to come do not shift: 1234567 gets one at 4
    // and then at 1, giving 1,234,567. Stopping at 0 keeps 330 free of a leading comma.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

const char* StarWords(int stars)
{
    // The table only marks the words; they are translated on return, so a language chosen later
    // still takes effect.
    static const char* const kWords[] = {QV_TR_MARK("no star"), QV_TR_MARK("one star"),
                                         QV_TR_MARK("two stars"), QV_TR_MARK("three stars")};
    // Clamping keeps the index inside the table: a count of 5 would read as three stars.
    return Tr(kWords[std::clamp(stars, 0, 3)]);
}
} // namespace

bool QuorvinApp::OpenCode(const std::string& text)
{
    // Null says that there are no figures from a picture to compare with.
    return OpenStatedCode(text, nullptr);
}

bool QuorvinApp::OpenRunPicture(const std::string& path)
{
    // The largest recording the game makes is well under this.
    constexpr std::size_t kMaxPictureBytes = std::size_t(512) << 20;
    PictureTextReader* reader = GetPictureTextReader();
    std::string bytes;
    std::string carried;
    std::string why;
    RunProof stated;
    // Each step feeds the next: the file's bytes, the text they carry, then the code and figures
    // in that text. The chain stops at the first failure, which leaves its reason in `why`; a null
    // reader leaves none, so the text below supplies it.
    if (!reader || !FileService::ReadRegularFile(path, kMaxPictureBytes, bytes, why) ||
        !reader->Read(bytes, carried, why) || !RunProof::Read(carried, stated, why))
    {
        if (!reader)
            why = Tr("this program reads no pictures.");
        MessageBox(GetMainWindow(), TrArgs("The picture's run cannot be checked:\n%1", {why}),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // `stated` lives in this function, which is enough because the pointer is used only during the
    // call.
    return OpenStatedCode(stated.code, &stated);
}

// Decodes a code and goes by its kind: a challenge is played, an arena takes the place of the open
// one, and a solution is proved on its challenge and then played. `stated` holds the figures a
// picture claims, or is null; they are compared with a fresh roll for arenas and solutions, and
// not used for a challenge. True means that something was opened, even if its figures do not
// match.
bool QuorvinApp::OpenStatedCode(const std::string& text, const RunProof* stated)
{
    DecodedCode code;
    std::string why;
    if (!ShareCode::Decode(text, code, why))
    {
        MessageBox(GetMainWindow(), TrArgs("The code cannot be used:\n%1", {why}), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (code.kind == ShareCodeKind::Challenge)
    {
        Challenge challenge;
        if (!Challenge::Read(code.file, challenge, why))
        {
            MessageBox(GetMainWindow(), TrArgs("The code's challenge cannot be played:\n%1", {why}),
                       "Quorvin", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return PlayChallenge(challenge, challenge.ShownTitle());
    }
    TDocManager* manager = GetDocManager();
    if (!manager)
        return false;
    if (code.kind == ShareCodeKind::Arena)
    {
        // Serves as in PlayChallenge: the same document, still with changes, means that the player
        // cancelled, and loading into it would lose that work.
        TGameDocument* before = CurrentGame();
        manager->CmFileNew();
        TGameDocument* doc = CurrentGame();
        if (!doc || (doc == before && before->IsDirty()))
            return false;
        if (!doc->Play().Load(code.file, why))
        {
            MessageBox(GetMainWindow(), TrArgs("The code's arena cannot be opened:\n%1", {why}),
                       "Quorvin", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        doc->Reactivate();
        if (auto* view = dynamic_cast<TWindowView*>(GetMainWindow()->GetClientWindow()))
            view->Invalidate(true);
        std::string said = Tr("The arena of the code is open: save it to keep it.");
        if (stated)
        {
            // A picture's sandbox run is rolled again as it was recorded.
            const RunProof run = RunProof::RollArena(code.file, stated->limit, stated->fast);
            // A mismatch is reported but not refused: the arena is open by now and stays open
            // either way.
            said = run.SameFigures(*stated)
                       ? TrArgs("Verified: the picture's arena rolls to %1, as it states. %2",
                                {run.FiguresText(), said})
                       : TrArgs("Not verified: the picture states %1, but its arena rolls to "
                                "%2. %3",
                                {stated->FiguresText(), run.FiguresText(), said});
        }
        if (pItsMessageBar)
            pItsMessageBar->SetText(said);
        return true;
    }
    // A solution: its challenge is the one played, or one of the challenges folder.
    Challenge challenge;
    std::string path;
    TGameDocument* doc = CurrentGame();
    ChallengeSession* playing = doc ? doc->Session() : nullptr;
    // A solution names its challenge by identity. If that is the one being played, no folder has
    // to be searched, and it is found even when it came from a code and has no file.
    const bool here = playing && ShareCode::Identity(playing->GetChallenge()) == code.identity;
    std::string name;
    if (here)
    {
        // Copied out, because PlayChallenge below opens a new document and `playing` belongs to
        // the present one.
        challenge = playing->GetChallenge();
        name = playing->Id();
    }
    else
    {
        const std::string folder =
            itsChallengeFolder.empty() ? ChallengeBrowser::DefaultFolder() : itsChallengeFolder;
        bool found = ShareCode::FindChallenge(folder, code.identity, challenge, path);
        // The challenge folder comes first, then the installed packs. Once `found` is true the
        // search is skipped, so `challenge` and `path` keep the first match.
        for (const std::string& pack : ChallengePack::Installed(ChallengePack::DefaultFolder()))
            found = found || ShareCode::FindChallenge(pack, code.identity, challenge, path);
        if (!found)
        {
            MessageBox(GetMainWindow(),
                       TrArgs("This solution is for a challenge you do not have (its identity "
                              "is %1).",
                              {ShareCode::IdentityText(code.identity)}),
                       "Quorvin", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        name = std::filesystem::path(path).stem().string();
    }
    std::string arena;
    ChallengeResult result;
    // The code's pieces are applied to the challenge and the resulting arena is proved before any
    // document changes, so a solution that fails here leaves the open arena alone.
    if (!ShareCode::Apply(challenge, code, arena, why) ||
        !PlaySession::Prove(challenge, arena, result, why))
    {
        MessageBox(GetMainWindow(), TrArgs("The solution cannot be verified:\n%1", {why}),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // This form takes no path, even when the challenge was found in a file. itsPlayingPath
    // therefore stays empty, and the finish panel offers no Next after a solution.
    if (!PlayChallenge(challenge, name))
        return false;
    // Fetched again, as the `doc` from before the call can have been closed by it.
    doc = CurrentGame();
    if (!doc || !doc->PlaceSolution(arena, why))
    {
        MessageBox(GetMainWindow(), TrArgs("The solution's pieces cannot be placed:\n%1", {why}),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::string verdict;
    // Three stars alone earn a plain "Verified": two stars and a score of 1330 read "Not verified
    // for three stars: two stars, score 1,330". For a ball that does not arrive, the tick limit is
    // named only if it is above zero.
    if (result.finished)
        verdict = TrArgs(result.stars == 3
                             ? QV_TR_MARK("Verified: %1, score %2, %3 ticks.")
                             : QV_TR_MARK("Not verified for three stars: %1, score %2, %3 ticks."),
                         {StarWords(result.stars), Grouped(result.score), Grouped(result.ticks)});
    else
        verdict = challenge.tickLimit > 0
                      ? TrArgs("Not verified: the ball does not reach the finish within %1 ticks.",
                               {Grouped(challenge.tickLimit)})
                      : std::string(Tr("Not verified: the ball does not reach the finish."));
    // The proved result is put into the form of a picture's figures so that the two can be
    // compared. A difference replaces the verdict, even one of three stars.
    RunProof rolled;
    rolled.finished = result.finished;
    rolled.score = result.score;
    rolled.ticks = result.ticks;
    rolled.stars = result.stars;
    if (stated && !rolled.SameFigures(*stated))
        verdict = TrArgs("Not verified: the picture states %1, but its solution rolls to %2.",
                         {stated->FiguresText(), rolled.FiguresText()});
    if (auto* view = dynamic_cast<TWindowView*>(GetMainWindow()->GetClientWindow()))
    {
        view->Invalidate(true);
        // Sent once the pieces are in place, so that the run shown is that of the solution.
        view->EvCommand(CM_PLAY);
    }
    // Set at the end, because EvNewView empties the message bar when the challenge's view opens
    // and would wipe out a verdict written earlier.
    if (pItsMessageBar)
        pItsMessageBar->SetText(verdict);
    return true;
}

void QuorvinApp::InitializeSoundButton()
{
    // The stored value goes through SoundOn, as the command's does, so the flag and the sound
    // object agree from the start. This also writes the setting, so a first start stores the
    // default, which is on.
    SoundOn(TProfile("ButtonSettings", kProfile).GetInt("SoundOn", 1) != 0);
    QV_ASSERT(ControlBarButton(CM_SOUND), "QUOR_APP");
    // The button shows the sound command's check, which is the switch.
    CommandsChanged();
}

void QuorvinApp::InitializeTrailsButton()
{
    // Trails are off unless the settings say otherwise, the reverse of the sound.
    TrailsOn(TProfile("ButtonSettings", kProfile).GetInt("TrailsOn", 0) != 0);
    QV_ASSERT(ControlBarButton(CM_TRAILS), "QUOR_APP");
    CommandsChanged();
}

void QuorvinApp::SaveScreenPosition()
{
    TRect r = GetMainWindow()->RememberedPlacement();
    // These are the four entries InitMainWindow reads. A window reaching from 100 to 900 across is
    // stored as an Xoffset of 100 and a Width of 800.
    TProfile position("ScreenPosition", kProfile);
    position.WriteInt("Width", r.Width());
    position.WriteInt("Height", r.Height());
    position.WriteInt("Xoffset", r.left);
    position.WriteInt("Yoffset", r.top);
}

void QuorvinApp::EvDropFiles(TDropInfo& drop)
{
    if (drop.DragQueryFileCount() == 1)
        OpenArenaFile(drop.DragQueryFile(0));
    else
        MessageBox(nullptr, Tr("Can only drop 1 file in SDI mode"), Tr("Drag/Drop Error"), MB_OK);
    // Ends the drop on both paths, and only after the file name has been taken from it.
    drop.DragFinish();
}

// Tells most kinds by extension and falls back to the content for unfamiliar ones. The order
// counts: challenges and pictures have been dealt with before the text check, and ".qva" skips
// that check and goes straight to its template.
void QuorvinApp::OpenArenaFile(const std::string& path)
{
    // A challenge file (named on the command line, dropped, opened from the desktop) is
    // played, as from the challenge browser.
    if (IsChallengeFile(path))
    {
        PlayChallenge(path);
        return;
    }
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // A recorded run's picture carries the code of what it shows and what that earned.
    if (extension == ".gif" || extension == ".webp")
    {
        OpenRunPicture(path);
        return;
    }
    // A text file holding a code (a solution shared by mail, say) opens what the code holds.
    if (extension != ".qva")
    {
        std::string bytes;
        std::string why;
        // A file that cannot be read within the length limit for codes, or that holds no code, is
        // not reported here; its path goes on to the template match.
        if (FileService::ReadRegularFile(path, ShareCode::kMaxCodeLength, bytes, why) &&
            ShareCode::LooksLikeCode(bytes))
        {
            OpenCode(bytes);
            return;
        }
    }
    TDocManager* manager = GetDocManager();
    if (!manager)
        return;
    if (TDocTemplate* tpl = manager->MatchTemplate(path))
        manager->CreateDoc(*tpl, path.c_str());
}

void QuorvinApp::EvNewView(TWindowView& view)
{
    TDecoratedFrame* frame = GetMainWindow();
    frame->SetClientWindow(&view);
    // The view is already the client window when it is tested, so one that failed has to be taken
    // out again. A menu is merged only for a view that works.
    if (!view.IsOK())
        frame->SetClientWindow(nullptr);
    else if (view.GetViewMenu())
        frame->MergeMenu(*view.GetViewMenu());
    pItsMessageBar->SetText("");
    // An arena that has not been saved has no path and does not enter the recent list.
    if (const char* path = view.GetDocument().GetDocPath())
        RememberArena(path);
    // The bars show the new arena's switches and chosen kind.
    CommandsChanged();
}

void QuorvinApp::EvCloseView(TWindowView&)
{
    TDecoratedFrame* frame = GetMainWindow();
    // Saved whenever a view closes, so also when one arena gives way to another. The frame has to
    // exist still, which is one reason the destructor closes the windows first.
    SaveScreenPosition();
    frame->SetClientWindow(nullptr);
    frame->RestoreMenu();
    frame->SetCaption("Quorvin");
}

void QuorvinApp::RememberArena(const std::string& path)
{
    // Removing the path before putting it in front moves a known arena up and keeps it from being
    // listed twice: with A, B, C, opening C gives C, A, B. `path` must not refer to an entry of
    // itsRecent, because the removal would change or destroy it.
    std::erase(itsRecent, path);
    itsRecent.insert(itsRecent.begin(), path);
    if (int(itsRecent.size()) > kRecentCount)
        itsRecent.resize(std::size_t(kRecentCount));
    SaveRecent();
    UpdateRecentMenu();
    // The file dialogs start next time in the folder of the arena last opened or saved.
    std::error_code error;
    // Made absolute so that the stored folder does not depend on the directory the program is
    // started from.
    std::string folder = std::filesystem::absolute(path, error).parent_path().string();
    TProfile("RecentFiles", kProfile).WriteString("Folder", folder);
    if (GetDocManager())
        if (TDocTemplate* tpl = GetDocManager()->MatchTemplate(path))
            tpl->SetDirectory(folder);
}

// Gives each path the shortest ending that no different path in the list shares. "/a/x/loop.qva"
// and "/a/y/loop.qva" both start as "loop.qva", clash, and become "x/loop.qva" and "y/loop.qva".
// The result has one name per path, in the same order, which UpdateRecentMenu relies on.
std::vector<std::string> QuorvinApp::ShortNames(const std::vector<std::string>& paths)
{
    // The last `parts` parts of `path` ("folder/name" for 2), or all of it.
    auto tail = [](const std::string& path, int parts)
    {
        std::size_t at = path.size();
        for (int i = 0; i < parts; ++i)
        {
            // At 0 nothing is left to the left, and at - 1 would wrap round to the largest size.
            if (at == 0)
                return path;
            at = path.find_last_of('/', at - 1);
            if (at == std::string::npos)
                return path;
        }
        return path.substr(at + 1);
    };
    std::vector<std::string> names;
    for (const std::string& path : paths)
    {
        int parts = 1;
        std::string name = tail(path, parts);
        // Each clash adds one part, and tail returns the whole path once the parts run out, so the
        // loop ends. Equal paths do not count as a clash, since no number of parts could tell them
        // apart.
        for (bool clash = true; clash && name != path;)
        {
            clash = false;
            for (const std::string& other : paths)
                clash = clash || (other != path && tail(other, parts) == name);
            if (clash)
                name = tail(path, ++parts);
        }
        names.push_back(name);
    }
    return names;
}

std::string QuorvinApp::OpenFolder()
{
    std::error_code error;
    std::string last = TProfile("RecentFiles", kProfile).GetString("Folder");
    // The folder used last is taken only if it is still there; otherwise the examples beside the
    // program are tried.
    if (!last.empty() && std::filesystem::is_directory(last, error))
        return last;
    std::string examples = QVFuncs::ExeDirectory() + "examples";
    if (std::filesystem::is_directory(examples, error))
        return examples;
    return std::string();
}

void QuorvinApp::LoadRecent()
{
    itsRecent.clear();
    TProfile recent("RecentFiles", kProfile);
    for (int i = 1; i <= kRecentCount; ++i)
    {
        // Empty entries are skipped, so gaps close up: with only File1 and File3 set, the list has
        // two arenas.
        std::string path = recent.GetString("File" + std::to_string(i));
        if (!path.empty())
            itsRecent.push_back(path);
    }
}

void QuorvinApp::SaveRecent()
{
    TProfile recent("RecentFiles", kProfile);
    // Writes kRecentCount entries even for a shorter list. Blanking the rest keeps arenas that
    // have dropped out from returning through LoadRecent.
    for (int i = 1; i <= kRecentCount; ++i)
        recent.WriteString("File" + std::to_string(i),
                           i <= int(itsRecent.size()) ? itsRecent[std::size_t(i - 1)] : "");
}

void QuorvinApp::UpdateRecentMenu()
{
    // Makes the menu afresh from its resource each time, so entries from an earlier list need not
    // be found and removed. SetLanguage uses this too, to have the menu in the new language.
    TDecoratedFrame* frame = GetMainWindow();
    if (!frame)
        return;
    // File, Edit, Arena, Challenge, Options and Help.
    TMenuDescr menu("COMMANDS", 1, 1, 1, 1, 1, 1);
    auto& items = menu.Group(TMenuDescr::FileGroup).front().items;
    // The recent arenas go between the file commands and Exit, after a separator.
    auto exit = std::find_if(items.begin(), items.end(),
                             [](const MenuItemResource& item) { return item.id == CM_EXIT; });
    // The new entries are gathered in a list of their own: adding them to `items` one by one could
    // invalidate `exit`.
    std::vector<MenuItemResource> recent;
    const std::vector<std::string> names = ShortNames(itsRecent);
    for (std::size_t i = 0; i < itsRecent.size(); ++i)
    {
        // Built by appending: g++ 12 at -O3 sees a false overlap in the chained operator+.
        std::string label = "&";
        // The number after "&" is the item's key. The first arena, if named "R&B.qva", gets the
        // label "&1 R&&B.qva".
        label += std::to_string(i + 1);
        label += ' ';
        for (char c : names[i])
        {
            // A "&" of the name is shown, not taken for the item's key.
            if (c == '&')
                label += '&';
            label += c;
        }
        // The id carries the position in itsRecent, which the constructor's handler turns back
        // into an index. The menu therefore has to be made again whenever the list changes.
        const unsigned id = CM_RECENT_FIRST + unsigned(i);
        recent.push_back({label, id});
        // The whole path is the item's status text.
        Resources::AddString(id, itsRecent[i]);
    }
    if (!recent.empty())
    {
        // An entry without text and with id 0 is the separator before Exit. It is added only when
        // there are arenas to set apart.
        recent.push_back({"", 0});
        items.insert(exit, recent.begin(), recent.end());
    }
    // This replaces the whole menu, so the open view's own menu has to be merged in again.
    frame->SetMenuDescr(menu);
    if (auto* view = dynamic_cast<TWindowView*>(frame->GetClientWindow()))
        if (view->GetViewMenu())
            frame->MergeMenu(*view->GetViewMenu());
}

int OwlMain(int argc, char* argv[])
{
    // Declared outside the block so that it outlives the application: `app` is destroyed, with its
    // windows closed, before the function returns.
    int result;
    {
        QuorvinApp app;
        // Only the first argument is looked at, and an empty one counts as none. The file itself
        // is opened later, in InitInstance.
        if (argc > 1 && argv[1] && *argv[1])
            app.SetStartupFile(argv[1]);
        result = app.Run();
    }
    return result;
}
