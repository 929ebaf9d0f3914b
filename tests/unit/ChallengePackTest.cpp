// Challenge packs: the pack.txt and .qvp readers with damaged input, names that would reach
// out of the pack's folder, installing (whole or not at all), and the game's Install
// Challenge Pack command feeding the browser.

#include "challenge/ChallengePack.h"
#include "ShellFixture.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/TListBox.h"
#include "play/ChallengeSession.h"
#include "play/ShareCode.h"
#include "shell/ChallengeBrowser.h"

#include <filesystem>
#include <map>
#include <sys/resource.h>

namespace
{
namespace fs = std::filesystem;

// Builds a real pack from the challenges in the source tree and puts it through the pack code in
// stages: parsing in memory, installing into a temporary home, then commands in the running game.
// The helpers feed one another: ShippedPack gathers the challenges, Write puts formatted packs on
// disk, and Snapshot records a folder tree before and after a step. Refusals are checked by a part
// of the reason text and by what stayed as it was. Tests that install through the game queue the
// file dialog's answer before they route the command. Several tests rely on the names and the
// sorted order of the shipped files, such as c1-01-mind-the-gap.qvc coming first.
std::string Shipped()
{
    return std::string(QUORVIN_SOURCE_DIR) + "/challenges";
}

/// How many challenges come with the game.
std::size_t ShippedCount()
{
    std::size_t n = 0;
    // Counted from the folder, so adding a shipped challenge needs no change to the sizes the
    // tests expect.
    for (const auto& entry : std::filesystem::directory_iterator(Shipped()))
        n += entry.path().extension() == ".qvc" ? 1 : 0;
    return n;
}

/// The shipped challenges as one pack, in the order of their file names.
ChallengePack ShippedPack()
{
    ChallengePack pack;
    pack.title = "The Shipped Set";
    pack.author = "Quorvin";
    pack.licence = "GPL-3.0-or-later";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Shipped()))
        if (entry.path().extension() == ".qvc")
            files.push_back(entry.path());
    // A directory iterator gives files in no fixed order. Tests pick challenges by index and
    // expect c1-01 first, so the paths are sorted before anything is built from them.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        PackChallenge c;
        c.name = file.filename().string();
        c.bytes = ReadFile(file.string());
        std::string why;
        // Read also fills c.challenge, which later tests compare and take identities from. EXPECT
        // is used because ASSERT needs a function returning void.
        EXPECT_TRUE(Challenge::Read(c.bytes, c.challenge, why)) << why;
        pack.challenges.push_back(std::move(c));
    }
    return pack;
}

/// Every file under `folder` with its bytes (folders as empty entries ending in '/').
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // Iterating over a missing folder would throw. The price is that a missing folder and an empty
    // one give the same empty map, so a test that must tell them apart has to ask fs::exists.
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        // Names are relative to the folder, giving keys such as
        // "the-shipped-set/c3-08-jackpot.qvc". Because folders have entries too, an empty folder
        // left behind by a failed install still makes two snapshots differ.
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory())
            files[name + "/"] = "";
        else
            files[name] = ReadFile(entry.path().string());
    }
    return files;
}

void Write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::string why;
    // A failure here marks the test as failed but returns from this helper alone; the calling test
    // goes on.
    ASSERT_TRUE(FileService::WriteAtomically(path, bytes, why)) << why;
}

// A header, a title and an order are enough for an accepted pack.txt. The oversize case below
// appends only line ends to it, and since empty lines are accepted, the size is all that is wrong.
const char* const kText = "Quorvin pack 1\ntitle T\norder a.qvc\n";
} // namespace

