/*
 * Exercises ChallengeProgress against real files in a temporary folder, from first load to merged
 * saves. The usual path through a test is to place bytes on disk or start with no file, load them,
 * record some results, save, and then check the outcome through a second object or the raw bytes.
 * A fixture owns the folder, so tests share no files. Damaged files, a pipe in place of the file,
 * a read-only folder and two processes saving at once each get a test, and the last one checks the
 * default path through environment variables alone.
 */
#include "challenge/ChallengeProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/// A fresh folder for one test's progress file.
class ChallengeProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char folder[] = "/tmp/quorvin-progress-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        itsFolder = folder;
        itsPath = itsFolder + "/quorvin/progress.txt";
    }
    void TearDown() override
    {
        // Write permission comes back first because one test leaves the subfolder at mode 0555,
        // and rm cannot delete entries from such a folder as a normal user.
        std::system(("chmod -R u+w " + itsFolder + "; rm -rf " + itsFolder).c_str());
    }

    // The mkdir result is ignored because the subfolder may already exist from an earlier call.
    // Any file at the path is replaced whole, and binary mode keeps the bytes exact.
    void Write(const std::string& path, const std::string& bytes)
    {
        ::mkdir((itsFolder + "/quorvin").c_str(), 0755);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened comes back as an empty string, the same as an empty file.
    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string itsFolder;
    // Lies in a subfolder that SetUp does not create, so a test that saves first also checks that
    // Save makes it.
    std::string itsPath;
};

using namespace std::string_literals;

/// " x" `n` times: a line's fields.
std::string Words(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += " x";
    return s;
}

// Ends in a digit with no line end after it, so a test can append notes or change the last
// character directly.
const char* const kArena = "19970705\r\n3 1\r\n\r\n 3 0 0\r\n 6 3 0 370\r\n 7 0 0\r\n1";

TEST_F(ChallengeProgressTest, RecordsSurviveASaveAndBestsOnlyGrow)
{
    ChallengeProgress progress;
    std::string warning;
    ASSERT_TRUE(progress.Load(itsPath, warning)) << "a missing file is a fresh start";
    EXPECT_FALSE(progress.ForChallenge("c1-01").played);
    EXPECT_TRUE(progress.RecordChallenge("c1-01", 2, 120)) << "the first run is a best";
    EXPECT_FALSE(progress.RecordChallenge("c1-01", 1, 80));
    EXPECT_TRUE(progress.RecordChallenge("c1-01", 3, 200));
    EXPECT_FALSE(progress.RecordChallenge("c1-01", 1, 200)) << "an equal score is no new best";
    EXPECT_TRUE(progress.RecordArena(kArena, 50));
    std::string why;
    ASSERT_TRUE(progress.Save(why)) << why << ": the folder is made";

    ChallengeProgress again;
    ASSERT_TRUE(again.Load(itsPath, warning));
    // Both values come from the third run. The fourth had 1 star at the same 200 points and
    // lowered nothing.
    EXPECT_EQ(again.ForChallenge("c1-01").stars, 3);
    EXPECT_EQ(again.ForChallenge("c1-01").best, 200);
    EXPECT_EQ(again.ForArena(kArena).best, 50);
    // A space separates the fields of a saved line, so this id would be read back as two fields.
    EXPECT_FALSE(again.RecordChallenge("bad id", 3, 1)) << "ids have no spaces";
}

TEST_F(ChallengeProgressTest, AnArenaIsKnownByItsGridNotItsNotesOrLineEnds)
{
    const std::string arena = kArena;
    const std::string key = ChallengeProgress::ArenaKey(arena);
    EXPECT_EQ(ChallengeProgress::ArenaKey(arena + "\r\nsome notes"), key);
    std::string lf;
    for (char c : arena)
        if (c != '\r')
            lf += c;
    EXPECT_EQ(ChallengeProgress::ArenaKey(lf), key);
    std::string other = arena;
    other.back() = '0'; // gravity off
    EXPECT_NE(ChallengeProgress::ArenaKey(other), key);
}

