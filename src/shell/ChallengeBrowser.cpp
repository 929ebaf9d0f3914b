#include "shell/ChallengeBrowser.h"

#include "platform/Translate.h"
#include "play/ShareCode.h"
#include "play/SolverFigures.h"

#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengePack.h"
#include "challenge/ChallengeProgress.h"
#include "challenge/ReworkedChallenges.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/TListBox.h"
#include "shell/ChallengeHelp.h"
#include "shell/ChallengePictures.h"
#include "shell/CommandIds.h"
#include "shell/FigureText.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace
{
/// The entry of a challenge that was read.
void Describe(const Challenge& c, ChallengeBrowser::Entry& e)
{
    e.chapter = c.chapter;
    e.chapterTitle = c.ShownChapterTitle();
    e.title = c.ShownTitle();
    e.lesson = c.ShownLesson();
    e.key = ShareCode::IdentityText(ShareCode::Identity(c));
    e.twoStarScore = c.twoStarScore;
    e.threeStarScore = c.threeStarScore;
    e.tickLimit = c.tickLimit;
    e.arena = c.arena;
    std::map<int, int> counts;
    for (const ChallengePiece& piece : c.pieces)
        counts[std::atoi(piece.record.c_str())] += piece.count;
    e.pieces.clear();
    for (const TileKind& kind : TileKinds())
        if (auto it = counts.find(kind.type); it != counts.end())
            e.pieces += (e.pieces.empty() ? "" : ", ") +
                        TrArgs("%1 %2", {std::to_string(it->second), Tr(kind.editName)});
}

void TakeProgress(const ChallengeProgress::Record& r, ChallengeBrowser::Entry& e)
{
    e.stars = r.stars;
    e.best = r.best;
    e.played = r.played;
    e.skipped = r.skipped;
    e.bests = ChallengeHelp::BrowserText(r);
}

/// Which of `entries[first, last)` are open: a challenge when the one before it in its
/// chapter has a star, the first of a chapter when every challenge of the chapter before
/// has one.
void OpenInTurn(std::vector<ChallengeBrowser::Entry>& entries, std::size_t first, std::size_t last)
{
    bool previousChapterDone = true;
    bool chapterDone = true;
    for (std::size_t i = first; i < last; ++i)
    {
        ChallengeBrowser::Entry& e = entries[i];
        const bool firstOfChapter =
            i == first || entries[i - 1].chapter != e.chapter || !entries[i - 1].problem.empty();
        if (firstOfChapter)
        {
            if (i > first)
                previousChapterDone = chapterDone;
            chapterDone = true;
            e.open = previousChapterDone;
        }
        else
            e.open = entries[i - 1].open && (entries[i - 1].stars > 0 || entries[i - 1].skipped);
        if (!e.problem.empty())
            e.open = false;
        chapterDone = chapterDone && (e.stars > 0 || e.skipped);
    }
}
} // namespace

std::vector<ChallengeBrowser::Entry> ChallengeBrowser::Scan(const std::string& folder,
                                                            const ChallengeProgress& progress)
{
    std::vector<Entry> entries;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".qvc")
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
    {
        Entry e;
        e.path = file.string();
        e.id = file.stem().string();
        e.title = e.id;
        std::string bytes;
        std::string why;
        Challenge c;
        if (!FileService::ReadRegularFile(e.path, Challenge::kMaxFileSize, bytes, why))
            e.problem = why;
        else if (!Challenge::Read(bytes, c, why))
            e.problem = why;
        else
            Describe(c, e);
        // Progress is kept by the challenge's identity; an older game kept it by file name,
        // and a reworked challenge had another identity before.
        ChallengeProgress::Record record = progress.ForChallenge(e.key, e.id);
        if (const std::string earlier = ReworkedChallenges::EarlierIdentity(e.id); !earlier.empty())
            record = ChallengeProgress::Better(record, progress.ForChallenge(earlier));
        TakeProgress(record, e);
        ChallengeHelp::AddPar(e.path, e.bests);
        entries.push_back(e);
    }
    // Refused files go last, in a chapter of their own.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b)
                     {
                         const int ca = a.problem.empty() ? a.chapter : 1 << 30;
                         const int cb = b.problem.empty() ? b.chapter : 1 << 30;
                         return ca < cb;
                     });
    OpenInTurn(entries, 0, entries.size());
    return entries;
}

