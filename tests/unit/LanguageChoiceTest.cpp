#include "shell/LanguageChoice.h"
#include "ShellFixture.h"
#include "platform/TProfile.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

// The language kept in the settings: one the menu offers (the settings reader drops the spaces
// around a value), and the system's for anything else.
TEST(LanguageChoiceTest, ADamagedSettingIsTheSystemsLanguage)
{
    TempHome home;
    EXPECT_EQ(LanguageChoice::Chosen(QuorvinApp::kProfile), "") << "absent";
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"}, {"fr", "fr"},  {"en", "en"}, {"", ""},       {"DE", ""},
        {"xx", ""},   {"de ", "de"}, {"d", ""},    {"de\x01", ""}, {"\xff\xfe", ""},
    };
    for (const auto& [value, chosen] : cases)
    {
        ASSERT_TRUE(TProfile("Display", QuorvinApp::kProfile).WriteString("Language", value));
        EXPECT_EQ(LanguageChoice::Chosen(QuorvinApp::kProfile), chosen) << value;
    }
    EXPECT_FALSE(LanguageChoice::Choose(QuorvinApp::kProfile, "xx"));
    EXPECT_TRUE(LanguageChoice::Choose(QuorvinApp::kProfile, "fr"));
    EXPECT_EQ(TProfile("Display", QuorvinApp::kProfile).GetString("Language"), "fr");
}

class LanguageMenuTest : public ShellTest
{
protected:
    void SetUp() override
    {
        const char* list = std::getenv("LANGUAGE");
        itsList = list ? list : "";
        setenv("LANGUAGE", "fr", 1);
    }
    void TearDown() override
    {
        itsList.empty() ? unsetenv("LANGUAGE") : setenv("LANGUAGE", itsList.c_str(), 1);
        std::setlocale(LC_MESSAGES, "C");
    }
    std::string itsList;
};

// Options > Language: the choice is kept, checked in the menu and in force at once (the
// language list gettext reads); the system's default gives the desktop's list back.
TEST_F(LanguageMenuTest, TheChoiceIsKeptCheckedAndInForceAtOnce)
{
    Start();
    auto checked = [&]
    {
        std::string codes;
        for (unsigned id = CM_LANGUAGE_FIRST; id <= CM_LANGUAGE_LAST; ++id)
            if (Frame().QueryCommand(id).Check() == 1)
                codes += std::string("[") + LanguageChoice::kCodes[id - CM_LANGUAGE_FIRST] + "]";
        return codes;
    };
    EXPECT_EQ(checked(), "[]") << "the system's, and only it";
    app->RouteCommand(CM_LANGUAGE_FIRST + 2);
    EXPECT_EQ(Setting("Display", "Language"), "de");
    EXPECT_EQ(checked(), "[de]");
    EXPECT_STREQ(std::getenv("LANGUAGE"), "de");
    app->RouteCommand(CM_LANGUAGE_FIRST);
    EXPECT_EQ(Setting("Display", "Language"), "");
    EXPECT_EQ(checked(), "[]");
    EXPECT_STREQ(std::getenv("LANGUAGE"), "fr") << "the desktop's list again";
}
