#pragma once

#include <map>
#include <string>
#include <string_view>

/// The player's progress, kept between sessions: the stars, best run and best of each metric
/// of each challenge and whether it was skipped, and the best score of each sandbox arena (by
/// its content, so that the same arena under another name keeps its best). Kept in one small
/// text file:
///
///     Quorvin progress 1
///     challenge c1-01-crossing 3 250      id, stars, best score
///     challenge c1-02 3 250 90 2 80 2     ... then the best run's ticks and pieces, the
///                                         fewest ticks of a finished run and the fewest
///                                         pieces of a three-star run (0: none yet)
///     challenge c1-03 0 0 0 0 0 0 skipped ... and "skipped" when the player skipped it
///     arena 9f2c0e4a1b3d5e6f 610          the arena's content key, best score
///
/// A record that holds nothing but stars and a best score is written in the first, shorter
/// form, so a file of an older game is written back as it was.
///
/// A newer game may write more fields at the end of a line: after the metrics (and after
/// "skipped" when it is there) of a challenge, after the best score of an arena. They are
/// kept as they were read and written back after the fields this game knows, so that an
/// older game neither sets the newer one's file aside nor drops what it added. A line whose
/// known fields do not read, or of a kind this game does not know, is damaged as before.
///
/// The best run of a challenge is the one with the most stars, then the highest score, then
/// the fewest ticks to the finish, then the fewest pieces: each metric decides only a tie of
/// the ones before it.
class ChallengeProgress
{
public:
    struct Record
    {
        int stars = 0;
        long long best = 0;
        bool played = false;
        /// The best run's ticks to the finish and pieces; 0 when no run has finished.
        long bestTicks = 0;
        int bestPieces = 0;
        /// The fewest ticks of a finished run, the fewest pieces of a three-star run; 0: none.
        long fewestTicks = 0;
        int fewestPieces = 0;
        bool skipped = false;
        /// The fields a newer game wrote after the known ones, space-separated as read;
        /// empty when there were none.
        std::string extra;
    };
    /// One run of a challenge as the progress counts it.
    struct Run
    {
        int stars = 0;
        long long score = 0;
        bool finished = false;
        long ticks = 0;
        int pieces = 0;
    };
    /// Which bests a run set.
    struct NewBests
    {
        bool run = false;    ///< the best run (stars, score, ticks, pieces in that order)
        bool ticks = false;  ///< the fewest ticks to the finish
        bool pieces = false; ///< the fewest pieces of a three-star run
    };

    /// $XDG_DATA_HOME/quorvin/progress.txt, by default ~/.local/share/quorvin/progress.txt.
    static std::string DefaultPath();

    /// Reads the progress file at `path` (which later saves replace). A missing file is a
    /// fresh start. A damaged file is set aside as `path`.damaged (or .damaged.1, .2, … when
    /// that is taken: no copy is ever replaced) and the progress starts afresh. A file that
    /// cannot be read (its permissions, not a regular file) is left where it is and never
    /// written over: the progress of this run is kept only in memory. Both give false, with
    /// a sentence for the player in `warning`.
    bool Load(const std::string& path, std::string& warning);
    /// Takes the records from a progress file's bytes; false with the problem (and the
    /// records left as they were) when the bytes are not a progress file.
    bool ReadText(std::string_view bytes, std::string& problem);
    /// The progress file's bytes.
    std::string Text() const;
    /// Writes the records to the file (creating its folder), merged under a lock with what
    /// another running game saved there since (the merged records are this object's from
    /// then on); false with the reason.
    bool Save(std::string& whyNot);
    /// Takes `other`'s records where they are better: the more stars, the higher best; and
    /// its records' newer fields wherever it has any (the file read last is the newest).
    void Merge(const ChallengeProgress& other);

    Record ForChallenge(const std::string& id) const;
    /// `one` with what is better in `other` (the more stars, the higher best, each metric's
    /// best) taken into it; `other` counts only when it was played or skipped.
    static Record Better(Record one, const Record& other);
    /// The record of the challenge known as `id`, merged with the one kept under
    /// `formerId` (the key files of an older game used: a challenge's file name).
    Record ForChallenge(const std::string& id, const std::string& formerId) const;
    /// Takes the record kept under `formerId` into `id`'s where it is better, so that the
    /// progress a challenge earned under its file's name stays with it. True when it did.
    bool Adopt(const std::string& id, const std::string& formerId);
    Record ForArena(std::string_view arenaFile) const;
    /// Records a finished run; true when its score is a new best (the first run counts).
    bool RecordChallenge(const std::string& id, int stars, long long score);
    /// Records a run with its metrics: the best run and each metric's best as they improve.
    NewBests RecordRun(const std::string& id, const Run& run);
    /// Marks the challenge `id` skipped: the one after it opens as if it had a star.
    bool Skip(const std::string& id);
    bool RecordArena(std::string_view arenaFile, long long score);

    /// What identifies a sandbox arena: a hash of its grid and gravity switch, its notes
    /// left out.
    static std::string ArenaKey(std::string_view arenaFile);

    const std::string& Path() const { return itsPath; }

private:
    std::string itsPath;
    std::map<std::string, Record> itsChallenges;
    std::map<std::string, Record> itsArenas;
    /// Why the file could not be read at Load, when it could not: it is then not written.
    std::string itsUnreadable;
};
