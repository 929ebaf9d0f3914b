// What the game watches a run for, headless: the events of a run (catches, rotation bonuses,
// wormhole jumps, free falls) as the statistics count them, noted once whether or not the run
// went back; a run's path as its trace has it and where two runs part; the best runs kept
// for their ghosts, damaged files refused.

#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "play/GhostStore.h"
#include "play/PlaySession.h"
#include "play/RunEvents.h"
#include "play/RunPath.h"
#include "play/RunTimeline.h"
#include "play/RunTrace.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Rolls arenas without a window and holds what RunEvents, RunPath and GhostStore report against a
// second account of the same run: the statistics' counters, the lines of RunTrace or the text that
// was put in. Arena text comes from files through Example or RandomArena and goes into a
// PlaySession, either inside Watched or through RunPath::Roll. Watched hooks its RunEvents to the
// session's onUpdate, so events gather while RollTo ticks. The ghost tests roll nothing
// themselves; they keep and find arena texts in a temporary folder.
std::string FileText(const std::string& path)
{
    // A file that does not open gives an empty string here, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Example(const char* name)
{
    return FileText(std::string(QUORVIN_SOURCE_DIR) + "/examples/" + name);
}

std::string RandomArena(int i)
{
    char name[32];
    // The number is padded to four digits: 7 gives "/r0007.qva".
    std::snprintf(name, sizeof name, "/r%04d.qva", i);
    return FileText(std::string(QUORVIN_TIMELINE_ARENAS) + name);
}

/// A session on `arena` whose updates RunEvents watches.
struct Watched
{
    explicit Watched(const std::string& arena)
    {
        std::string why;
        loaded = session.Load(arena, why);
        // The callback holds this object's address, so a Watched must stay where it was built; a
        // copy's session would still report to the first one's events.
        session.onUpdate = [this] { events.Observe(session); };
    }
    /// Rolls on at the normal speed to `ticks` ticks since the reset or the run's end.
    void RollTo(long ticks)
    {
        session.Start();
        // The limit counts from the reset, not from this call: after a restore to tick 250,
        // RollTo(900) rolls 650 ticks more.
        while (RunTimeline::TickOf(session) < ticks && session.IsRunning())
        {
            if (session.Tick())
                break;
            // The finish bonuses are what the statistics add at the end.
            if (!session.Ended())
                bonusBeforeFinish = session.Manager().GetStats()->BonusValue();
        }
        session.Stop();
    }
    PlaySession session;
    RunEvents events;
    // The bonus after the latest tick that left the run unended. It stands in for the statistics'
    // own figure once the finish has added to that.
    long bonusBeforeFinish = 0;
    bool loaded = false;
};

long Count(const std::vector<RunEvent>& events, RunEvent::Kind kind)
{
    return long(std::count_if(events.begin(), events.end(),
                              [kind](const RunEvent& e) { return e.kind == kind; }));
}

TEST(RunEvents, AreWhatTheStatisticsCountInTheExamples)
{
    // Each example must show at least one event of its kind, or the comparisons below could agree
    // on nothing at all.
    const struct
    {
        const char* arena;
        RunEvent::Kind mustHave;
    } cases[] = {
        {"16-catches.qva", RunEvent::Kind::Catch},
        {"17-spinners.qva", RunEvent::Kind::Rotation},
        {"11-wormholes.qva", RunEvent::Kind::Wormhole},
        {"18-high-dive.qva", RunEvent::Kind::FreeFall},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arena);
        Watched w(Example(c.arena));
        ASSERT_TRUE(w.loaded);
        w.RollTo(20000);
        const std::vector<RunEvent>& events = w.events.Events();
        const Stats& stats = *w.session.Manager().GetStats();
        EXPECT_GT(Count(events, c.mustHave), 0);
        // Every catch is one the statistics counted, and the bonuses of the run before its
        // finish are the catches' and the turns' together.
        EXPECT_EQ(Count(events, RunEvent::Kind::Catch), stats.CatchesValue());
        // A rotation adds one to the bonus whatever its value, while a catch adds its value: two
        // rotations and a catch of 50 make 52.
        long bonus = Count(events, RunEvent::Kind::Rotation);
        for (const RunEvent& e : events)
            if (e.kind == RunEvent::Kind::Catch)
                bonus += e.value;
        // A run cut off by the tick limit has no finish bonuses, so its present bonus is compared
        // directly.
        EXPECT_EQ(bonus, w.session.Ended() ? w.bonusBeforeFinish : stats.BonusValue());
        long last = 0;
        for (const RunEvent& e : events)
        {
            EXPECT_GE(e.update, last) << "in the order they happened";
            last = e.update;
            // Three updates make a tick, rounded up: updates 1 to 3 belong to tick 1, update 4 to
            // tick 2.
            EXPECT_EQ(e.tick, (e.update + 2) / 3);
            if (e.kind == RunEvent::Kind::Wormhole)
            {
                EXPECT_EQ(w.session.Manager().TileAt(e.cell.x, e.cell.y)->Type(), kWormHoleTile);
            }
            if (e.kind == RunEvent::Kind::FreeFall)
            {
                // Dividing by 10000 brings the limits to the whole tiles an event's value is in.
                // The fraction is dropped, so a longest fall of 65000 allows events of up to 6.
                EXPECT_GE(e.value, RunEvents::kShortestFall / 10000);
                EXPECT_LE(e.value, stats.MaxFreeFallValue() / 10000);
            }
        }
        // Holds only if every update of the run was observed, those without an event too.
        EXPECT_EQ(w.events.FurthestUpdate(), w.session.Result().updates);
    }
}