std::vector<ChallengeBrowser::Entry> ChallengeBrowser::Scan(const std::string& folder,
                                                            const std::string& packsFolder,
                                                            const ChallengeProgress& progress)
{
    std::vector<Entry> entries = Scan(folder, progress);
    if (packsFolder.empty())
        return entries;
    int group = 0;
    for (const std::string& packFolder : ChallengePack::Installed(packsFolder))
    {
        ++group;
        const std::size_t first = entries.size();
        ChallengePack pack;
        std::string why;
        if (!ChallengePack::ReadFolder(packFolder, pack, why))
        {
            Entry e;
            e.group = group;
            e.path = packFolder;
            e.id = std::filesystem::path(packFolder).filename().string();
            e.title = e.pack = e.id;
            e.problem = why;
            entries.push_back(e);
            continue;
        }
        for (const PackChallenge& c : pack.challenges)
        {
            Entry e;
            e.group = group;
            e.pack = pack.title;
            e.author = pack.author;
            e.path = packFolder + "/" + c.name;
            e.id = std::filesystem::path(c.name).stem().string();
            Describe(c.challenge, e);
            // A pack's challenges were never kept by file name: only the identity counts.
            TakeProgress(progress.ForChallenge(e.key), e);
            entries.push_back(e);
        }
        OpenInTurn(entries, first, entries.size());
    }
    return entries;
}

std::vector<ChallengeBrowser::Entry> ChallengeBrowser::Scan(const std::string& folder,
                                                            const std::string& myFolder,
                                                            const std::string& packsFolder,
                                                            const ChallengeProgress& progress)
{
    std::vector<Entry> entries = Scan(folder, progress);
    if (!myFolder.empty())
    {
        // The player's own are all open: who made them has solved them.
        std::vector<Entry> mine = Scan(myFolder, progress);
        for (Entry& e : mine)
        {
            e.group = 1;
            e.mine = true;
            e.open = e.problem.empty();
            entries.push_back(std::move(e));
        }
    }
    std::vector<Entry> packs = Scan("", packsFolder, progress);
    for (Entry& e : packs)
    {
        e.group += 1;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string ChallengeBrowser::DefaultFolder()
{
    return QVFuncs::ExeDirectory() + "challenges";
}

std::string ChallengeBrowser::MyFolder()
{
    return std::filesystem::path(ChallengeProgress::DefaultPath()).parent_path().string() +
           "/challenges";
}

int ChallengeBrowser::NextAfter(const std::vector<Entry>& entries, const std::string& path)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].path == path)
        {
            for (std::size_t j = i + 1; j < entries.size() && entries[j].group == entries[i].group;
                 ++j)
                if (entries[j].open && entries[j].problem.empty())
                    return int(j);
            return -1;
        }
    return -1;
}

const char* ChallengeBrowser::FirstRunText()
{
    return Tr("Welcome to Quorvin! Each challenge gives you a few pieces to place so that the "
              "ball reaches the finish: start with the first chapter, or press Sandbox to build "
              "an arena of your own.");
}

std::string ChallengeBrowser::Details(const Entry& e)
{
    if (!e.problem.empty())
        return "";
    std::string text =
        e.played ? TrArgs("Best score: %1", {FigureText::Grouped(e.best)}) : Tr("Not played yet");
    text += "\n" + TrArgs("Two stars at %1, three at %2", {FigureText::Grouped(e.twoStarScore),
                                                           FigureText::Grouped(e.threeStarScore)});
    text += "\n" + (e.tickLimit > 0 ? TrArgs("Tick limit: %1", {FigureText::Grouped(e.tickLimit)})
                                    : Tr("No tick limit"));
    if (!e.pieces.empty())
        text += "\n" + TrArgs("Pieces: %1", {e.pieces});
    // The list's line is often too narrow for the par at its end: it is told here too.
    if (SolverFigures figures; ChallengeHelp::FiguresBeside(e.path, figures))
        text += "\n" + TrArgs("Par: %1", {ChallengeHelp::ParFigures(figures)});
    return text;
}

std::shared_ptr<const TBitmap> ChallengeBrowser::Icon(int entry) const
{
    return entry >= 0 && entry < int(itsIcons.size()) ? itsIcons[std::size_t(entry)] : nullptr;
}

