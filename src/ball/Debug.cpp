/*
 * Appends diagnostic lines to a file while a switch shared by both bug() overloads is on, and
 * shows zero errors in a message box whatever the switch says.
 */
#include "ball/Debug.h"

#include "platform/MessageBox.h"

#include <cstdio>
#include <string>

namespace
{
short sgDebugOn = 0;
const char* const kDebugFile = "debug.txt";
} // namespace

void bugOn()
{
    sgDebugOn = 1;
}

void bugOff()
{
    sgDebugOn = 0;
}

void bug(const char* text, const char* value)
{
    if (!sgDebugOn)
        return;
    // A file that cannot be opened loses the line silently.
    if (FILE* f = std::fopen(kDebugFile, "a"))
    {
        std::fprintf(f, "%s %s\n", text, value);
        std::fclose(f);
    }
}

void bug(const char* text, float value)
{
    if (!sgDebugOn)
        return;
    if (FILE* f = std::fopen(kDebugFile, "a"))
    {
        std::fprintf(f, "%s %f\n", text, double(value));
        std::fclose(f);
    }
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
