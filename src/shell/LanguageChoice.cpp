/*
 * Reads and stores the language code in the "Display" section of a profile, lets through only the
 * codes of kCodes in both directions, and hands the stored one to the translator.
 */
#include "shell/LanguageChoice.h"

#include "platform/FileService.h"
#include "platform/TProfile.h"
#include "platform/Translate.h"

std::string LanguageChoice::Chosen(const std::string& profile)
{
    return FromSetting(TProfile("Display", profile).GetString("Language", ""));
}

std::string LanguageChoice::FromSetting(const std::string& value)
{
    for (const char* code : kCodes)
        if (value == code)
            return value;
    return "";
}

bool LanguageChoice::Choose(const std::string& profile, const std::string& code)
{
    // An unknown code is refused before the profile is opened.
    for (const char* known : kCodes)
        if (code == known)
            return TProfile("Display", profile).WriteString("Language", code);
    return false;
}

void LanguageChoice::Apply(const std::string& profile)
{
    TrUseLanguage(TrCatalogFolder(FileService::ExecutableFolder()), Chosen(profile));
}
