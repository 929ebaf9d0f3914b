/*
 * Stands in for the message-box backend, listing each box and beep and answering at once.
 */
#include "platform/null/RecordingMessageBox.h"

RecordingMessageBox::RecordingMessageBox() : pItsPrevious(&GetMessageBoxBackend())
{
    SetMessageBoxBackend(this);
}

RecordingMessageBox::~RecordingMessageBox()
{
    SetMessageBoxBackend(pItsPrevious);
}

int RecordingMessageBox::Show(TWindow*, const std::string& text, const std::string& caption,
                              unsigned flags)
{
    boxes.push_back({text, caption, flags});
    // The hook runs before the queue is read, so a reply it queues answers this same box.
    if (onShow)
        onShow(boxes.back());
    if (!itsReplies.empty())
    {
        int r = itsReplies.front();
        itsReplies.pop_front();
        return r;
    }
    // MB_YESNO gives IDYES; MB_OKCANCEL gives IDOK.
    unsigned buttons = flags & MB_BUTTONMASK;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void RecordingMessageBox::Beep(unsigned type)
{
    beeps.push_back(type);
}
