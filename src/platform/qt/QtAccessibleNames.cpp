#include "platform/qt/QtAccessibleNames.h"

#include "platform/Resources.h"
#include "platform/Translate.h"

#include <QLabel>
#include <QWidget>

namespace
{
bool IsLabel(ControlKind kind)
{
    return kind == ControlKind::LeftText || kind == ControlKind::RightText ||
           kind == ControlKind::CenterText;
}

/// The kinds whose widget shows no text that could name it.
bool WantsLabel(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::KeyEdit:
    case ControlKind::ListBox:
    case ControlKind::ProgressBar:
    case ControlKind::Picture:
        return true;
    default:
        return false;
    }
}

/// Whether `label` lies beside `control` as a label of it does: to its left on its line, or
/// right above it, across some of its width (dialog units).
bool Beside(const DialogControlResource& label, const DialogControlResource& control)
{
    const bool sameLine = label.y < control.y + control.cy && control.y < label.y + label.cy;
    if (sameLine && label.x + label.cx <= control.x + 2 && label.x < control.x)
        return true;
    const int gap = control.y - (label.y + label.cy);
    const bool across = label.x < control.x + control.cx && control.x < label.x + label.cx;
    return across && gap >= -2 && gap <= 6;
}
} // namespace

void QtAccessibleNames::NameControls(const DialogResource& dialog,
                                     const std::vector<QWidget*>& made)
{
    const std::vector<DialogControlResource>& controls = dialog.controls;
    // The label last met in the template's order that no control has taken yet.
    int label = -1;
    for (std::size_t i = 0; i < controls.size() && i < made.size(); ++i)
    {
        const DialogControlResource& c = controls[i];
        if (!c.accessibleName.empty())
        {
            made[i]->setAccessibleName(QString::fromUtf8(Tr(c.accessibleName.c_str())));
            continue;
        }
        if (IsLabel(c.kind))
        {
            label = int(i);
            continue;
        }
        if (!WantsLabel(c.kind) || label < 0 || !Beside(controls[std::size_t(label)], c))
            continue;
        const DialogControlResource& named = controls[std::size_t(label)];
        if (auto* text = qobject_cast<QLabel*>(made[std::size_t(label)]))
            text->setBuddy(made[i]);
        // Qt reads a buddy's text for a one-line edit only (it may change with the label); a
        // list and the edits of other kinds, whose labels are fixed, are told it.
        if (c.kind != ControlKind::Edit && !named.text.empty())
        {
            const QString name = QString::fromStdString(named.text);
            made[i]->setAccessibleName(name);
            for (QWidget* inner : made[i]->findChildren<QWidget*>())
                if (inner->focusPolicy() != Qt::NoFocus)
                    inner->setAccessibleName(name);
        }
        label = -1;
    }
}

QString QtAccessibleNames::CommandName(const std::string& menuText)
{
    QString name = QString::fromStdString(menuText);
    if (const qsizetype tab = name.indexOf('\t'); tab >= 0)
        name.truncate(tab);
    // "&&" is an ampersand; a single one marks the access key.
    name.replace("&&", QString(QChar(0x1)));
    name.remove('&');
    name.replace(QChar(0x1), "&");
    if (name.endsWith("..."))
        name.chop(3);
    return name.trimmed();
}

void QtAccessibleNames::NameButton(QWidget* button, const QString& name, const QString& tip)
{
    if (!button)
        return;
    button->setAccessibleName(name);
    button->setAccessibleDescription(tip);
}