TEST_F(ChallengeProgressTest, ADamagedFileIsSetAsideAndProgressStartsAfresh)
{
    // The empty string must stay first, as the loop compares the first copy with cases[0]. The
    // others include 4 stars, a missing or negative score, a number too large for 64 bits and an
    // unknown kind of line. The string with \0 needs the s suffix, or it would end at that byte.
    const std::string cases[] = {
        "", "Quorvin progress 2\n", "Quorvin progress 1\nchallenge c1 4 10\n",
        "Quorvin progress 1\nchallenge c1 3\n", "Quorvin progress 1\narena k -5\n",
        "Quorvin progress 1\nchallenge c1 3 99999999999999999999\n",
        // Longer lines whose known fields are damaged, or whose
        // added fields are no words, are still damaged.
        "Quorvin progress 1\nchallenge c1 3 250 90 2 80\n",
        "Quorvin progress 1\nchallenge c1 3 250 90 x 80 2 newer\n",
        "Quorvin progress 1\nchallenge c1 3 250 90 2 80 2 a\x01z\n",
        "Quorvin progress 1\narena k 5 a\0z\n"s, "Quorvin progress 1\narena k 5" + Words(65) + "\n",
        "Quorvin progress 1\nghost c1 3 250\n"};
    // Counts the copies already set aside and so gives the next name: 0 expects
    // progress.txt.damaged, 1 expects progress.txt.damaged.1, and the twelfth case expects
    // progress.txt.damaged.11.
    int n = 0;
    for (const std::string& bytes : cases)
    {
        Write(itsPath, bytes);
        ChallengeProgress progress;
        std::string warning;
        EXPECT_FALSE(progress.Load(itsPath, warning)) << bytes;
        EXPECT_NE(warning.find("starts afresh"), std::string::npos) << warning;
        // Every damaged copy is kept: the first as .damaged, the next ones numbered.
        const std::string aside = itsPath + ".damaged" + (n ? "." + std::to_string(n) : "");
        EXPECT_EQ(Slurp(aside), bytes) << "the damaged file is kept";
        EXPECT_EQ(Slurp(itsPath + ".damaged"), cases[0]) << "the first copy is not replaced";
        EXPECT_NE(warning.find(aside), std::string::npos) << warning;
        ++n;
        EXPECT_FALSE(progress.ForChallenge("c1").played);
        std::string why;
        // Once the damaged file has been moved aside, the same object may save to the path again,
        // unlike after the refused pipe in a later test.
        progress.RecordChallenge("c1", 1, 5);
        EXPECT_TRUE(progress.Save(why)) << why;
        ChallengeProgress again;
        EXPECT_TRUE(again.Load(itsPath, warning)) << warning;
        EXPECT_EQ(again.ForChallenge("c1").best, 5);
    }
}

// A newer game writes more fields at the end of its lines: this one reads what it knows of
// them, and writes the rest back after its own fields, also when it changes the record.
TEST_F(ChallengeProgressTest, ANewerGamesLongerLinesAreReadAndTheirFieldsWrittenBack)
{
    // Six numbers follow the id in the long form, then an optional skipped word, then the newer
    // fields. For c1 that leaves "7 ghost=on", and for c2 it leaves "3". An arena line has one
    // known number, so "12 x" is extra.
    const std::string newer = "Quorvin progress 1\n"
                              "challenge c1 2 120 90 2 80 2 7 ghost=on\n"
                              "challenge c2 1 40 0 0 0 0 skipped 3\n"
                              "challenge c3 3 300 100 1 100 1\n"
                              "arena 9f2c0e4a1b3d5e6f 610 12 x\n";
    Write(itsPath, newer);
    ChallengeProgress progress;
    std::string warning;
    ASSERT_TRUE(progress.Load(itsPath, warning)) << warning;
    const auto c1 = progress.ForChallenge("c1");
    EXPECT_EQ(c1.stars, 2);
    EXPECT_EQ(c1.best, 120);
    EXPECT_EQ(c1.bestTicks, 90);
    EXPECT_EQ(c1.fewestPieces, 2);
    EXPECT_FALSE(c1.skipped);
    EXPECT_TRUE(progress.ForChallenge("c2").skipped);
    EXPECT_EQ(progress.Text(), newer) << "read and written back the same";

    // A better run changes the known fields; the newer fields stay behind them.
    progress.RecordRun("c1", {3, 200, true, 70, 1});
    // This call passes only stars and score, so the four zeros and the skipped word stay in the
    // line for c2.
    progress.RecordChallenge("c2", 2, 50);
    std::string why;
    ASSERT_TRUE(progress.Save(why)) << why;
    EXPECT_EQ(Slurp(itsPath), "Quorvin progress 1\n"
                              "challenge c1 3 200 70 1 70 1 7 ghost=on\n"
                              "challenge c2 2 50 0 0 0 0 skipped 3\n"
                              "challenge c3 3 300 100 1 100 1\n"
                              "arena 9f2c0e4a1b3d5e6f 610 12 x\n");
    EXPECT_FALSE(std::filesystem::exists(itsPath + ".damaged"));

    // A newer game saves again meanwhile: under the lock its fields are taken, and a short
    // record that gains newer fields is written in the long form, so it reads back.
    Write(itsPath, "Quorvin progress 1\n"
                   "challenge c1 3 200 70 1 70 1 8 ghost=off\n"
                   "challenge c4 1 10 0 0 0 0 new\n");
    // Memory still holds c1 with "7 ghost=on" and also c2, which the file now lacks. The save has
    // to take c1's extra fields and all of c4 from the file, yet keep c2 from memory.
    progress.RecordChallenge("c5", 1, 5);
    ASSERT_TRUE(progress.Save(why)) << why;
    ChallengeProgress again;
    ASSERT_TRUE(again.Load(itsPath, warning)) << warning;
    EXPECT_EQ(again.ForChallenge("c1").extra, "8 ghost=off");
    EXPECT_EQ(again.ForChallenge("c4").extra, "new");
    EXPECT_EQ(again.ForChallenge("c4").best, 10);
    EXPECT_EQ(again.ForChallenge("c2").extra, "3");
    EXPECT_NE(Slurp(itsPath).find("challenge c5 1 5\n"), std::string::npos)
        << "a record without newer fields keeps the short form";
}

