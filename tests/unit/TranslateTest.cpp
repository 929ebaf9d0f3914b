#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Without a catalog for the language (the tests run in the "C" locale) every text is its
// English self; the figures of a sentence go where its pattern puts them.
TEST(TranslateTest, UntranslatedTextsAreTheirEnglishSelves)
{
    EXPECT_STREQ(Tr("&File"), "&File");
    EXPECT_STREQ(TrIn("tile", "Block"), "Block");
    EXPECT_STREQ(Tr(""), "");
}

TEST(TranslateTest, ArgumentsGoWhereThePatternPutsThem)
{
    struct Case
    {
        const char* pattern;
        std::string want;
    };
    const Case cases[] = {
        {"score %1, %2 ticks", "score 1,330, 212 ticks"},
        {"%2 ticks for %1", "212 ticks for 1,330"},
        {"100 %% of %1", "100 % of 1,330"},
        {"%3 is not given", "%3 is not given"},
        {"a lone % stays", "a lone % stays"},
        {"%1%1", "1,3301,330"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrArgs(c.pattern, {"1,330", "212"}), c.want) << c.pattern;
}

namespace
{
/// Each test of the language starts from an environment without any language or locale
/// and leaves the one it found, with the texts English again.
class ChosenLanguageTest : public ::testing::Test
{
protected:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        for (const char* name : kNames)
        {
            const char* value = std::getenv(name);
            itsSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        TrUseLanguage(kCatalogs, "en");
        for (const auto& [name, value] : itsSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        std::setlocale(LC_MESSAGES, "C");
    }

    static constexpr const char* kCatalogs = QUORVIN_TEST_LOCALE;
    std::vector<std::pair<std::string, std::optional<std::string>>> itsSaved;
};
} // namespace

// The language follows LANGUAGE and the messages locale as desktop programs do, on a fresh
// machine without LANG too, and a chosen language overrides them; the test catalog is
// German ("de") only.
TEST_F(ChosenLanguageTest, TheLanguageFollowsTheEnvironmentUnlessOneIsChosen)
{
    struct Case
    {
        const char* variable; // set to `value` before the choice; null: none
        const char* value;
        const char* chosen;
        const char* file;     // Tr("&File")
        const char* language; // TrLanguage()
    };
    const Case cases[] = {
        {"LANGUAGE", "de", "", "&Datei", "de"}, // no LANG at all: the locale would be "C"
        {"LANGUAGE", "fr:de", "", "&Datei", "de"},
        {"LANGUAGE", "fr", "", "&File", ""},
        {"LC_MESSAGES", "de_DE.UTF-8", "", "&Datei", "de"},
        {"LANG", "de_AT.UTF-8", "", "&Datei", "de"}, // a locale the machine lacks
        {"LC_ALL", "C", "", "&File", ""},
        {nullptr, nullptr, "", "&File", ""},
        {"LANGUAGE", "de", "en", "&File", ""},
        {"LANG", "C", "de", "&Datei", "de"},
        {nullptr, nullptr, "de", "&Datei", "de"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "-") + "=" + (c.value ? c.value : "") +
                     ", chosen " + c.chosen);
        for (const char* name : kNames)
            unsetenv(name);
        if (c.variable)
            setenv(c.variable, c.value, 1);
        TrUseLanguage(kCatalogs, c.chosen);
        EXPECT_STREQ(Tr("&File"), c.file);
        EXPECT_EQ(TrLanguage(), c.language);
    }
}

TEST_F(ChosenLanguageTest, PatternsAndContextsComeFromTheCatalog)
{
    TrUseLanguage(kCatalogs, "de");
    EXPECT_EQ(TrArgs("Chapter %1: %2", {"2", "Steps"}), "Kapitel 2: Steps");
    EXPECT_STREQ(TrIn("challenge title", "Mind the gap"), "Achte auf die Lücke");
    EXPECT_STREQ(Tr("Mind the gap"), "Mind the gap") << "the context keeps the two apart";
    EXPECT_STREQ(Tr("Not in the catalog"), "Not in the catalog");
    // Back to English at once, though gettext has looked the texts up already.
    TrUseLanguage(kCatalogs, "en");
    EXPECT_EQ(TrArgs("Chapter %1: %2", {"2", "Steps"}), "Chapter 2: Steps");
}

TEST(TranslateTest, CatalogsAreBesideTheExecutableOrInstalled)
{
    const std::filesystem::path tree = std::filesystem::temp_directory_path() / "quorvin-tr-tree";
    std::filesystem::create_directories(tree / "locale");
    EXPECT_EQ(TrCatalogFolder(tree.string()), (tree / "locale").string());
    std::filesystem::remove_all(tree);
    EXPECT_EQ(TrCatalogFolder("/usr/lib/games/quorvin"), "/usr/share/locale");
}

// Help's table of contents is shown in the player's language: the list's links and its
// heading, not the page's other headings of the same words.
TEST_F(ChosenLanguageTest, HelpsContentsAreTranslated)
{
    TrUseLanguage(kCatalogs, "de");
    const std::string page = "<h1>Quorvin Help</h1>\n<h2>Contents</h2>\n<ul>\n"
                             "<li><a href=\"#rolling\">Rolling the ball</a></li>\n"
                             "<li><a href=\"#x\">Not in the catalog</a></li>\n</ul>\n"
                             "<h2>Rolling the ball</h2>\n<h2>Contents</h2>";
    EXPECT_EQ(TrHelpContents(page),
              "<h1>Quorvin Help</h1>\n<h2>Inhalt</h2>\n<ul>\n"
              "<li><a href=\"#rolling\">Den Ball rollen &amp; &lt;sehen&gt;</a></li>\n"
              "<li><a href=\"#x\">Not in the catalog</a></li>\n</ul>\n"
              "<h2>Rolling the ball</h2>\n<h2>Contents</h2>");
}