TEST(RunEvents, AreNotedOnceWhenTheRunGoesBackAndOnAgain)
{
    int compared = 0;
    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE("arena r" + std::to_string(i));
        const std::string arena = RandomArena(i);
        // One session rolls straight to tick 900. The other goes to 600, back to 250 and on to
        // 900, so ticks 251 to 600 are rolled twice and their events must still appear once.
        Watched whole(arena);
        if (!whole.loaded)
            continue;
        whole.RollTo(900);
        Watched back(arena);
        back.RollTo(600);
        // Taken by value, so that nothing the restore does to the events can change what they are
        // compared with.
        const std::vector<RunEvent> at600 = back.events.Events();
        RunTimeline::Restore(back.session, 250);
        EXPECT_EQ(back.events.Events(), at600) << "going back notes nothing again";
        back.RollTo(900);
        EXPECT_EQ(back.events.Events(), whole.events.Events());
        // Two empty lists match trivially, so only arenas with events count towards the minimum
        // below.
        compared += whole.events.Events().empty() ? 0 : 1;
    }
    EXPECT_GT(compared, 10) << "too few random arenas had events to compare";
}

TEST(RunEvents, ForgetWhatLiesAfterAnUpdateAndStartAfresh)
{
    Watched w(Example("16-catches.qva"));
    w.RollTo(20000);
    const std::vector<RunEvent> all = w.events.Events();
    ASSERT_GE(all.size(), 2u);
    // The cut falls on an event's own update, which shows that ForgetAfter keeps events at the cut
    // and drops only later ones.
    const long cut = all[all.size() / 2].update;
    w.events.ForgetAfter(cut);
    EXPECT_EQ(w.events.FurthestUpdate(), cut);
    for (const RunEvent& e : w.events.Events())
        EXPECT_LE(e.update, cut);
    // Events of one update stay together.
    std::size_t kept = all.size() / 2;
    // Moves to the last event sharing the cut's update. With events at updates 3, 9 and 9 the
    // middle index is 1 and the cut 9; kept goes on to 2 and all three must remain.
    while (kept + 1 < all.size() && all[kept + 1].update == cut)
        ++kept;
    EXPECT_EQ(w.events.Events().size(), kept + 1);
    EXPECT_EQ(w.events.Events().back(), all[kept]);
    w.events.Clear();
    EXPECT_TRUE(w.events.Events().empty());
    EXPECT_EQ(w.events.FurthestTick(), 0);
}

