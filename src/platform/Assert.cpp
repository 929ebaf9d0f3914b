#include "platform/Assert.h"

#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void QvAssertionFailed(const char* expression, const char* module, const char* file, int line)
{
    // The build names the program's files relative to src/; any other absolute path is the
    // build machine's, of no use to a player, and shown by the file's name alone.
    const char* slash = file[0] == '/' ? std::strrchr(file, '/') : nullptr;
    const char* shown = slash ? slash + 1 : file;
    std::string text = "Assertion failed: " + std::string(expression) + ", file " +
                       std::string(module) + " (" + shown + "), line " + std::to_string(line);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    MessageBox(nullptr, text, "Quorvin", MB_OK | MB_ICONSTOP);
    std::abort();
}