TEST(ChallengePack, TheShippedSetRoundTripsThroughBothForms)
{
    const ChallengePack pack = ShippedPack();
    ASSERT_EQ(pack.challenges.size(), ShippedCount());
    ChallengePack read;
    std::string why;
    // ChallengePack::ReadFile takes the bytes of a .qvp, not a path, unlike the one-argument
    // ReadFile that the helpers call.
    ASSERT_TRUE(ChallengePack::ReadFile(pack.FormatFile(), read, why)) << why;
    EXPECT_EQ(read.title, pack.title);
    EXPECT_EQ(read.author, pack.author);
    EXPECT_EQ(read.licence, pack.licence);
    ASSERT_EQ(read.challenges.size(), pack.challenges.size());
    for (std::size_t i = 0; i < pack.challenges.size(); ++i)
    {
        EXPECT_EQ(read.challenges[i].name, pack.challenges[i].name);
        EXPECT_EQ(read.challenges[i].bytes, pack.challenges[i].bytes);
        EXPECT_EQ(read.challenges[i].challenge.title, pack.challenges[i].challenge.title);
    }
    // The order is split over several lines once it is long; it reads back the same.
    const std::string text = pack.FormatText();
    // Header, title, author, licence and a single order line would make five line ends, so a sixth
    // shows that the order went on to another line.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5);
    // Formatting the pack that was read must give the same bytes again, which also covers whatever
    // the field checks above do not compare.
    EXPECT_EQ(read.FormatFile(), pack.FormatFile());
}

TEST(ChallengePack, PlainNamesOnly)
{
    for (const char* name : {"a.qvc", "c1-01-mind-the-gap.qvc", "A_b.c.QVC"})
        EXPECT_TRUE(ChallengePack::PlainName(name)) << name;
    // Refused here are an empty stem, a leading dot, either kind of slash, another extension, a
    // space (which separates names in an order line), a trailing line end and bytes outside ASCII.
    // The accepted "A_b.c.QVC" shows that inner dots and an upper-case extension are fine.
    for (const char* name : {"", ".qvc", ".hidden.qvc", "../a.qvc", "a/b.qvc", "..qvc", "a.qva",
                             "a b.qvc", "a\\b.qvc", "/etc/a.qvc", "a.qvc\n", "\xc3\xa9.qvc"})
        EXPECT_FALSE(ChallengePack::PlainName(name)) << name;
    // kMaxNameLength - 3 letters plus the four characters of ".qvc" make kMaxNameLength + 1, one
    // character too many.
    EXPECT_FALSE(
        ChallengePack::PlainName(std::string(ChallengePack::kMaxNameLength - 3, 'a') + ".qvc"));
}