TEST(RunEvents, Labels)
{
    // The two free falls fix the plural and the singular, and a wormhole's label shows no value.
    const struct
    {
        RunEvent::Kind kind;
        long value;
        const char* label;
    } cases[] = {
        {RunEvent::Kind::Catch, 50, "catch +50"},
        {RunEvent::Kind::Rotation, 2, "rotation \u00d72"},
        {RunEvent::Kind::FreeFall, 6, "free fall 6 tiles"},
        {RunEvent::Kind::FreeFall, 1, "free fall 1 tile"},
        {RunEvent::Kind::Wormhole, 0, "wormhole"},
    };
    for (const auto& c : cases)
    {
        RunEvent e;
        e.kind = c.kind;
        e.value = c.value;
        EXPECT_EQ(RunEvents::Label(e), c.label);
    }
}

/// The places of a trace's update lines.
std::vector<RunPath::Place> TracedPlaces(const std::string& arena, long ticks)
{
    RunTraceSettings settings;
    settings.ticks = ticks;
    int status = 0;
    std::istringstream lines(RunTrace::Text(arena, settings, status));
    std::vector<RunPath::Place> places;
    for (std::string line; std::getline(lines, line);)
    {
        long update = 0;
        RunPath::Place p;
        double vx = 0, vy = 0;
        // Only a line that gives all seven fields is a place; sound, message and closing lines
        // fail at the leading "U ". The speeds are read to know the line is complete and then
        // dropped, since a Place is compared by cell and offsets.
        if (std::sscanf(line.c_str(), "U %ld %d %d %lg %lg %lg %lg", &update, &p.cell.x, &p.cell.y,
                        &p.offsetX, &p.offsetY, &vx, &vy) == 7)
            places.push_back(p);
    }
    return places;
}

TEST(RunPath, IsTheTracedRunAndItsScore)
{
    for (int i = 0; i < 30; ++i)
    {
        SCOPED_TRACE("arena r" + std::to_string(i));
        const std::string arena = RandomArena(i);
        RunPath path;
        std::string why;
        // A random arena the reader refuses is passed over.
        if (!RunPath::Roll(arena, 700, path, why))
            continue;
        EXPECT_EQ(path.Places(), TracedPlaces(arena, 700));
        EXPECT_LE(path.Ticks(), 700);
        // One place for each update, so the place at index n is that of update n + 1.
        EXPECT_EQ(path.Updates(), long(path.Places().size()));
    }
    // A run that finishes: its score at the end and after is what the whole run scored.
    const std::string catches = Example("16-catches.qva");
    RunPath path;
    std::string why;
    // A limit of 0 does not mean an empty run: this one rolls to its finish, and is compared with
    // a session allowed kMostTicks.
    ASSERT_TRUE(RunPath::Roll(catches, 0, path, why)) << why;
    ASSERT_TRUE(path.Finished());
    PlaySession session;
    ASSERT_TRUE(session.Load(catches, why));
    const ChallengeResult proved = session.Roll(RunPath::kMostTicks);
    EXPECT_EQ(path.FinalScore(), proved.score);
    // Asking past the last tick gives the final score, so a caller need not know where the run
    // ended.
    EXPECT_EQ(path.ScoreAt(path.Ticks() + 100), proved.score);
    EXPECT_EQ(path.ScoreAt(0), 0);
    EXPECT_GT(path.FinalScore(), 0);
    EXPECT_GT(path.Bytes(), path.Places().size() * sizeof(RunPath::Place));
}

TEST(RunPath, RefusesADamagedArenaAndStopsWhenCancelled)
{
    RunPath path;
    std::string why;
    EXPECT_FALSE(RunPath::Roll("19970705\n13 9\n 99 0 0\n", 100, path, why));
    EXPECT_FALSE(why.empty());
    // Set before the roll begins, so the cancelling is certain and needs neither a second thread
    // nor timing.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(RunPath::Roll(Example("16-catches.qva"), 0, path, why, &cancel));
    EXPECT_EQ(why, "cancelled");
    EXPECT_TRUE(path.Empty());
}

/// `arena` with the record of cell (x, y) (column by column, as the file keeps them) set.
std::string WithCell(const std::string& arena, int x, int y, const std::string& record)
{
    std::istringstream in(arena);
    std::string first, size;
    std::getline(in, first);
    std::getline(in, size);
    int width = 0, height = 0;
    std::sscanf(size.c_str(), "%d %d", &width, &height);
    std::string out = first + "\n" + size + "\n";
    std::string line;
    std::getline(in, line); // the blank line before the cells
    out += line + "\n";
    // The cells lie column by column, so (x, y) is record x * height + y: with a height of 9, cell
    // (2, 3) is record 21. Every other line is copied as it stands.
    for (int i = 0; std::getline(in, line); ++i)
        out += (i == x * height + y ? record : line) + "\n";
    return out;
}