TEST_F(ChallengeProgressTest, APipeIsRefusedWithoutWaitingAndAReadOnlyFolderSaysWhy)
{
    ::mkdir((itsFolder + "/quorvin").c_str(), 0755);
    // Opening a pipe to read normally blocks until a writer appears. There is none here, so a Load
    // that waited would hang the test.
    ASSERT_EQ(::mkfifo(itsPath.c_str(), 0644), 0);
    ChallengeProgress progress;
    std::string warning;
    EXPECT_FALSE(progress.Load(itsPath, warning));
    EXPECT_NE(warning.find("pipe"), std::string::npos) << warning;
    // A file that cannot be read is left as it is, and never written over in this run.
    progress.RecordChallenge("c1", 1, 5);
    std::string refused;
    EXPECT_FALSE(progress.Save(refused));
    EXPECT_NE(refused.find("could not be saved"), std::string::npos) << refused;
    struct stat info;
    ASSERT_EQ(::stat(itsPath.c_str(), &info), 0);
    // Shows that the refused save did not rename a new file over the pipe. stat looks at the entry
    // without opening it.
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
    EXPECT_FALSE(std::filesystem::exists(itsPath + ".damaged"));
    EXPECT_EQ(progress.ForChallenge("c1").best, 5) << "kept in memory";
    ::unlink(itsPath.c_str());
    // With the pipe gone the path is simply a missing file, which loads as a fresh start, so the
    // next save meets the read-only folder instead.
    ASSERT_TRUE(progress.Load(itsPath, warning)) << warning;

    // Root bypasses the permission bits, so the save would succeed. The skip stands here so that
    // the pipe checks above run for root too.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ::chmod((itsFolder + "/quorvin").c_str(), 0555);
    progress.RecordChallenge("c1", 1, 5);
    std::string why;
    EXPECT_FALSE(progress.Save(why));
    EXPECT_NE(why.find("could not be saved"), std::string::npos) << why;
}

// Two games running at once each read the file once and save after every finish: under the
// lock each save merges what the other saved since, so no record is ever dropped.
TEST_F(ChallengeProgressTest, TwoRunningGamesNeverLoseEachOthersProgress)
{
    constexpr int kSaves = 50;
    pid_t children[2];
    for (int game = 0; game < 2; ++game)
    {
        // Each child builds its own object after the fork, so the two share nothing but the file.
        children[game] = ::fork();
        ASSERT_GE(children[game], 0);
        if (children[game] == 0)
        {
            ChallengeProgress progress;
            std::string why;
            progress.Load(itsPath, why);
            bool ok = true;
            for (int i = 0; i < kSaves; ++i)
            {
                // The game number in the id keeps the two sets apart, g0-0 to g0-49 and g1-0 to
                // g1-49, so a lost save shows up as a missing id. Run 4, for example, has 2 stars
                // and score 4.
                progress.RecordChallenge("g" + std::to_string(game) + "-" + std::to_string(i),
                                         1 + i % 3, i);
                if (!progress.Save(why))
                {
                    // A failed EXPECT in the child would be noted only in its own copy of memory,
                    // so it reports through stderr and its exit status.
                    std::fprintf(stderr, "game %d: %s\n", game, why.c_str());
                    ok = false;
                }
            }
            // Leaves at once, without returning into the test. Otherwise the child would go on to
            // TearDown and delete the folder the other processes still use.
            std::_Exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children)
    {
        int status = 0;
        // Both children must have ended before the file is loaded, or later saves would be missing
        // from the check.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ChallengeProgress all;
    std::string warning;
    ASSERT_TRUE(all.Load(itsPath, warning)) << warning;
    for (int game = 0; game < 2; ++game)
        for (int i = 0; i < kSaves; ++i)
        {
            const auto r = all.ForChallenge("g" + std::to_string(game) + "-" + std::to_string(i));
            // Run 0 has a score of 0, the same as its loop index, so the played flag is what shows
            // that its record exists.
            EXPECT_TRUE(r.played) << game << " " << i;
            EXPECT_EQ(r.best, i);
            EXPECT_EQ(r.stars, 1 + i % 3);
        }
}

TEST(ChallengeProgressPath, FollowsXdgDataHome)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the text that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(ChallengeProgress::DefaultPath(), "/data/home/quorvin/progress.txt");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ChallengeProgress::DefaultPath(), "/home/player/.local/share/quorvin/progress.txt")
        << "a relative XDG_DATA_HOME is ignored";
    // From here old serves only as a null test, which tells a variable that was unset from one
    // that was set but empty.
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
} // namespace
