/*
 * Runs the program's windows on Qt: it owns the QApplication and provides window peers, timers,
 * the event loop, screen sizes, the file dialog, the help window and the clipboard. The
 * constructor makes the application first, then registers this object as window system and message
 * box backend; the destructor undoes both. Impl holds the state the methods share. Jobs put off at
 * start-up wait there until a view reports its first paint or a time limit passes.
 */
#include "platform/qt/QtWindowSystem.h"

#include "platform/MessageBox.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/Translate.h"
#include "platform/qt/QtDialogPeer.h"
#include "platform/qt/QtFramePeer.h"
#include "platform/qt/QtHelpBrowser.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPeerWidget.h"
#include "platform/qt/QtViewPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <clocale>
#include <map>
#include <utility>

struct QtWindowSystem::Impl
{
    // Declared first and so destroyed last: the font and the translator below go while the
    // application still exists.
    std::unique_ptr<QApplication> app;
    /// The desktop's own font, which the text size scales.
    QFont desktopFont;
    QtMessageBox boxes;
    // The window is part of the key, so two windows may use the same timer id.
    std::map<std::pair<TWindow*, unsigned>, QTimer*> timers;
    // Becomes null by itself if the window is deleted; the destructor deletes it otherwise.
    QPointer<QtHelpBrowser> help;
    /// The toolkit's own texts in the language of the game's texts, when it has them.
    std::unique_ptr<QTranslator> toolkitTexts;
    // Remembers a Quit that came before MessageLoop, which would otherwise be lost.
    bool quitRequested = false;
    int quitCode = 0;
    /// What waits for the first paint; none once it has come.
    std::vector<std::function<void()>> afterFirstPaint;
    // Set at the first paint; firstPaintCame follows when the jobs run. The time limit can set
    // firstPaintCame while this is still false.
    bool viewPainted = false;
    bool firstPaintCame = false;
    /// Runs what waited for the first paint, once.
    void FirstPaintCame()
    {
        if (firstPaintCame)
            return;
        // Set before the jobs run, so that a job calling AfterFirstPaint has its new job run at
        // once. The list is emptied by the exchange, and the loop walks its own copy.
        firstPaintCame = true;
        for (auto& job : std::exchange(afterFirstPaint, {}))
            job();
    }
};

namespace
{
// For ViewPainted, which is static and has no object at hand.
QtWindowSystem* sgCurrent = nullptr;
/// How long the jobs for after the first paint wait at most once the event loop runs.
constexpr int kFirstPaintWaitMs = 1000;
} // namespace

QtWindowSystem::QtWindowSystem(int& argc, char** argv) : pItsImpl(std::make_unique<Impl>())
{
    // Qt takes the whole locale from the environment: the texts keep the language chosen.
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    pItsImpl->app = std::make_unique<QApplication>(argc, argv);
    // The name was copied into a string because a later setlocale call may overwrite what the
    // returned pointer shows.
    std::setlocale(LC_MESSAGES, messages.c_str());
    // The loop ends through Quit, not because the last window was closed.
    pItsImpl->app->setQuitOnLastWindowClosed(false);
    // Taken before SetTextScale can replace the application's font.
    pItsImpl->desktopFont = QApplication::font();
    SetWindowSystem(this);
    SetMessageBoxBackend(&pItsImpl->boxes);
    sgCurrent = this;
    LanguageChanged();
}

