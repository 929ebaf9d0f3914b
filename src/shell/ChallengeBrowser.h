#pragma once

#include "platform/TDialog.h"

#include <memory>
#include <string>
#include <vector>

class ChallengeProgress;
class TListBox;

/// The "Challenges" dialog: the chapters and their challenges with the stars earned. A
/// challenge is open when the one before it in its chapter has a star; the first of a
/// chapter when every challenge of the chapter before has one (the first chapter's first is
/// always open). Play (or a double click) on an open challenge closes it with IDOK.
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
        bool skipped = false; ///< skipped by the player: the next one opens as after a star
        std::string bests;    ///< the bests of each metric and the skip (ChallengeHelp)
    };

    /// The challenges in `folder` (its *.qvc files) by chapter and then by file name, with
    /// `progress`'s stars, and which of them are open.
    static std::vector<Entry> Scan(const std::string& folder, const ChallengeProgress& progress);
    /// Scan's challenges, then those of each pack installed in `packsFolder`
    /// (ChallengePack::Installed) in the pack's order. A pack's challenges open in turn as a
    /// folder's do, chapter by chapter in the pack's order; a pack that cannot be read is one
    /// refused entry.
    static std::vector<Entry> Scan(const std::string& folder, const std::string& packsFolder,
                                   const ChallengeProgress& progress);
    /// The folder of the challenges that come with the game: "challenges" beside the
    /// executable.
    static std::string DefaultFolder();

    /// A browser of `folder`'s challenges and of the packs installed in `packsFolder` (none
    /// when it is empty); `progress` is not owned.
    ChallengeBrowser(TWindow* parent, const std::string& folder, const ChallengeProgress& progress,
                     const std::string& packsFolder = "");
    ~ChallengeBrowser() override;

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

private:
    void ShowLesson();

    std::vector<Entry> itsEntries;
    std::vector<int> itsLineEntries;
    std::unique_ptr<TListBox> pItsList;
    int itsChosen = -1;
};