TEST(ChallengePack, DamagedPackTextIsRefusedNamingTheLine)
{
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "pack.txt line 0 does not begin"},
        {"Quorvin pack 2\ntitle T\norder a.qvc\n", "line 1 does not begin"},
        {"Quorvin pack 1\norder a.qvc\n", "ends without a title"},
        {"Quorvin pack 1\ntitle T\n", "ends without an order"},
        {"Quorvin pack 1\ntitle T\ntitle U\norder a.qvc\n", "line 3 repeats the entry \"title\""},
        {"Quorvin pack 1\ntitle \norder a.qvc\n", "line 2 gives an empty title"},
        {"Quorvin pack 1\ntitle T\norder ../up.qvc\n", "line 3 names \"../up.qvc\""},
        {"Quorvin pack 1\ntitle T\norder a.qvc A.qvc\n", "names A.qvc a second time"},
        {"Quorvin pack 1\ntitle T\norder a.qvc  b.qvc\n", "names \"\""},
        {"Quorvin pack 1\ntitle T\norder\n", "line 3 names no challenge"},
        {"Quorvin pack 1\ntitle T\x01\norder a.qvc\n", "control character"},
        {"Quorvin pack 1\ntitle T\nversion 2\norder a.qvc\n", "unknown entry \"version\""},
        {"Quorvin pack 1\ntitle " + std::string(401, 'x') + "\norder a.qvc\n", "longer than 400"},
        {std::string(kText) + std::string(ChallengePack::kMaxTextSize, '\n'), "larger than"},
    };
    for (const auto& c : cases)
    {
        ChallengePack pack;
        // A marker to show that a refused read leaves the caller's pack and order alone. It
        // matters where the fault comes late: "order a.qvc A.qvc" is refused after a good title
        // and a good first name have been read.
        pack.title = "before";
        std::vector<std::string> order;
        std::string why;
        EXPECT_FALSE(ChallengePack::ReadText(c.text, pack, order, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.reason << "\n" << why;
        EXPECT_EQ(pack.title, "before");
        EXPECT_TRUE(order.empty());
    }
    std::string many = "Quorvin pack 1\ntitle T\n";
    // The loop runs from 0 to kMaxChallenges inclusive, so with a limit of 256 it names 257
    // challenges. With one name to a line, the limit has to count across order lines.
    for (std::size_t i = 0; i <= ChallengePack::kMaxChallenges; ++i)
        many += "order c" + std::to_string(i) + ".qvc\n";
    ChallengePack pack;
    std::vector<std::string> order;
    std::string why;
    EXPECT_FALSE(ChallengePack::ReadText(many, pack, order, why));
    EXPECT_NE(why.find("more than 256 challenges"), std::string::npos) << why;
    // CR LF line ends and empty lines are read.
    EXPECT_TRUE(ChallengePack::ReadText("Quorvin pack 1\r\n\r\ntitle T\r\norder a.qvc b.qvc\r\n",
                                        pack, order, why))
        << why;
    EXPECT_EQ(order, (std::vector<std::string>{"a.qvc", "b.qvc"}));
}

TEST(ChallengePack, DamagedPackFilesAreRefusedWhole)
{
    // One challenge serves under both names. Two entries with equal bytes are accepted, as the
    // last read in this test shows; what may not repeat is the name.
    const std::string good = ReadFile(Shipped() + "/c1-01-mind-the-gap.qvc");
    const std::string text = "Quorvin pack 1\ntitle T\norder a.qvc b.qvc\n";
    // A section is its keyword and byte length on one line, then exactly that many bytes, then a
    // line end that the length does not count. For the text "Quorv" that is "pack 5\nQuorv\n".
    auto packText = [&](const std::string& t)
    { return "pack " + std::to_string(t.size()) + "\n" + t + "\n"; };
    auto block = [&](const std::string& name, const std::string& bytes)
    { return "challenge " + name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n"; };
    // A good beginning that promises a.qvc and b.qvc. The cases append to it, so the fault lies in
    // what follows.
    const std::string head = std::string(ChallengePack::kFileHeader) + "\n" + packText(text);
    std::string damaged = good;
    // block() measures the damaged bytes, so the section's length is right and the refusal has to
    // come from reading the challenge itself. If the word were not in the file, replace would
    // throw and the test would fail.
    damaged.replace(damaged.find("targets"), 7, "targetz");
    // The length cases differ in kind: -1 and 999999999999 are not taken as lengths at all, while
    // 99999999 is, and is then found to exceed the bytes that follow. With "X" after the
    // challenge, the length fits but the closing line end is missing. A fault inside pack.txt or a
    // challenge is reported with the line number within that part, not within the .qvp.
    const struct
    {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "line 0 does not begin"},
        {"Quorvin pack file 2\n", "line 1 does not begin"},
        {std::string(ChallengePack::kFileHeader) + "\n", "ends without pack.txt"},
        {head + block("a.qvc", good), "holds no b.qvc"},
        {head + block("a.qvc", good) + block("b.qvc", damaged),
         "b.qvc is refused. The challenge file is damaged: line 5 holds the unknown entry "
         "\"targetz\""},
        {head + block("a.qvc", good) + block("a.qvc", good), "gives a.qvc a second time"},
        {head + block("c.qvc", good), "\"c.qvc\", which pack.txt's order does not name"},
        {head + block("../a.qvc", good), "\"../a.qvc\", which pack.txt's order"},
        {block("a.qvc", good), "line 1 does not begin"},
        {std::string(ChallengePack::kFileHeader) + "\n" + block("a.qvc", good),
         "challenge before pack.txt"},
        {head + packText(text), "second pack.txt"},
        {head + "challenge a.qvc 99999999\n" + good, "promises 99999999 bytes of a.qvc"},
        {head + "challenge a.qvc " + std::to_string(good.size()) + "\n" + good + "X",
         "and a line end"},
        {head + "challenge a.qvc -1\n", "needs the length of a.qvc"},
        {head + "challenge a.qvc 999999999999\n", "needs the length"},
        {std::string(ChallengePack::kFileHeader) + "\npack 5\nQuorv\n", "pack.txt line 1"},
        {head + "licence x\n", "unknown entry \"licence\""},
    };
    for (const auto& c : cases)
    {
        ChallengePack pack;
        // Many cases hold a sound pack.txt titled "T" before the fault, so the marker would be
        // lost if the pack were filled in while reading.
        pack.title = "before";
        std::string why;
        EXPECT_FALSE(ChallengePack::ReadFile(c.bytes, pack, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.reason << "\n" << why;
        EXPECT_EQ(pack.title, "before");
    }
    ChallengePack pack;
    std::string why;
    // The sections may come in another order than pack.txt names them; the result is sorted back
    // to the order line, where a.qvc is first.
    EXPECT_TRUE(
        ChallengePack::ReadFile(head + block("b.qvc", good) + block("a.qvc", good), pack, why))
        << why;
    ASSERT_EQ(pack.challenges.size(), 2u);
    EXPECT_EQ(pack.challenges[0].name, "a.qvc") << "the challenges come in pack.txt's order";
}

TEST(ChallengePack, FolderNamesAreSafe)
{
    // Letters become lower case, a run of other characters becomes one hyphen, and none is kept at
    // the start, so "../../etc" gives "etc". When nothing usable is left the name is "pack". In
    // the fourth title the two-byte letters count as other characters: the one before "t"
    // vanishes, and the one after it joins the space in a single hyphen, giving "t-2".
    EXPECT_EQ(ChallengePack::FolderName("The Shipped Set"), "the-shipped-set");
    EXPECT_EQ(ChallengePack::FolderName("../../etc"), "etc");
    EXPECT_EQ(ChallengePack::FolderName("..."), "pack");
    EXPECT_EQ(ChallengePack::FolderName("\xc3\xa9t\xc3\xa9 2"), "t-2");
    EXPECT_EQ(ChallengePack::FolderName(std::string(100, 'a')).size(), 48u);
}

// Packs() lies inside Data(), so a snapshot of Data() covers the installed packs, the progress
// file and anything an install might leave beside them.
class PackInstallTest : public ::testing::Test
{
protected:
    std::string Packs() const { return home.Path() + "/data/quorvin/packs"; }
    std::string Data() const { return home.Path() + "/data"; }
    TempHome home;
};

TEST_F(PackInstallTest, APackFileOrFolderIsInstalledAndReplacesAnEarlierInstall)
{
    ChallengePack pack = ShippedPack();
    const std::string file = home.Path() + "/shipped.qvp";
    Write(file, pack.FormatFile());
    std::string installed;
    std::string why;
    ASSERT_TRUE(ChallengePack::Install(file, Packs(), installed, why)) << why;
    EXPECT_EQ(installed, Packs() + "/the-shipped-set");
    const auto files = Snapshot(Packs());
    EXPECT_EQ(files.size(), 1u + 1u + ShippedCount()) << "the folder, pack.txt and the challenges";
    EXPECT_EQ(files.at("the-shipped-set/c3-08-jackpot.qvc"),
              ReadFile(Shipped() + "/c3-08-jackpot.qvc"));
    // Installed gives full paths in the same form in which Install reports the folder it wrote.
    EXPECT_EQ(ChallengePack::Installed(Packs()), std::vector<std::string>{installed});

    // The folder form, chosen by its pack.txt, with fewer challenges: the earlier install of
    // the same title is replaced whole.
    pack.challenges.resize(2);
    const std::string folder = home.Path() + "/folder";
    Write(folder + "/pack.txt", pack.FormatText());
    for (const PackChallenge& c : pack.challenges)
        Write(folder + "/" + c.name, c.bytes);
    // The order does not name this file, so it must not be copied; the count of four entries below
    // would be five with it.
    Write(folder + "/README", "passed over");
    ASSERT_TRUE(ChallengePack::Install(folder + "/pack.txt", Packs(), installed, why)) << why;
    EXPECT_EQ(Snapshot(Packs()).size(), 1u + 1u + 2u);
    ChallengePack read;
    // Reading the installed folder back proves that its pack.txt and its files agree, which the
    // count alone would not.
    ASSERT_TRUE(ChallengePack::ReadFolder(installed, read, why)) << why;
    EXPECT_EQ(read.challenges.size(), 2u);
}

TEST_F(PackInstallTest, ADamagedPackOrAFailedCopyLeavesTheDataFolderAsItWas)
{
    // An earlier pack and the progress lie in the data folder already.
    ChallengePack pack = ShippedPack();
    const std::string good = home.Path() + "/good.qvp";
    Write(good, pack.FormatFile());
    std::string installed;
    std::string why;
    ASSERT_TRUE(ChallengePack::Install(good, Packs(), installed, why)) << why;
    Write(Data() + "/quorvin/progress.txt", "kept\n");
    // Taken after the good install and the progress file, so the comparisons below would notice a
    // change to either.
    const auto before = Snapshot(Data());

    // The same title, a damaged challenge in the middle: nothing is replaced.
    ChallengePack damaged = pack;
    // One character is added after "arena ", which changes the value that follows it. Only the
    // bytes are altered, not the parsed challenge, and the bytes are what goes into the .qvp.
    // Index 12 needs at least thirteen shipped challenges.
    damaged.challenges[12].bytes.replace(damaged.challenges[12].bytes.find("arena "), 6, "arena 9");
    const std::string bad = home.Path() + "/bad.qvp";
    Write(bad, damaged.FormatFile());
    EXPECT_FALSE(ChallengePack::Install(bad, Packs(), installed, why));
    EXPECT_NE(why.find(pack.challenges[12].name + " is refused"), std::string::npos) << why;
    EXPECT_EQ(Snapshot(Data()), before);

    // The folder form with a challenge missing.
    const std::string folder = home.Path() + "/folder";
    Write(folder + "/pack.txt", pack.FormatText());
    Write(folder + "/" + pack.challenges[0].name, pack.challenges[0].bytes);
    // The folder itself is given here, where the test above gave its pack.txt. The first challenge
    // is present, so the refusal has to name the second.
    EXPECT_FALSE(ChallengePack::Install(folder, Packs(), installed, why));
    EXPECT_NE(why.find(pack.challenges[1].name + " cannot be read"), std::string::npos) << why;
    EXPECT_EQ(Snapshot(Data()), before);

    // Writing fails part way (past the file size limit): the half-written copy goes again.
    pack.title = "Another Title";
    const std::string other = home.Path() + "/other.qvp";
    // Written before the limit is lowered, because the limit holds for the whole process and would
    // stop this file as well.
    Write(other, pack.FormatFile());
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops to 4000 bytes. The hard limit stays, since an ordinary process
    // that lowered it could not raise the soft one back afterwards.
    const rlimit small{4000, limit.rlim_max};
    // By default the system ends a process that writes past its file size limit. With the signal
    // ignored the write returns an error instead, which is the failure Install has to handle.
    FileService::IgnoreFileSizeSignal();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept and checked after the limit is restored, so that later writes, including
    // a test report sent to a file, are not cut off.
    const bool copied = ChallengePack::Install(other, Packs(), installed, why);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(copied);
    EXPECT_NE(why.find("could not be installed"), std::string::npos) << why;
    EXPECT_EQ(Snapshot(Data()), before);

    // A file where the pack's folder would go.
    Write(Packs() + "/another-title", "in the way");
    // The blocking file is part of the state that must survive, so the earlier snapshot no longer
    // serves.
    const auto inTheWay = Snapshot(Data());
    EXPECT_FALSE(ChallengePack::Install(other, Packs(), installed, why));
    EXPECT_NE(why.find("in the way"), std::string::npos) << why;
    EXPECT_EQ(Snapshot(Data()), inTheWay);
}

TEST_F(PackInstallTest, AFailedInstallIntoAMissingDataFolderLeavesNoFolderBehind)
{
    ChallengePack pack = ShippedPack();
    const std::string file = home.Path() + "/shipped.qvp";
    Write(file, pack.FormatFile());
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4000, limit.rlim_max};
    FileService::IgnoreFileSizeSignal();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string installed;
    std::string why;
    const bool copied = ChallengePack::Install(file, Packs(), installed, why);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(copied);
    // Asks for the folder itself, since Snapshot gives an empty map for an empty folder too.
    // Folders made on the way down to Packs() must also be gone.
    EXPECT_FALSE(fs::exists(Data()));
}

class PackInGameTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // Set before Start(), so that the game's default pack folder lies in the temporary home
        // and not among the user's own data.
        setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
        ASSERT_TRUE(ArtPresent());
    }
};