TEST(RunPath, TwoRunsPartWhereTheirTracesFirstDiffer)
{
    const std::string before = Example("16-catches.qva");
    RunPath a;
    RunPath same;
    std::string why;
    ASSERT_TRUE(RunPath::Roll(before, 0, a, why));
    ASSERT_TRUE(RunPath::Roll(before, 0, same, why));
    EXPECT_FALSE(RunPath::FirstParting(a, same)) << "a run is the same every time";

    // A block put in the ball's way, where it passes at some update.
    const RunPath::Place met = a.Places()[a.Places().size() / 2];
    // The cell comes from the middle of the first run, so the ball is known to reach it and the
    // block must change its way.
    const std::string after = WithCell(before, met.cell.x, met.cell.y, " 3 0 0");
    RunPath b;
    ASSERT_TRUE(RunPath::Roll(after, 0, b, why)) << why;
    const auto parting = RunPath::FirstParting(a, b);
    ASSERT_TRUE(parting);
    const std::vector<RunPath::Place> ta = TracedPlaces(before, RunPath::kMostTicks);
    const std::vector<RunPath::Place> tb = TracedPlaces(after, RunPath::kMostTicks);
    // Finds the parting independently from the two traces, by walking to the first place that
    // differs.
    std::size_t first = 0;
    while (first < ta.size() && first < tb.size() && ta[first] == tb[first])
        ++first;
    // Places are indexed from 0 and updates counted from 1, hence the one added.
    EXPECT_EQ(parting->update, long(first) + 1);
    EXPECT_EQ(parting->tick, (parting->update + 2) / 3);
    EXPECT_EQ(parting->cell, ta[first].cell);
    EXPECT_EQ(parting->otherCell, tb[first].cell);
    // The unchanged run is in the block's cell at index size / 2, which is update size / 2 + 1, so
    // the runs part there at the latest. They may part sooner, as the ball passes the cell earlier
    // or meets the block at its edge.
    EXPECT_LE(parting->update, long(a.Places().size() / 2) + 1);
    // Either way round they part at the same update.
    EXPECT_EQ(RunPath::FirstParting(b, a)->update, parting->update);
    // A run that is the other's beginning parts where it ends and the other goes on.
    RunPath shorter;
    // The same arena with half the ticks gives a run whose places are the first part of the longer
    // run's.
    ASSERT_TRUE(RunPath::Roll(before, a.Ticks() / 2, shorter, why));
    const auto end = RunPath::FirstParting(shorter, a);
    ASSERT_TRUE(end);
    // While both runs last they agree, so the parting lies beyond the shorter one's last update.
    EXPECT_GT(end->update, shorter.Updates());
}

// Gives each test an empty folder of its own, since the framework builds a new fixture for every
// test, and removes it with all its files afterwards.
class GhostStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to the literal, because mkdtemp writes the name it chose over
        // the X's.
        char name[] = "/tmp/quorvin-ghosts-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        itsFolder = name;
    }
    void TearDown() override { std::filesystem::remove_all(itsFolder); }
    std::string itsFolder;
};

