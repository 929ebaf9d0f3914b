/*
 * Builds a Qt dialog from the program's dialog template and keeps its widgets in step with the
 * state the TDialog holds. Build makes one widget per template control and connects its signals to
 * the dialog's Handle methods, which carry user input to the program. ControlChanged goes the
 * other way, copying a control's state into its widget with that widget's signals blocked so the
 * update is not reported as input. Closing follows the same split: Qt's own close requests only
 * reach EvClose, and the modal loop ends through EndModal.
 */
#include "platform/qt/QtDialogPeer.h"

#include "platform/TDialog.h"
#include "platform/qt/QtAccessibleNames.h"
#include "platform/qt/QtPeerWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace
{
// The dialog's window, with Qt's usual ways of closing cut off so that the program decides whether
// it closes.
class DialogWidget : public QDialog
{
public:
    DialogWidget(TDialog& dialog, QWidget* parent) : QDialog(parent), itsDialog(dialog) {}

    // Ends the modal loop for real; the program calls it through EndModal.
    void Finish(int result) { QDialog::done(result); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Ignoring the event keeps the window open; if the program agrees to close, it does so
        // from EvClose or later.
        e->ignore();
        itsDialog.EvClose();
    }
    // Escape and the window manager's close go through the program's Cancel.
    void reject() override { itsDialog.EvClose(); }
    // Qt's button and close handling can call these virtuals; left empty, they cannot end the loop
    // with a result the program did not choose. Finish names QDialog::done explicitly to get past
    // this override.
    void done(int) override {}
    void accept() override {}

private:
    TDialog& itsDialog;
};

/// A picture of the program's drawing as a pixmap.
QPixmap ToPixmap(const TBitmap& bitmap)
{
    // Format_RGB32 stores a pixel as a 32-bit QRgb whose top byte is expected to be 0xFF, hence
    // the mask below and the cast of each scan line.
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = 0xFF000000u | bitmap.Pixel(x, y);
    }
    return QPixmap::fromImage(image);
}

/// A picture control: the picture centred, clicks on it told as its pixels.
class PictureLabel : public QLabel
{
public:
    PictureLabel(TDialog& dialog, int id, QWidget* parent)
        : QLabel(parent), itsDialog(dialog), itsId(id)
    {
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Looked up on each click because the program may have replaced or removed the picture
        // since the last one.
        const ControlState* state = itsDialog.Control(itsId);
        if (!state || !state->picture)
            return;
        // Undoes the centring: in a label 100 wide, a picture 60 wide starts at 20, so a click at
        // 25 is pixel 5. A click at 10 gives -10: positions in the margin are passed on too,
        // outside the picture's range.
        const int x = e->position().toPoint().x() - (width() - state->picture->Width()) / 2;
        const int y = e->position().toPoint().y() - (height() - state->picture->Height()) / 2;
        itsDialog.HandlePictureClick(itsId, x, y, e->button() == Qt::RightButton);
    }

private:
    TDialog& itsDialog;
    int itsId;
};

/// A radio button whose arrow keys choose, not only move the focus: the next button of
/// the group the arrow leads to is clicked, as the keyboard chooses in every group.
class ChoosingRadioButton : public QRadioButton
{
public:
    ChoosingRadioButton(const QString& text, int group, QWidget* parent)
        : QRadioButton(text, parent), itsGroup(group)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The base class must handle the key first, as it moves the focus; the code below then
        // looks at where the focus went.
        QRadioButton::keyPressEvent(e);
        const int key = e->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
            return;
        // The focus may have landed on another kind of control, which makes the cast null, or on a
        // button of another group; neither is clicked. The class has no Q_OBJECT, so qobject_cast
        // could not tell it from a plain radio button.
        auto* next = dynamic_cast<ChoosingRadioButton*>(window()->focusWidget());
        if (next && next != this && next->itsGroup == itsGroup && !next->isChecked())
            next->click();
    }

private:
    int itsGroup;
};

// Windows edit controls keep line ends as CR LF; the Qt editor wants LF.
QString ToEditor(const std::string& text)
{
    // Together with FromEditor this makes a round trip: "a\r\nb" is shown as "a\nb" and comes back
    // as "a\r\nb".
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    return s;
}

