#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

/// What a screen reader is told of a view widget beside its name: the item under its
/// keyboard cursor (a cell of the arena), as the one child that has the focus while the view
/// has it. Each change of the item is sent to the screen reader as Qt's accessibility events:
/// a focus event when the cursor has moved to another place, a name or description change
/// when what stands there has changed.
class QtViewAccessible
{
public:
    /// Gives `view` the accessible interface that has the item. Call right after the widget
    /// is made, before anything asks for its interface (Qt keeps the first one it makes).
    static void Attach(QWidget* view);
    /// The item of `view` (Attach first): its name, description and place in the widget's
    /// own coordinates. An empty name takes the item away.
    static void SetItem(QWidget* view, const QString& name, const QString& description,
                        const QRect& rect);
    /// `view` has taken the keyboard: its item, if any, is told as the focus.
    static void FocusIn(QWidget* view);
    /// Calls `listener` with each event sent, after Qt's accessibility has had it; empty for
    /// none. Qt hands events on only while a screen reader listens; tests listen here.
    static void SetEventListener(std::function<void(QAccessibleEvent&)> listener);
};