TEST_F(GhostStoreTest, KeepsTheBestRunOfEachKeyAndFindsItAgain)
{
    // The "ghosts" folder does not exist yet, so finding must cope without it and the first Keep
    // must succeed all the same.
    GhostStore store(itsFolder + "/ghosts");
    const std::string one = Example("16-catches.qva");
    const std::string two = Example("17-spinners.qva");
    std::string arena, why;
    long long score = 0;
    EXPECT_FALSE(store.Find("challenge-a", arena, score, why));
    EXPECT_TRUE(why.empty()) << "no ghost yet is no fault";
    ASSERT_TRUE(store.Keep("challenge-a", one, 300, why)) << why;
    EXPECT_FALSE(store.Keep("challenge-a", two, 300, why)) << "as good is not better";
    // Keep also returns false for a run that is no better; the empty why tells that from a
    // failure. Find marks a missing ghost the same way.
    EXPECT_TRUE(why.empty());
    EXPECT_FALSE(store.Keep("challenge-a", two, 120, why));
    ASSERT_TRUE(store.Find("challenge-a", arena, score, why)) << why;
    EXPECT_EQ(arena, one);
    EXPECT_EQ(score, 300);
    // One point more is enough to replace the kept run.
    EXPECT_TRUE(store.Keep("challenge-a", two, 301, why));
    ASSERT_TRUE(store.Find("challenge-a", arena, score, why));
    EXPECT_EQ(arena, two);
    EXPECT_FALSE(store.Find("challenge-b", arena, score, why)) << "each key its own";
    // A key names a file inside the folder, whatever bytes it holds.
    for (const std::string& key :
         std::vector<std::string>{"../../escape", "a/b", std::string("z\0y", 3), ""})
    {
        // Slashes and dots in a key must not lead out of the folder, and the empty key needs a
        // file name too. The key with a zero byte is built with its length, as the literal alone
        // would end at that byte.
        const std::string path = store.PathOf(key);
        EXPECT_EQ(std::filesystem::path(path).parent_path(), itsFolder + "/ghosts") << path;
        EXPECT_TRUE(store.Keep(key, one, 5, why)) << why;
        ASSERT_TRUE(store.Find(key, arena, score, why));
        EXPECT_EQ(score, 5);
    }
    // A key that already looks like an escaped slash must not land on the file of the key with a
    // real one, or two challenges would share a ghost.
    EXPECT_NE(store.PathOf("a/b"), store.PathOf("a%2fb")) << "two keys, two files";
}

TEST_F(GhostStoreTest, ADamagedGhostIsNoGhostAndTheNextBestReplacesIt)
{
    const std::string arena = Example("16-catches.qva");
    // A ghost is a header line with a 1 and the score, followed by the arena's text. The cases
    // damage the header, its line end, the score and then the arena, each with the phrase its
    // refusal must hold.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a ghost"},
        {"another header", "Quorvin ghost 2 10\n" + arena, "not a ghost"},
        {"no line end", "Quorvin ghost 1 10", "does not end"},
        {"a score that is no number", "Quorvin ghost 1 ten\n" + arena, "not a whole number"},
        {"a score with a tail", "Quorvin ghost 1 10x\n" + arena, "not a whole number"},
        {"a score out of range", "Quorvin ghost 1 99999999999999999999\n" + arena,
         "not a whole number"},
        {"no score", "Quorvin ghost 1 \n" + arena, "not a whole number"},
        {"a damaged arena", "Quorvin ghost 1 10\n19970705\n13 9\n\n 99 0 0\n", "arena is damaged"},
        {"half an arena", "Quorvin ghost 1 10\n" + arena.substr(0, arena.size() / 2),
         "arena is damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string read, why;
        // Starts at a value no header here gives, so a score stored before the arena was checked
        // would show.
        long long score = -1;
        EXPECT_FALSE(GhostStore::ReadText(c.bytes, read, score, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(score, -1) << "nothing taken from a damaged ghost";

        GhostStore store(itsFolder);
        std::filesystem::create_directories(itsFolder);
        // All cases share the key "k", so this overwrites the good ghost the case before left
        // behind. The stream is a temporary that closes at the end of the statement, so the bytes
        // are in the file before Find reads it.
        std::ofstream(store.PathOf("k"), std::ios::binary) << c.bytes;
        EXPECT_FALSE(store.Find("k", read, score, why));
        EXPECT_NE(why.find(store.PathOf("k")), std::string::npos) << "names the file: " << why;
        // A score of 1 is enough although several damaged headers claim 10: a ghost that cannot be
        // read sets no score to beat.
        EXPECT_TRUE(store.Keep("k", arena, 1, why)) << why;
        ASSERT_TRUE(store.Find("k", read, score, why)) << why;
        EXPECT_EQ(read, arena);
    }
    // What a ghost's file holds reads back the same.
    std::string read, why;
    long long score = 0;
    // A negative score must survive the round trip as well.
    ASSERT_TRUE(GhostStore::ReadText(GhostStore::Text(arena, -7), read, score, why)) << why;
    EXPECT_EQ(read, arena);
    EXPECT_EQ(score, -7);
}
} // namespace
