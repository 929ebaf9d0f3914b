/*
 * Keeps each posted line before handing it to the window, if one is set; null text is kept as an
 * empty line.
 */
#include "play/RunMessages.h"

void RunMessages::SetStats(Stats* stats)
{
    if (pItsView)
        pItsView->SetStats(stats);
}

void RunMessages::Update()
{
    if (pItsView)
        pItsView->Update();
}

void RunMessages::ClearMessages()
{
    itsLines.clear();
    if (pItsView)
        pItsView->ClearMessages();
}

void RunMessages::PostMessage(const char* text)
{
    itsLines.emplace_back(text ? text : "");
    if (pItsView)
        pItsView->PostMessage(text);
}