void ChallengeBrowser::RegisterResources()
{
    using K = ControlKind;
    DialogResource d;
    d.caption = QV_TR_MARK("Challenges");
    d.cx = 372;
    d.cy = 232;
    d.controls = {
        {K::LeftText, IDC_CHALLENGE_INTRO,
         QV_TR_MARK("Choose a challenge; solving one opens the next."), 8, 6, 356, 18},
        {K::ListBox, IDC_CHALLENGE_LIST, "", 8, 26, 200, 178},
        {K::Picture, IDC_CHALLENGE_PICTURE, "", 214, 26, 150, 80},
        {K::Picture, IDC_CHALLENGE_STAR_PICTURE, "", 214, 108, 150, 16},
        {K::LeftText, IDC_CHALLENGE_DETAILS, "", 214, 126, 150, 40},
        {K::LeftText, IDC_CHALLENGE_LESSON, "", 214, 168, 150, 36},
        {K::DefButton, IDOK, QV_TR_MARK("Play"), 166, 212, 62, 14},
        {K::Button, IDC_CHALLENGE_SANDBOX, QV_TR_MARK("Sandbox"), 234, 212, 62, 14},
        {K::Button, IDCANCEL, QV_TR_MARK("Close"), 302, 212, 62, 14},
    };
    Resources::AddDialog("IDD_CHALLENGES", d);
}

ChallengeBrowser::ChallengeBrowser(TWindow* parent, const std::string& folder,
                                   const ChallengeProgress& progress,
                                   const std::string& packsFolder, const std::string& myFolder)
    : TDialog(parent, "IDD_CHALLENGES"), itsEntries(Scan(folder, myFolder, packsFolder, progress)),
      pItsList(std::make_unique<TListBox>(this, IDC_CHALLENGE_LIST))
{
    OnCommand(IDC_CHALLENGE_SANDBOX, [this] { CloseWindow(IDC_CHALLENGE_SANDBOX); });
    for (const Entry& e : itsEntries)
        itsIcons.push_back(e.problem.empty()
                               ? ChallengePictures::Thumbnail(e.arena, {kIconWidth, kIconHeight})
                               : nullptr);
}

ChallengeBrowser::~ChallengeBrowser() {}

std::string ChallengeBrowser::Line(const Entry& e)
{
    if (!e.problem.empty())
        return "      " +
               TrArgs("%1 cannot be played: %2", {e.id + (e.group > 0 ? "" : ".qvc"), e.problem});
    std::string stars;
    for (int i = 0; i < 3; ++i)
        stars += i < e.stars ? "\u2605" : "\u2606";
    std::string line = "   " + stars + "   " + e.title;
    if (!e.open)
        line += "   " + std::string(Tr("(locked)"));
    else if (!e.bests.empty())
        line += "   " + e.bests;
    return line;
}

void ChallengeBrowser::SetupWindow()
{
    TDialog::SetupWindow();
    itsLineEntries.clear();
    pItsList->ClearList();
    int chosen = -1;
    std::map<int, bool> multiChapter;
    for (std::size_t i = 1; i < itsEntries.size(); ++i)
        if (itsEntries[i].group == itsEntries[i - 1].group &&
            itsEntries[i].chapter != itsEntries[i - 1].chapter)
            multiChapter[itsEntries[i].group] = true;
    for (std::size_t i = 0; i < itsEntries.size(); ++i)
    {
        const Entry& e = itsEntries[i];
        const bool newGroup = i == 0 || itsEntries[i - 1].group != e.group;
        if (newGroup && e.group > 0)
        {
            pItsList->AddString(e.mine             ? std::string(Tr("My challenges"))
                                : e.author.empty() ? TrArgs("Pack: %1", {e.pack})
                                                   : TrArgs("Pack: %1, by %2", {e.pack, e.author}));
            itsLineEntries.push_back(-1);
        }
        const bool newChapter = newGroup || itsEntries[i - 1].chapter != e.chapter ||
                                itsEntries[i - 1].problem.empty() != e.problem.empty();
        // A pack's chapters get headings only when it has more than one; a refused pack has
        // its pack's heading.
        const bool titled = e.group == 0 || (e.problem.empty() && multiChapter[e.group] && !e.mine);
        if (newChapter && titled)
        {
            std::string heading =
                e.problem.empty()
                    ? (e.chapterTitle.empty()
                           ? TrArgs("Chapter %1", {std::to_string(e.chapter)})
                           : TrArgs("Chapter %1: %2", {std::to_string(e.chapter), e.chapterTitle}))
                    : Tr("Files that cannot be played");
            pItsList->AddString(heading);
            itsLineEntries.push_back(-1);
        }
        pItsList->AddString(Line(e));
        itsLineEntries.push_back(int(i));
        if (chosen < 0 && e.open && e.stars < 3)
            chosen = int(i);
    }
    if (ControlState* list = Control(IDC_CHALLENGE_LIST))
    {
        list->itemPictures.assign(itsLineEntries.size(), nullptr);
        list->itemDimmed.assign(itsLineEntries.size(), false);
        for (std::size_t line = 0; line < itsLineEntries.size(); ++line)
        {
            list->itemPictures[line] = Icon(itsLineEntries[line]);
            // A locked challenge is greyed, but may be chosen to read why it is locked.
            const int entry = itsLineEntries[line];
            list->itemDimmed[line] = entry >= 0 && itsEntries[std::size_t(entry)].problem.empty() &&
                                     !itsEntries[std::size_t(entry)].open;
        }
        ControlChanged(IDC_CHALLENGE_LIST);
    }
    if (itsFirstRun)
        SetDlgItemText(IDC_CHALLENGE_INTRO, FirstRunText());
    if (itsEntries.empty())
    {
        pItsList->AddString(Tr("No challenges were found in the game's challenges folder."));
        itsLineEntries.push_back(-1);
    }
    if (chosen < 0 && !itsEntries.empty() && itsEntries[0].open)
        chosen = 0;
    if (chosen >= 0)
        pItsList->SetSelIndex(LineOfEntry(chosen));
    ShowLesson();
}