TEST_F(PackInGameTest, TheShippedSetInstalledThroughTheMenuAppearsInTheBrowser)
{
    const std::string file = home.Path() + "/shipped.qvp";
    Write(file, ShippedPack().FormatFile());
    Start();
    ASSERT_EQ(ChallengePack::DefaultFolder(), home.Path() + "/data/quorvin/packs");
    windows.QueueFile(file);
    app->RouteCommand(CM_INSTALL_PACK);
    // The text after << is evaluated only when the check fails, so boxes[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    ASSERT_EQ(windows.fileDialogs.size(), 1u);
    EXPECT_NE(windows.fileDialogs[0].description.find("*.qvp"), std::string::npos);

    ChallengeProgress progress;
    std::string why;
    // The progress holds no stars, which is why just the first challenge of a set is expected to
    // be open.
    progress.Load(home.Path() + "/p.txt", why);
    const auto entries =
        ChallengeBrowser::Scan(Shipped(), ChallengePack::DefaultFolder(), progress);
    const std::size_t n = ShippedCount();
    // The shipped challenges take entries 0 to n - 1 and the pack's take n to 2n - 1, both in the
    // same order, so entry n is c1-01 once more.
    ASSERT_EQ(entries.size(), 2 * n);
    EXPECT_EQ(entries[n].group, 1);
    EXPECT_EQ(entries[n].pack, "The Shipped Set");
    EXPECT_EQ(entries[n].id, "c1-01-mind-the-gap");
    EXPECT_TRUE(entries[n].problem.empty()) << entries[n].problem;
    EXPECT_TRUE(entries[n].open);
    // Turns are counted within the pack: its first challenge is open although none of the shipped
    // set is solved, and its second waits for the first.
    EXPECT_FALSE(entries[n + 1].open);
    EXPECT_EQ(entries[n].key, entries[0].key) << "the same challenge, the same identity";

    // The browser opened from the menu lists the pack after the shipped set, and a pack's
    // challenge is played from its installed file.
    std::vector<std::string> lines;
    // The hook runs while the browser is open, so the lines have to be copied out here, before the
    // dialog is gone.
    windows.onModal = [&](TDialog& d)
    {
        auto& browser = dynamic_cast<ChallengeBrowser&>(d);
        for (int i = 0; i < browser.List()->GetCount(); ++i)
            lines.push_back(browser.List()->GetString(i));
        const int last = browser.LineOfEntry(int(2 * n - 1));
        // Headings take up lines of the list as well, so an entry's index must be turned into its
        // line before it can be selected.
        browser.HandleListSelection(IDC_CHALLENGE_LIST, browser.LineOfEntry(int(n)), true);
        EXPECT_GT(last, 0);
    };
    app->RouteCommand(CM_CHALLENGES);
    // The hook refers to this test's local variables and would add the lines again if another
    // dialog opened, so it is removed.
    windows.onModal = nullptr;
    const auto heading = std::find(lines.begin(), lines.end(), "Pack: The Shipped Set, by Quorvin");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(*(heading + 1), "Chapter 1: First steps") << "the pack has chapters of its own";
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(ShareCode::IdentityText(ShareCode::Identity(Doc()->Session()->GetChallenge())),
              entries[n].key);
}