std::string FromEditor(const QString& text)
{
    // Expects bare LF line ends, as toPlainText gives them; text that already had CR LF would end
    // up with a doubled CR.
    QString s = text;
    s.replace("\n", "\r\n");
    return s.toStdString();
}

/// The relative luminance of `c` (0 black to 1 white), as contrast ratios are reckoned.
double Luminance(const QColor& c)
{
    // Colour components are gamma encoded, so they are made linear before weighting. The weights
    // add up to 1, which gives white a luminance of 1.
    auto linear = [](double v)
    { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

/// The text of a greyed list line: part of the way from the list's text colour to its
/// background, no further than leaves a contrast of 4.5 to 1 (what small text needs to be
/// read easily).
QColor DimmedText(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const double lb = Luminance(base);
    // Starts with the strongest dimming and backs off in steps of 0.05, so the first colour that
    // passes is the dimmest one allowed. Black on white passes at once: 45% grey has a luminance
    // of about 0.17, and 1.05 / 0.22 is about 4.8. Taking the larger luminance over the smaller
    // makes the test work for dark lists as well. If no step passes, the text colour is returned
    // undimmed.
    for (double t = 0.45; t > 0.0; t -= 0.05)
    {
        const QColor c =
            QColor::fromRgbF(float(text.redF() + (base.redF() - text.redF()) * t),
                             float(text.greenF() + (base.greenF() - text.greenF()) * t),
                             float(text.blueF() + (base.blueF() - text.blueF()) * t));
        const double lc = Luminance(c);
        if ((std::max(lb, lc) + 0.05) / (std::min(lb, lc) + 0.05) >= 4.5)
            return c;
    }
    return text;
}
} // namespace

QtDialogPeer::QtDialogPeer(TDialog& dialog)
    : QtPeer(dialog, new DialogWidget(dialog, PeerWidget(dialog.GetParent()))), itsDialog(dialog)
{
    // The controls are created here, before the constructor returns, so itsControls is filled by
    // the time the program can report a change through this peer.
    Build();
    // A modal dialog blocks the program's other windows; that holds only when it is set
    // before the dialog is first shown.
    if (dialog.IsModal())
    {
        Widget()->setWindowModality(Qt::ApplicationModal);
        ComeUpInFront(Widget());
    }
}

// Lays out the window first, then creates the controls in template order, and finally names them
// and sorts out their stacking. The order of creation matters: it gives the tab order and lets
// labels be matched with the controls after them.
void QtDialogPeer::Build()
{
    QWidget* w = Widget();
    const DialogResource& t = itsDialog.Template();
    w->setWindowTitle(QString::fromStdString(t.caption));
    QFontMetrics fm(w->font());
    // Dialog units: a quarter of the average character width, an eighth of its height.
    double baseX =
        fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    // With an average width of 7 and a height of 16 pixels, a control of 40 by 14 units becomes 70
    // by 28 pixels. The 0.5 added in px rounds to the nearest pixel, where the cast alone would
    // cut off.
    double baseY = fm.height();
    auto px = [&](int x, int y, int cx, int cy)
    {
        return QRect(int(x * baseX / 4 + 0.5), int(y * baseY / 8 + 0.5), int(cx * baseX / 4 + 0.5),
                     int(cy * baseY / 8 + 0.5));
    };
    QRect size = px(t.x, t.y, t.cx, t.cy);
    if (t.sizable)
        w->resize(size.width(), size.height());
    else
        w->setFixedSize(size.width(), size.height());
    // Gives the program the size in pixels, which depends on the font and so is not known from the
    // template.
    itsDialog.Attr.W = size.width();
    itsDialog.Attr.H = size.height();
    QWidget* parent = PeerWidget(itsDialog.GetParent());
    if (parent && t.x == 0 && t.y == 0)
    {
        // A dialog whose layout gives no place comes up centred on its window, inside the
        // screen, as the file dialogs do (not at the window's top left, over its menu).
        const QRect over = parent->window()->frameGeometry();
        QRect at(QPoint(0, 0), size.size());
        at.moveCenter(over.center());
        if (const QScreen* screen = parent->screen())
        {
            const QRect room = screen->availableGeometry();
            // std::clamp needs its lower bound not to exceed its upper one. For a dialog 2000 wide
            // on a screen from 0 to 1919 the upper bound would be -81; std::max lifts it to 0, so
            // the left edge stays on the screen and the overhang goes to the right. The vertical
            // clamp works the same way.
            at.moveLeft(std::clamp(at.left(), room.left(),
                                   std::max(room.left(), room.right() - at.width())));
            at.moveTop(std::clamp(at.top(), room.top(),
                                  std::max(room.top(), room.bottom() - at.height())));
        }
        w->move(at.topLeft());
    }
    else
    {
        // A place given by the template counts from the parent widget's top left corner, or from
        // the screen's origin when there is no parent.
        QPoint origin = parent ? parent->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        w->move(origin + size.topLeft());
    }

    std::vector<QWidget*> groups;
    // One entry per template control, in the same order and including those without an id, because
    // NameControls matches the two lists by index.
    std::vector<QWidget*> made;
    // Consecutive radio buttons form one group; each group gets its own number.
    int radioGroup = 0;
    // Any kind but RadioButton will do as a start, so that a radio button in first place opens
    // group 1. The kinds radio, radio, check box, radio give the groups 1, 1 and 2.
    ControlKind previousKind = ControlKind::Shade;
    for (const DialogControlResource& c : t.controls)
    {
        if (c.kind == ControlKind::RadioButton && previousKind != ControlKind::RadioButton)
            ++radioGroup;
        previousKind = c.kind;
        QWidget* control = nullptr;
        QString text = QString::fromStdString(c.text);
        int id = c.id;
        switch (c.kind)
        {
        case ControlKind::LeftText:
        case ControlKind::RightText:
        case ControlKind::CenterText:
        {
            auto* label = new QLabel(text, w);
            // Eight units are one line of text, so only labels taller than two lines wrap.
            label->setWordWrap(c.cy > 16);
            label->setAlignment((c.kind == ControlKind::RightText    ? Qt::AlignRight
                                 : c.kind == ControlKind::CenterText ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft) |
                                Qt::AlignTop);
            control = label;
            break;
        }
        case ControlKind::Edit:
        {
            auto* edit = new QLineEdit(text, w);
            // textEdited reports the user's edits only, not text set by the program.
            QObject::connect(edit, &QLineEdit::textEdited,
                             [this, id](const QString& s)
                             { itsDialog.HandleControlText(id, s.toStdString()); });
            control = edit;
            break;
        }
        case ControlKind::KeyEdit:
        {
            // PortableText is used both for reading and for writing, so the stored key does not
            // depend on the user's language or platform.
            auto* keys = new QKeySequenceEdit(QKeySequence(text, QKeySequence::PortableText), w);
            QObject::connect(keys, &QKeySequenceEdit::keySequenceChanged,
                             [this, id, keys](const QKeySequence& pressed)
                             {
                                 // One key, not a sequence of them: the first one pressed.
                                 const QKeySequence first =
                                     pressed.isEmpty() ? QKeySequence() : QKeySequence(pressed[0]);
                                 if (pressed.count() > 1)
                                 {
                                     // Without the block, putting the shortened sequence back
                                     // would call this handler again from inside itself.
                                     QSignalBlocker block(keys);
                                     keys->setKeySequence(first);
                                 }
                                 itsDialog.HandleControlText(
                                     id, first.toString(QKeySequence::PortableText).toStdString());
                             });
            control = keys;
            break;
        }
        case ControlKind::MultiEdit:
        {
            auto* edit = new QPlainTextEdit(ToEditor(c.text), w);
            // Unlike textEdited, textChanged also fires for text set by code; the blocker in
            // ControlChanged is what keeps such updates from coming back as input.
            QObject::connect(edit, &QPlainTextEdit::textChanged,
                             [this, id, edit]
                             { itsDialog.HandleControlText(id, FromEditor(edit->toPlainText())); });
            control = edit;
            break;
        }
        case ControlKind::Button:
        case ControlKind::DefButton:
        {
            auto* button = new QPushButton(text, w);
            button->setDefault(c.kind == ControlKind::DefButton);
            // Push buttons in a QDialog are auto-default unless told otherwise, and one with the
            // focus would then take over Enter from the template's default button.
            button->setAutoDefault(c.kind == ControlKind::DefButton);
            QObject::connect(button, &QPushButton::clicked,
                             [this, id] { itsDialog.HandleClicked(id); });
            control = button;
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        {
            QAbstractButton* button = c.kind == ControlKind::CheckBox
                                          ? static_cast<QAbstractButton*>(new QCheckBox(text, w))
                                          : new ChoosingRadioButton(text, radioGroup, w);
            // Otherwise Qt would uncheck sibling radio buttons by itself; here the checks come
            // from the dialog's state.
            button->setAutoExclusive(false);
            QObject::connect(button, &QAbstractButton::clicked,
                             [this, id]
                             {
                                 // Qt has already toggled the button when clicked arrives. Once
                                 // the program has handled the click, ControlChanged sets the
                                 // button to the state the program holds, which may undo that
                                 // toggle.
                                 itsDialog.HandleClicked(id);
                                 ControlChanged(id);
                             });
            control = button;
            break;
        }
        case ControlKind::ListBox:
        {
            auto* list = new QListWidget(w);
            // The last argument tells a mere change of selection (false) from an activation, such
            // as a double click (true). The row is -1 when no line is current.
            QObject::connect(list, &QListWidget::currentRowChanged,
                             [this, id](int row)
                             { itsDialog.HandleListSelection(id, row, false); });
            QObject::connect(list, &QListWidget::itemActivated,
                             [this, id, list](QListWidgetItem* item)
                             { itsDialog.HandleListSelection(id, list->row(item), true); });
            control = list;
            break;
        }
        case ControlKind::GroupBox:
        {
            auto* box = new QGroupBox(text, w);
            groups.push_back(box);
            control = box;
            break;
        }
        case ControlKind::ProgressBar:
        {
            auto* bar = new QProgressBar(w);
            bar->setRange(0, 100);
            control = bar;
            break;
        }
        case ControlKind::Picture:
            control = new PictureLabel(itsDialog, id, w);
            break;
        case ControlKind::Shade:
        {
            auto* frame = new QFrame(w);
            frame->setFrameShape(c.style == 2 ? QFrame::HLine : QFrame::StyledPanel);
            frame->setFrameShadow(QFrame::Sunken);
            groups.push_back(frame);
            control = frame;
            break;
        }
        }
        control->setGeometry(px(c.x, c.y, c.cx, c.cy));
        made.push_back(control);
        // A control with id -1 cannot be addressed later: it keeps what the template gave it and
        // gets no updates. If two controls share an id, the later one receives the updates.
        if (id != -1)
        {
            itsControls[id] = control;
            // Brings in state the dialog already holds, which can differ from the template's text
            // and defaults.
            ControlChanged(id);
        }
    }
    QtAccessibleNames::NameControls(t, made);
    // Frames lie under the controls they surround.
    for (QWidget* g : groups)
        g->lower();
}

// Copies the whole state of one control to its widget. It does nothing for an id without a widget
// or without state, and can be repeated freely: the edits and lists are compared first, so that
// the user's place in them survives.
void QtDialogPeer::ControlChanged(int id)
{
    auto it = itsControls.find(id);
    const ControlState* state = itsDialog.Control(id);
    if (it == itsControls.end() || !state)
        return;
    QWidget* control = it->second;
    QSignalBlocker block(control);
    control->setEnabled(state->enabled);
    QString text = QString::fromStdString(state->text);
    // Must come before the QLabel branch, since a PictureLabel is a QLabel too and would be given
    // text instead of its picture. A state without a picture clears the label.
    if (auto* picture = dynamic_cast<PictureLabel*>(control))
        picture->setPixmap(state->picture ? ToPixmap(*state->picture) : QPixmap());
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
    {
        // Setting even the same text would move the cursor to the end and drop the undo history
        // while the user is typing.
        if (edit->text() != text)
            edit->setText(text);
    }
    else if (auto* keys = qobject_cast<QKeySequenceEdit*>(control))
    {
        // Compared as key sequences, so two spellings of the same key count as equal.
        const QKeySequence now(text, QKeySequence::PortableText);
        if (keys->keySequence() != now)
            keys->setKeySequence(now);
    }
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
    {
        // The state holds CR LF line ends, so the editor's text is converted before comparing; a
        // direct comparison would find a difference in any text of several lines and reset the
        // cursor.
        if (FromEditor(multi->toPlainText()) != state->text)
            multi->setPlainText(ToEditor(state->text));
    }
    else if (auto* list = qobject_cast<QListWidget*>(control))
    {
        // A list that grows keeps its lines: going from 3 to 5 adds only the last two. One that
        // shrinks is emptied and refilled, so after this step the counts are equal and the loop
        // below can index items by row.
        if (list->count() > int(state->items.size()))
            list->clear();
        for (int i = list->count(); i < int(state->items.size()); ++i)
            list->addItem(QString::fromStdString(state->items[std::size_t(i)]));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().toStdString() != state->items[std::size_t(i)])
                list->item(i)->setText(QString::fromStdString(state->items[std::size_t(i)]));
        // Grows to the largest width and the largest height found, taken separately: pictures of
        // 16 by 32 and 24 by 16 give 24 by 32.
        QSize iconSize(0, 0);
        for (int i = 0; i < list->count(); ++i)
        {
            const std::size_t at = std::size_t(i);
            // The picture and dimming lists may be shorter than the items; lines past their end
            // have no picture and are not greyed.
            const bool has = at < state->itemPictures.size() && state->itemPictures[at];
            const bool dimmed = at < state->itemDimmed.size() && state->itemDimmed[at];
            QListWidgetItem* item = list->item(i);
            if (has)
                iconSize = iconSize.expandedTo(
                    QSize(state->itemPictures[at]->Width(), state->itemPictures[at]->Height()));
            // Pictures change rarely; the item keeps its icon until the state drops it. A
            // greyed line has its picture as the style draws a disabled one.
            if (has)
            {
                QPixmap picture = ToPixmap(*state->itemPictures[at]);
                if (dimmed)
                {
                    QStyleOption option;
                    option.initFrom(list);
                    picture = list->style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
                }
                item->setIcon(QIcon(picture));
            }
            else if (!item->icon().isNull())
                item->setIcon(QIcon());
            // Greyed, yet still to be chosen and read: the text between the list's text and
            // its background, as dark as readable text needs.
            if (dimmed)
                item->setForeground(DimmedText(list->palette()));
            else if (item->data(Qt::ForegroundRole).isValid())
                item->setData(Qt::ForegroundRole, QVariant());
        }
        // Without this the view would shrink larger pictures to the style's default icon size.
        // With no pictures the size is left alone.
        if (!iconSize.isEmpty())
            list->setIconSize(iconSize);
        if (state->topIndex >= 0 && state->topIndex < list->count())
            list->scrollToItem(list->item(state->topIndex), QAbstractItemView::PositionAtTop);
        // Clearing the list above also loses its current row, which is restored here; the blocked
        // signals keep this from reaching the program as a selection.
        if (list->currentRow() != state->selected)
            list->setCurrentRow(state->selected);
    }
    else if (auto* check = qobject_cast<QAbstractButton*>(control))
    {
        // Push buttons come through this branch too; they are not checkable and take only the
        // text.
        if (check->isCheckable())
            check->setChecked(state->check != 0);
        check->setText(text);
    }
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* bar = qobject_cast<QProgressBar*>(control))
        bar->setValue(std::clamp(state->position, 0, 100));
}

int QtDialogPeer::RunModal()
{
    // The cast holds because the constructor always hands QtPeer a DialogWidget. exec returns the
    // value given to Finish, or -1 stands in when the widget no longer exists.
    auto* w = static_cast<DialogWidget*>(Widget());
    return w ? w->exec() : -1;
}

void QtDialogPeer::EndModal(int result)
{
    // QDialog::done hides the window and makes the exec call in RunModal return with this result.
    if (auto* w = static_cast<DialogWidget*>(Widget()))
        w->Finish(result);
}
