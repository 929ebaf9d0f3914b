#include "shell/ChallengeBrowser.h"

#include "play/ShareCode.h"

#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengePack.h"
#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/TListBox.h"
#include "shell/ChallengeHelp.h"
#include "shell/CommandIds.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{
/// The entry of a challenge that was read.
void Describe(const Challenge& c, ChallengeBrowser::Entry& e)
{
    e.chapter = c.chapter;
    e.chapterTitle = c.chapterTitle;
    e.title = c.title;
    e.lesson = c.lesson;
    e.key = ShareCode::IdentityText(ShareCode::Identity(c));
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
        // Progress is kept by the challenge's identity; an older game kept it by file name.
        TakeProgress(progress.ForChallenge(e.key, e.id), e);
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

std::string ChallengeBrowser::DefaultFolder()
{
    return QVFuncs::ExeDirectory() + "challenges";
}

ChallengeBrowser::ChallengeBrowser(TWindow* parent, const std::string& folder,
                                   const ChallengeProgress& progress,
                                   const std::string& packsFolder)
    : TDialog(parent, "IDD_CHALLENGES"), itsEntries(Scan(folder, packsFolder, progress)),
      pItsList(std::make_unique<TListBox>(this, IDC_CHALLENGE_LIST))
{
}

ChallengeBrowser::~ChallengeBrowser() {}

std::string ChallengeBrowser::Line(const Entry& e)
{
    if (!e.problem.empty())
        return "      " + e.id + (e.group > 0 ? "" : ".qvc") + " cannot be played: " + e.problem;
    std::string stars;
    for (int i = 0; i < 3; ++i)
        stars += i < e.stars ? "\u2605" : "\u2606";
    std::string line = "   " + stars + "   " + e.title;
    if (!e.open)
        line += "   (locked)";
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
            pItsList->AddString("Pack: " + e.pack + (e.author.empty() ? "" : ", by " + e.author));
            itsLineEntries.push_back(-1);
        }
        const bool newChapter = newGroup || itsEntries[i - 1].chapter != e.chapter ||
                                itsEntries[i - 1].problem.empty() != e.problem.empty();
        // A pack's chapters get headings only when it has more than one; a refused pack has
        // its pack's heading.
        const bool titled = e.group == 0 || (e.problem.empty() && multiChapter[e.group]);
        if (newChapter && titled)
        {
            std::string heading = e.problem.empty()
                                      ? "Chapter " + std::to_string(e.chapter) +
                                            (e.chapterTitle.empty() ? "" : ": " + e.chapterTitle)
                                      : "Files that cannot be played";
            pItsList->AddString(heading);
            itsLineEntries.push_back(-1);
        }
        pItsList->AddString(Line(e));
        itsLineEntries.push_back(int(i));
        if (chosen < 0 && e.open && e.stars < 3)
            chosen = int(i);
    }
    if (itsEntries.empty())
    {
        pItsList->AddString("No challenges were found in the game's challenges folder.");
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
    if (entry >= 0)
    {
        const Entry& e = itsEntries[std::size_t(entry)];
        if (!e.problem.empty())
            text = e.problem;
        else if (!e.open)
            text = "Locked: earn a star in the challenge before it to open this one.";
        else
            text = e.lesson;
    }
    SetDlgItemText(IDC_CHALLENGE_LESSON, text);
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
            SetDlgItemText(IDC_CHALLENGE_LESSON, "Choose a challenge in the list.");
        return false;
    }
    itsChosen = entry;
    return true;
}

const ChallengeBrowser::Entry* ChallengeBrowser::Chosen() const
{
    return itsChosen >= 0 ? &itsEntries[std::size_t(itsChosen)] : nullptr;
}
