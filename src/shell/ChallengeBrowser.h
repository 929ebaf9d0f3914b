#pragma once

#include "platform/TDialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChallengeProgress;
class TBitmap;
class TListBox;

/// The "Challenges" dialog: the chapters and their challenges, each with a thumbnail of its
/// arena and the stars earned; beside the list the chosen one's larger picture, its stars
/// drawn large, its best score, targets, tick limit and pieces, and its lesson. A challenge
/// is open when the one before it in its chapter has a star; the first of a chapter when
/// every challenge of the chapter before has one (the first chapter's first is always open).
/// The challenges the player made (MyFolder) follow the game's own under "My challenges",
/// all open. Play (or a double click) on an open challenge closes it with IDOK; Sandbox
/// closes it with IDC_CHALLENGE_SANDBOX, for an arena of the player's own.
class ChallengeBrowser : public TDialog
{
public:
    /// One challenge file of the folder.
    struct Entry
    {
        std::string path;
        std::string id;  ///< the file's name without folder and ".qvc"
        std::string key; ///< the challenge's identity: its key in the progress
        int chapter = 0;
        std::string chapterTitle;
        std::string title;
        std::string lesson;
        std::string problem; ///< why the file is refused; empty when it was read
        /// 0 for the challenges that come with the game, 1 and on for each installed pack.
        int group = 0;
        std::string pack; ///< the pack's title (its folder's name when it is refused)
        std::string author;
        int stars = 0;
        long long best = 0;
        bool played = false;
        bool open = false;
        bool mine = false; ///< one of the player's own (MyFolder)
        long twoStarScore = 0;
        long threeStarScore = 0;
        long tickLimit = 0;
        std::string pieces;   ///< "2 Ramp, 1 Bumper"
        std::string arena;    ///< the challenge's arena file, for its thumbnail
        bool skipped = false; ///< skipped by the player: the next one opens as after a star
        std::string bests;    ///< the bests of each metric and the skip (ChallengeHelp)
    };

    /// Pixels of a thumbnail in the list, and of the chosen challenge's picture.
    static constexpr int kIconWidth = 52;
    static constexpr int kIconHeight = 36;
    static constexpr int kPictureWidth = 221;
    static constexpr int kPictureHeight = 153;
    /// Pixels of a star drawn beside the picture.
    static constexpr int kStarSize = 28;
    /// The window's background behind the stars drawn large.
    static constexpr std::uint32_t kPictureBackground = 0xEFEFEFu;

    /// The challenges in `folder` (its *.qvc files) by chapter and then by file name, with
    /// `progress`'s stars, and which of them are open.
    static std::vector<Entry> Scan(const std::string& folder, const ChallengeProgress& progress);
    /// Scan's challenges, then those of each pack installed in `packsFolder`
    /// (ChallengePack::Installed) in the pack's order. A pack's challenges open in turn as a
    /// folder's do, chapter by chapter in the pack's order; a pack that cannot be read is one
    /// refused entry.
    static std::vector<Entry> Scan(const std::string& folder, const std::string& packsFolder,
                                   const ChallengeProgress& progress);
    /// Scan's challenges, then the player's own in `myFolder` under "My challenges" (group
    /// 1, each open), then the installed packs (groups 2 and on).
    static std::vector<Entry> Scan(const std::string& folder, const std::string& myFolder,
                                   const std::string& packsFolder,
                                   const ChallengeProgress& progress);
    /// The folder of the challenges that come with the game: "challenges" beside the
    /// executable.
    static std::string DefaultFolder();
    /// The folder of the challenges the player makes: "challenges" in the game's data folder
    /// ($XDG_DATA_HOME/quorvin/challenges).
    static std::string MyFolder();
    /// The entry to play after the one of file `path`: the next of its group that can be
    /// played (open and read), or -1 when it was the last or `path` is none of them.
    static int NextAfter(const std::vector<Entry>& entries, const std::string& path);
    /// The details shown beside the list for `entry`: best score, targets, tick limit and
    /// pieces, a line each.
    static std::string Details(const Entry& entry);
    /// The first line of the window on the game's first start.
    static const char* FirstRunText();

    /// A browser of `folder`'s challenges and of the packs installed in `packsFolder` (none
    /// when it is empty); `progress` is not owned.
    ChallengeBrowser(TWindow* parent, const std::string& folder, const ChallengeProgress& progress,
                     const std::string& packsFolder = "", const std::string& myFolder = "");
    ~ChallengeBrowser() override;

    /// Registers the dialog's resource, "IDD_CHALLENGES".
    static void RegisterResources();
    /// Shows the first start's welcome as the window's first line.
    void SetFirstRun(bool firstRun) { itsFirstRun = firstRun; }
    /// Fills the list; chooses the first open challenge without three stars.
    void SetupWindow() override;
    /// Play: only an open challenge that was read can be played; else a beep and the reason.
    bool CanClose() override;
    void EvListSelection(int id, bool activated) override;

    const std::vector<Entry>& Entries() const { return itsEntries; }
    /// The list's lines.
    static std::string Line(const Entry& entry);
    /// The entry of list line `line`, or -1 for a chapter's heading.
    int EntryOfLine(int line) const;
    /// The list line of entry `entry`.
    int LineOfEntry(int entry) const;
    /// The challenge chosen with Play, or null.
    const Entry* Chosen() const;
    TListBox* List() const { return pItsList.get(); }

    /// The thumbnail of entry `entry` in the list, or null (none drawn: no picture codec).
    std::shared_ptr<const TBitmap> Icon(int entry) const;

private:
    void ShowLesson();

    bool itsFirstRun = false;
    std::vector<std::shared_ptr<const TBitmap>> itsIcons;
    std::vector<Entry> itsEntries;
    std::vector<int> itsLineEntries;
    std::unique_ptr<TListBox> pItsList;
    int itsChosen = -1;
};
