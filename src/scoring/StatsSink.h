#pragma once

/// Where the statistics send their announcements ("Catch Bonus: 3 x 5"), one line each.
/// The arena manager implements it and passes the lines on to the statistics window.
class StatsSink
{
public:
    virtual ~StatsSink() = default;
    /// Shows one announcement line.
    virtual void SendTextMessage(const char* text) = 0;
    /// False while an announcement would be shown nowhere, so that it need not be written.
    virtual bool HearsTextMessages() const { return true; }
};
