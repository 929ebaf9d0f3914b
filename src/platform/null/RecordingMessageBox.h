#pragma once

#include "platform/MessageBox.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

/// A message-box backend for tests: records every box and beep, and answers with the
/// queued replies (OK, or Yes for a question, once the queue is empty). Installs itself
/// on construction and restores the previous backend on destruction.
class RecordingMessageBox : public MessageBoxBackend
{
public:
    struct Box
    {
        std::string text;
        std::string caption;
        unsigned flags;
    };

    RecordingMessageBox();
    ~RecordingMessageBox() override;

    int Show(TWindow* owner, const std::string& text, const std::string& caption,
             unsigned flags) override;
    void Beep(unsigned type) override;

    /// The next box is answered with `result`.
    void QueueReply(int result) { itsReplies.push_back(result); }

    std::vector<Box> boxes;
    /// Runs as each box comes up (after it is recorded), to look at the program's state then.
    std::function<void(const Box&)> onShow;
    std::vector<unsigned> beeps;

private:
    std::deque<int> itsReplies;
    MessageBoxBackend* pItsPrevious;
};
