/*
 * Sends message boxes and beeps through one replaceable backend pointer, which starts at a stderr
 * fallback and is never null. A fatal report takes the same path, run later by the window system
 * if there is one, and then exits.
 */
#include "platform/MessageBox.h"

#include "platform/WindowSystem.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
class StderrMessageBox : public MessageBoxBackend
{
public:
    int Show(TWindow*, const std::string& text, const std::string& caption, unsigned flags) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        unsigned buttons = flags & MB_BUTTONMASK;
        // MB_YESNO with MB_ICONQUESTION is 0x0024; the mask leaves 0x0004, so the answer is IDYES.
        return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
    }
    void Beep(unsigned) override {}
};

StderrMessageBox sgStderrBox;
MessageBoxBackend* sgBackend = &sgStderrBox;
} // namespace

void SetMessageBoxBackend(MessageBoxBackend* backend)
{
    sgBackend = backend ? backend : &sgStderrBox;
}

MessageBoxBackend& GetMessageBoxBackend()
{
    return *sgBackend;
}

int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    return sgBackend->Show(owner, text, caption, flags);
}

void MessageBeep(unsigned type)
{
    sgBackend->Beep(type);
}

void ReportAndEnd(const std::string& text, const std::string& caption, int status)
{
    static std::atomic<bool> reported{false};
    // exchange returns the old value, so one caller alone gets past, even among threads.
    if (reported.exchange(true))
        return;
    // Captured by copy, since Later may run this after the arguments are gone.
    auto report = [text, caption, status]
    {
        MessageBox(nullptr, text, caption, MB_OK | MB_ICONSTOP);
        std::exit(status);
    };
    if (HasWindowSystem())
        GetWindowSystem().Later(report);
    else
        report();
}