TEST_F(PackInGameTest, ADamagedPackThroughTheMenuIsRefusedAndInstallsNothing)
{
    ChallengePack pack = ShippedPack();
    // Half of the challenge is cut away before the pack is formatted, so the fault is in the
    // challenge and its name appears in the message.
    pack.challenges[5].bytes.resize(pack.challenges[5].bytes.size() / 2);
    const std::string file = home.Path() + "/damaged.qvp";
    Write(file, pack.FormatFile());
    Write(home.Path() + "/data/quorvin/progress.txt", "as it was\n");
    // Taken before the game starts, so starting it must not change the data folder either.
    const auto before = Snapshot(home.Path() + "/data");
    Start();
    windows.QueueFile(file);
    app->RouteCommand(CM_INSTALL_PACK);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(pack.challenges[5].name + " is refused"), std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_EQ(Snapshot(home.Path() + "/data"), before);
    // Cancel in the file dialog does nothing either.
    app->RouteCommand(CM_INSTALL_PACK);
    // Still the one box from the refused pack: cancelling adds no message.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(Snapshot(home.Path() + "/data"), before);
}

TEST_F(PackInGameTest, AnInstalledPackDamagedByHandIsListedAsRefused)
{
    const std::string folder = home.Path() + "/data/quorvin/packs/broken";
    Write(folder + "/pack.txt", "Quorvin pack 1\ntitle Broken\norder gone.qvc\n");
    ChallengeProgress progress;
    std::string why;
    progress.Load(home.Path() + "/p.txt", why);
    // The folder for the shipped set does not exist and adds no entries, which leaves the broken
    // pack as the single one.
    const auto entries =
        ChallengeBrowser::Scan(home.Path() + "/none", ChallengePack::DefaultFolder(), progress);
    ASSERT_EQ(entries.size(), 1u);
    // A pack that cannot be read goes by its folder's name, "broken", and not by the title
    // "Broken" in its pack.txt.
    EXPECT_EQ(entries[0].pack, "broken");
    EXPECT_NE(entries[0].problem.find("gone.qvc cannot be read"), std::string::npos)
        << entries[0].problem;
    EXPECT_FALSE(entries[0].open);
}