void QtWindowSystem::LanguageChanged()
{
    if (pItsImpl->toolkitTexts)
        QCoreApplication::removeTranslator(pItsImpl->toolkitTexts.get());
    // The old translator goes even if no new one is found, so the toolkit falls back to its
    // built-in texts and not to the previous language.
    pItsImpl->toolkitTexts.reset();
    const std::string language = TrLanguage();
    if (language.empty())
        return;
    auto texts = std::make_unique<QTranslator>();
    // For the language "de" this looks for qtbase_de.qm in Qt's own folder of translations.
    if (texts->load(QLocale(QString::fromStdString(language)), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        QCoreApplication::installTranslator(texts.get());
        // Qt does not own an installed translator, so it is kept here for as long as it is in use.
        pItsImpl->toolkitTexts = std::move(texts);
    }
}

QtWindowSystem::~QtWindowSystem()
{
    // The timers have no parent that would delete them.
    for (auto& [key, timer] : pItsImpl->timers)
        delete timer;
    // A widget must not outlive the QApplication, so this cannot be left until Impl is destroyed.
    delete pItsImpl->help.data();
    SetMessageBoxBackend(nullptr);
    SetWindowSystem(nullptr);
    if (sgCurrent == this)
        sgCurrent = nullptr;
}

void QtWindowSystem::SetTextScale(int percent)
{
    WindowSystem::SetTextScale(percent);
    // Scales from the desktop's font each time, so calls do not add up: 10 points at 150 and then
    // at 200 percent gives 15 and then 20, not 30.
    QFont font = pItsImpl->desktopFont;
    // A font is sized in points or in pixels, and the other value is -1. A pixel size is whole: 13
    // at 150 percent gives 19.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * percent / 100));
    QApplication::setFont(font);
}

void QtWindowSystem::AfterFirstPaint(std::function<void()> job)
{
    if (pItsImpl->firstPaintCame)
    {
        job();
        return;
    }
    // The first job starts the time limit for the whole list, so the jobs run even if no view ever
    // paints. The application is the timer's context, so the callback is dropped when it goes.
    if (pItsImpl->afterFirstPaint.empty())
        QTimer::singleShot(kFirstPaintWaitMs, pItsImpl->app.get(),
                           [impl = pItsImpl.get()] { impl->FirstPaintCame(); });
    pItsImpl->afterFirstPaint.push_back(std::move(job));
}

void QtWindowSystem::Later(std::function<void()> job)
{
    // Queued, so the job runs from the event loop after this call has returned.
    QMetaObject::invokeMethod(pItsImpl->app.get(), std::move(job), Qt::QueuedConnection);
}

void QtWindowSystem::ViewPainted()
{
    // Called at each paint of a view with a surface; the first call alone gets past this.
    if (!sgCurrent || sgCurrent->pItsImpl->viewPainted)
        return;
    Impl* impl = sgCurrent->pItsImpl.get();
    impl->viewPainted = true;
    // After the events in hand: the paint is handed to the screen first.
    QTimer::singleShot(0, impl->app.get(), [impl] { impl->FirstPaintCame(); });
}

std::unique_ptr<WindowPeer> QtWindowSystem::CreatePeer(TWindow& window)
{
    // The casts below trust GetKind, so a window's kind must match its class.
    switch (window.GetKind())
    {
    case TWindow::Kind::Frame:
        return std::make_unique<QtFramePeer>(static_cast<TDecoratedFrame&>(window));
    case TWindow::Kind::Dialog:
        return std::make_unique<QtDialogPeer>(static_cast<TDialog&>(window));
    case TWindow::Kind::Child:
        break;
    }
    return std::make_unique<QtViewPeer>(window);
}

bool QtWindowSystem::SetTimer(TWindow& window, unsigned id, unsigned ms)
{
    // A new key gets a null pointer, which is filled in through the reference.
    QTimer*& timer = pItsImpl->timers[{&window, id}];
    if (!timer)
    {
        timer = new QTimer;
        // Qt's default timer type may be off by 5 percent.
        timer->setTimerType(Qt::PreciseTimer);
        TWindow* target = &window;
        // Holds the bare address of the window, so its timers must be killed before the window
        // goes.
        QObject::connect(timer, &QTimer::timeout, [target, id] { target->EvTimer(id); });
    }
    // Starting a running timer restarts it: a second SetTimer with the same id changes the
    // interval and adds no second timer.
    timer->start(int(ms));
    return true;
}

void QtWindowSystem::KillTimer(TWindow& window, unsigned id)
{
    auto it = pItsImpl->timers.find({&window, id});
    if (it == pItsImpl->timers.end())
        return;
    it->second->stop();
    // Not deleted at once, as the call may come from EvTimer, inside this timer's own signal.
    it->second->deleteLater();
    pItsImpl->timers.erase(it);
}

void QtWindowSystem::KillTimers(TWindow& window)
{
    for (auto it = pItsImpl->timers.begin(); it != pItsImpl->timers.end();)
    {
        if (it->first.first == &window)
        {
            it->second->stop();
            it->second->deleteLater();
            // erase gives the next entry, so the loop advances just in the other branch.
            it = pItsImpl->timers.erase(it);
        }
        else
            ++it;
    }
}

int QtWindowSystem::MessageLoop()
{
    // exit() has no effect on a loop not yet started, so an earlier Quit is honoured here.
    if (pItsImpl->quitRequested)
        return pItsImpl->quitCode;
    return QApplication::exec();
}

void QtWindowSystem::Quit(int code)
{
    pItsImpl->quitRequested = true;
    pItsImpl->quitCode = code;
    QApplication::exit(code);
}

TSize QtWindowSystem::ScreenSize() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return TSize(1024, 768);
    // The whole screen, with the space that panels take; ScreenWorkAreas leaves that out.
    QSize s = screen->geometry().size();
    return TSize(s.width(), s.height());
}

