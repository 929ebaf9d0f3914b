// The help file the build writes beside the executable: every picture it shows lies there
// under its exact name, every link inside it has its anchor, and it lists every keyboard
// shortcut of the program.

#include "ShellFixture.h"

#include "platform/Resources.h"
#include "shell/QuorvinResources.h"

#include <regex>
#include <set>

namespace
{
std::string HelpText()
{
    return ReadFile(QVFuncs::ExeDirectory() + "quorvin.html");
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(HelpFile, PicturesLinksAndShortcutsAreAllThere)
{
    std::string help = HelpText();
    ASSERT_FALSE(help.empty()) << "quorvin.html is not beside the test binary";

    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    std::vector<std::string> pictures = Matches(help, "<img src=\"([^\"]+)\"");
    EXPECT_GE(pictures.size(), 14u);
    for (const std::string& name : pictures)
        // The help window opens pictures by their exact names.
        EXPECT_TRUE(std::filesystem::exists(QVFuncs::ExeDirectory() + name)) << name;

    std::vector<std::string> anchors = Matches(help, "<a name=\"([^\"]+)\"");
    std::set<std::string> named(anchors.begin(), anchors.end());
    std::vector<std::string> links = Matches(help, "<a href=\"#([^\"]+)\"");
    EXPECT_GE(links.size(), 8u);
    for (const std::string& link : links)
        EXPECT_TRUE(named.count(link)) << link;

    QuorvinResources::Register();
    ASSERT_FALSE(Resources::Accelerators().empty());
    for (const auto& [id, keys] : Resources::Accelerators())
        EXPECT_NE(help.find("<td class=\"key\">" + keys + "</td>"), std::string::npos)
            << keys << " (" << id << ")";
}
} // namespace
