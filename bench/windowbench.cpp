#include "windowbench.h"

#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "app/workingfolder.h"
#include "benchinputs.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "ui/savedsetswindow.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Notes a paint of the watched widget.
class PaintSeen : public QObject
{
public:
    explicit PaintSeen(QObject *watched) { watched->installEventFilter(this); }
    void waitForIt()
    {
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        m_painted = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_painted = m_painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_painted = false;
};

struct Saved
{
    explicit Saved(int sets)
        : folder(BenchInputs::instance().workingFolder(u"window%1"_s.arg(sets), sets)), editor(notifier),
          store(WorkingFolder::savedFile(folder)), session(editor, store), list(session)
    {
        notifier.kept = 1; // every timed delete shows its question: the last is enough
        notifier.choice = Notifier::Answer::Discard;
        // A file changed more than a second ago, as a player's usually is, so that its
        // version is not in doubt and an opening does not read it again.
        QThread::msleep(1100);
        editor.Load(folder);
        session.Load();
    }
    QString folder;
    RecordingNotifier notifier;
    Editor editor;
    SavedSetStore store;
    SavedSetSession session;
    SavedSetsList list;
};

QWidget *viewportOf(SavedSetsWindow &window)
{
    return window.findChild<QAbstractItemView *>(u"swslist"_s)->viewport();
}

void openWindow(benchmark::State &state)
{
    Saved s(int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        s.list.open();
        SavedSetsWindow window(s.list, s.notifier);
        PaintSeen painted(viewportOf(window));
        window.show();
        painted.waitForIt();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window.hide();
        s.list.closedByUser();
    }
}

// From the click on Delete (the question answered at once) to the list's next paint.
void deleteFirst(benchmark::State &state)
{
    Saved s(int(state.range(0)));
    s.list.open();
    SavedSetsWindow window(s.list, s.notifier);
    PaintSeen painted(viewportOf(window));
    window.show();
    painted.waitForIt();
    for (auto _ : state) {
        const QString first = s.store.name(0);
        s.list.select(0);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        s.list.deleteClick();
        painted.waitForIt();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        s.editor.setNameMaxLength(0);
        s.editor.setName(first); // back as the last set
        s.session.saveClick();
        QCoreApplication::processEvents();
    }
}

// One keystroke in the filter, from the key to the list's next paint: the filter opened by
// typing in the list, then a name's letters one at a time and back, over 32766 sets.
void filterKeystroke(benchmark::State &state)
{
    Saved s(int(state.range(0)));
    s.list.open();
    SavedSetsWindow window(s.list, s.notifier);
    PaintSeen painted(viewportOf(window));
    window.show();
    painted.waitForIt();
    QKeyEvent typedInTheList(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
    QCoreApplication::sendEvent(window.findChild<QAbstractItemView *>(u"swslist"_s), &typedInTheList);
    auto *filter = window.findChild<QLineEdit *>(u"swsfilter"_s);
    const QString typed = s.store.name(qint16(s.store.count() / 2)).left(6);
    qsizetype length = 0;
    bool growing = true;
    for (auto _ : state) {
        length += growing ? 1 : -1;
        if (length == typed.size() || length == 0)
            growing = !growing;
        QElapsedTimer clock;
        clock.start();
        filter->setText(typed.left(length));
        painted.waitForIt();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

} // namespace

void registerWindowBenchmarks()
{
    benchmark::RegisterBenchmark("window/open", openWindow)
        ->Arg(16)
        ->Arg(32766)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(9)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window/filter_keystroke", filterKeystroke)
        ->Arg(32766)
        ->UseManualTime()
        ->Iterations(12)
        ->Repetitions(9)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window/delete_first", deleteFirst)
        ->Arg(32766)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(9)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