int ChallengeBrowser::EntryOfLine(int line) const
{
    return line >= 0 && line < int(itsLineEntries.size()) ? itsLineEntries[std::size_t(line)] : -1;
}

// Needs a real entry index; -1 would find the first heading.
int ChallengeBrowser::LineOfEntry(int entry) const
{
    for (std::size_t i = 0; i < itsLineEntries.size(); ++i)
        if (itsLineEntries[i] == entry)
            return int(i);
    return -1;
}

void ChallengeBrowser::ShowLesson()
{
    const int entry = EntryOfLine(pItsList->GetSelIndex());
    std::string text;
    std::string details;
    std::shared_ptr<const TBitmap> picture;
    std::shared_ptr<const TBitmap> stars;
    if (entry >= 0)
    {
        const Entry& e = itsEntries[std::size_t(entry)];
        if (!e.problem.empty())
            text = e.problem;
        else if (!e.open)
            text = Tr("Locked: earn a star in the challenge before it to open this one.");
        else
            text = e.lesson;
        details = Details(e);
        if (e.problem.empty())
        {
            picture = ChallengePictures::Thumbnail(e.arena, {kPictureWidth, kPictureHeight});
            stars = std::make_shared<TBitmap>(
                ChallengePictures::Stars(e.stars, kStarSize, kPictureBackground));
        }
    }
    SetDlgItemText(IDC_CHALLENGE_LESSON, text);
    SetDlgItemText(IDC_CHALLENGE_DETAILS, details);
    for (auto [id, bitmap] :
         {std::pair{IDC_CHALLENGE_PICTURE, picture}, std::pair{IDC_CHALLENGE_STAR_PICTURE, stars}})
        if (ControlState* c = Control(id))
        {
            c->picture = bitmap;
            ControlChanged(id);
        }
}

void ChallengeBrowser::EvListSelection(int id, bool activated)
{
    if (id != IDC_CHALLENGE_LIST)
        return;
    ShowLesson();
    if (activated)
        CmOk();
}

bool ChallengeBrowser::CanClose()
{
    const int entry = EntryOfLine(pItsList->GetSelIndex());
    if (entry < 0 || !itsEntries[std::size_t(entry)].open)
    {
        MessageBeep(0);
        if (entry < 0)
            SetDlgItemText(IDC_CHALLENGE_LESSON, Tr("Choose a challenge in the list."));
        return false;
    }
    itsChosen = entry;
    return true;
}

// Null until CanClose has accepted a choice. The pointer leads into itsEntries, so it must not be
// used after the dialog is gone.
const ChallengeBrowser::Entry* ChallengeBrowser::Chosen() const
{
    return itsChosen >= 0 ? &itsEntries[std::size_t(itsChosen)] : nullptr;
}