TEST_F(PackInGameTest, ASolutionCodeOfAnInstalledPacksChallengeIsVerified)
{
    // A challenge of no shipped set: c1-01 with one more piece to place.
    ChallengePack pack = ShippedPack();
    pack.title = "Extra";
    pack.challenges.resize(1);
    // The reference stays valid because the vector is not resized after this.
    PackChallenge& c = pack.challenges[0];
    // The count changes the challenge's identity, so the shipped c1-01 no longer answers to its
    // code.
    c.bytes.replace(c.bytes.find("piece 1 "), 8, "piece 2 ");
    std::string why;
    // The bytes go into the pack file while the code is made from the parsed challenge, so the
    // challenge is read again to keep the two in step.
    ASSERT_TRUE(Challenge::Read(c.bytes, c.challenge, why)) << why;
    std::string code;
    ASSERT_TRUE(ShareCode::OfSolution(c.challenge, c.challenge.solution, code, why)) << why;
    Start();
    // The code identifies its challenge but does not bring it along, so it cannot be opened until
    // a challenge with that identity is installed.
    EXPECT_FALSE(app->OpenCode(code)) << "not installed yet";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("you do not have"), std::string::npos);

    const std::string file = home.Path() + "/extra.qvp";
    Write(file, pack.FormatFile());
    windows.QueueFile(file);
    app->RouteCommand(CM_INSTALL_PACK);
    // Still the one box from the refused code, so the install raised none. The next line shows
    // that the running game finds the new pack without a restart.
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.boxes.back().text;
    EXPECT_TRUE(app->OpenCode(code)) << boxes.boxes.back().text;
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(ShareCode::Identity(Doc()->Session()->GetChallenge()),
              ShareCode::Identity(c.challenge));
}