std::vector<TRect> QtWindowSystem::ScreenWorkAreas() const
{
    std::vector<TRect> areas;
    for (QScreen* screen : QGuiApplication::screens())
    {
        const QRect r = screen->availableGeometry();
        // Right and bottom lie one past the last pixel, unlike QRect::right(): a screen at 1920
        // that is 1280 wide ends at 3200.
        areas.emplace_back(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    if (areas.empty())
        return WindowSystem::ScreenWorkAreas();
    return areas;
}

bool QtWindowSystem::FileDialog(TWindow* owner, FileDialogRequest& request)
{
    QFileDialog dialog(PeerWidget(owner));
    dialog.setWindowTitle(QString::fromUtf8(request.save ? Tr("Save As") : Tr("Open")));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening needs one that does.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromStdString(request.description));
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt).toLower());
    if (!request.directory.empty())
        dialog.setDirectory(QString::fromStdString(request.directory));
    // Comes after setDirectory, so that a bare file name is taken in that folder.
    if (!request.path.empty())
        dialog.selectFile(QString::fromStdString(request.path));
    // On cancel the request is left as the caller filled it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().front();
    request.path = path.toStdString();
    // Handed back so that the caller can open the next dialog in the same folder.
    request.directory = QFileInfo(path).absolutePath().toStdString();
    return true;
}

void QtWindowSystem::ShowHelp(TWindow* owner, const std::string& path)
{
    if (!pItsImpl->help)
    {
        // Kept when closed, and shown again by the next Help: a window deleted on close
        // could be shown again before its deletion came, and then vanish.
        pItsImpl->help = new QtHelpBrowser;
        pItsImpl->help->setOpenExternalLinks(true);
        // Closed as other windows of its kind are: Escape, Ctrl+W (and the desktop's key).
        QWidget* help = pItsImpl->help;
        // The shortcuts are children of the help window and go with it.
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
              QKeySequence(QKeySequence::Close)})
            QObject::connect(new QShortcut(key, help), &QShortcut::activated, help,
                             &QWidget::close);
        // 640 × 600, or less on a screen that does not hold that (a small screen, or a
        // large scale factor): never taller or wider than the screen's free area.
        QSize size(640, 600);
        const QWidget* near = PeerWidget(owner);
        const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
        if (screen)
        {
            const QRect room = screen->availableGeometry();
            // At most nine tenths of the free area each way: a free area of 700 × 500 gives 630 ×
            // 450.
            size = size.boundedTo(QSize(room.width() * 9 / 10, room.height() * 9 / 10));
        }
        pItsImpl->help->resize(size);
    }
    std::string whyNot;
    if (!pItsImpl->help->Open(path, whyNot))
    {
        MessageBox(owner, TrArgs("Cannot read the help file\n%1:\n%2.", {path, whyNot}), Tr("Help"),
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Read after Open, since the title comes from the page just loaded.
    pItsImpl->help->setWindowTitle(pItsImpl->help->documentTitle().isEmpty()
                                       ? QString::fromUtf8(Tr("Help"))
                                       : pItsImpl->help->documentTitle());
    pItsImpl->help->show();
    // show() does nothing for a window already shown, which may lie behind others.
    pItsImpl->help->raise();
}

void QtWindowSystem::ProcessEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Makes at least one pass, even for 0 ms.
    do
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents leaves objects given to deleteLater alone when no event loop runs, so
        // their deletion is asked for here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < ms);
}

bool QtWindowSystem::HelpVisible() const
{
    // A closed help window is kept, so its existence alone does not mean it is on the screen.
    return pItsImpl->help && pItsImpl->help->isVisible();
}

std::string QtWindowSystem::HelpSource() const
{
    return pItsImpl->help ? pItsImpl->help->source().toLocalFile().toStdString() : std::string();
}

std::string QtWindowSystem::ClipboardText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtWindowSystem::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
