#pragma once

#include <string>

/// The language the player chose in Options → Language, kept in the settings file
/// ([Display] Language=): the system's (empty), English or one of the game's catalogs.
class LanguageChoice
{
public:
    /// The choices in menu order, by code ("": the system's); the commands
    /// CM_LANGUAGE_FIRST … CM_LANGUAGE_LAST are these in this order.
    static constexpr const char* kCodes[] = {"", "en", "de", "fr"};
    static constexpr int kCount = 4;

    /// The choice in the settings file `profile`: one of kCodes; a missing or damaged value
    /// is the system's.
    static std::string Chosen(const std::string& profile);
    /// The choice a settings value gives: itself when it is one of kCodes, else the system's.
    static std::string FromSetting(const std::string& value);
    /// Keeps `code` (one of kCodes) as the choice in `profile`. False when it is none of
    /// them or the file could not be written.
    static bool Choose(const std::string& profile, const std::string& code);
    /// Puts the texts into the chosen language, with the catalogs beside the executable or
    /// installed. The game calls it at its start and when the player chooses.
    static void Apply(const std::string& profile);
};
