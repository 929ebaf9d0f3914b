#include "ball/Debug.h"

#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace
{
/// The switch is the program's, not an arena's: the player turns it on for every arena.
std::atomic<bool> sgDebugOn{false};
/// Lines written from several threads go into the file whole, one after the other.
std::mutex sgDebugFile;
const char* const kDebugFile = "debug.txt";

void Append(const char* line)
{
    std::lock_guard<std::mutex> lock(sgDebugFile);
    if (FILE* f = std::fopen(kDebugFile, "a"))
    {
        std::fputs(line, f);
        std::fclose(f);
    }
}
} // namespace

void bugOn()
{
    sgDebugOn = true;
}

void bugOff()
{
    sgDebugOn = false;
}

void bug(const char* text, const char* value)
{
    if (!sgDebugOn)
        return;
    Append((std::string(text) + ' ' + value + '\n').c_str());
}

void bug(const char* text, float value)
{
    if (!sgDebugOn)
        return;
    char number[64];
    std::snprintf(number, sizeof number, "%f", double(value));
    bug(text, number);
}

int ZeroErrorMessage(const char* expression, const char* file, int line)
{
    // The cuts keep the message whole: 79 characters at most here, and with the line number it
    // stays under 128.
    std::string e = std::string(expression ? expression : "").substr(0, 39);
    std::string f = std::string(file ? file : "").substr(0, 19);
    char buf[128];
    std::snprintf(buf, sizeof buf, "Zero Error: %s - FILE: %s, Line: %d", e.c_str(), f.c_str(),
                  line);
    return MessageBox(nullptr, buf, "Zero Error", MB_OKCANCEL);
}
