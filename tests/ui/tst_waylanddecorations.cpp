// Whether the editor turns Qt's own title bars off before the QApplication exists: only on a
// Wayland compositor that leaves title bars to its clients, and never over the user's own
// choice. The compositors are a few lines of libwayland-server that announce globals only.
#include "ui/waylanddecorations.h"

#include <QTemporaryDir>
#include <QTest>
#include <wayland-server.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Announced by name only: the probe binds nothing.
const wl_interface decorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface shell = {"xdg_wm_base", 3, 0, nullptr, 0, nullptr};

// libwayland-server calls this when a client binds a global. It creates no resource, so these
// compositors serve only clients that stop at reading the announcements.
void bindNothing(wl_client *, void *, uint32_t, uint32_t) {}

// A compositor on the socket `name` in XDG_RUNTIME_DIR, announcing `globals`, run on a
// thread of its own until it goes.
class AnnouncingCompositor
{
public:
    // Opens the socket and creates the globals before the loop thread starts, so a client that
    // connects once the constructor has returned finds all of them. The socket goes under
    // XDG_RUNTIME_DIR, which init() must have set by then. The thread's lambda holds `this`, so
    // the object has to stay where it was built.
    AnnouncingCompositor(const char *name, const std::vector<const wl_interface *> &globals)
        : m_display(wl_display_create())
    {
        // Kept for the test to check, since a QVERIFY here would leave only the constructor.
        m_listening = wl_display_add_socket(m_display, name) == 0;
        for (const wl_interface *global : globals)
            wl_global_create(m_display, global, global->version, nullptr, bindNothing);
        m_loop = std::thread([this] {
            // Its own loop, not wl_display_run, which misses a stop asked before it starts.
            while (!m_stop) {
                // Waits at most 20 ms for something to happen, so the loop looks at m_stop again
                // even when no client calls; with no limit the join in the destructor could wait
                // for ever.
                wl_event_loop_dispatch(wl_display_get_event_loop(m_display), 20);
                // Events for clients are buffered; unflushed, the announcements could stay here
                // while the client waits for them.
                wl_display_flush_clients(m_display);
            }
        });
    }
    // Stops and joins the loop first, because the display must not be used by two threads at once.
    // Destroying it also removes the socket, so the next row can take the same name.
    ~AnnouncingCompositor()
    {
        m_stop = true;
        m_loop.join();
        wl_display_destroy_clients(m_display); // one whose leaving the loop has not seen yet
        wl_display_destroy(m_display);
    }
    // To be checked before a probe: where nobody listens the probe answers false, so a row that
    // expects false would pass without a compositor.
    bool listening() const { return m_listening; }

private:
    wl_display *m_display;
    bool m_listening = false;
    std::atomic<bool> m_stop = false;
    std::thread m_loop;
};

// init() clears these and cleanup() puts them back. A variable that a row or the tested code sets
// has to be listed here, or it would leak into the next row.
const QList<QByteArray> variables = {"QT_WAYLAND_DISABLE_WINDOWDECORATION",
                                     "QT_WAYLAND_DECORATION",
                                     "QT_QPA_PLATFORM",
                                     "WAYLAND_DISPLAY",
                                     "WAYLAND_SOCKET",
                                     "XDG_RUNTIME_DIR"};

} // namespace

class tst_WaylandDecorations : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void asksTheCompositor_data();
    void asksTheCompositor();
    void turnsQtsOffOnlyWhereNoneDrawsThem_data();
    void turnsQtsOffOnlyWhereNoneDrawsThem();

private:
    QTemporaryDir m_runtime;
    QHash<QByteArray, QByteArray> m_saved; // the variables as the test started, to put back
};

// QtTest calls this before each data row. XDG_RUNTIME_DIR is set after the loop, which would
// otherwise clear it again.
void tst_WaylandDecorations::init()
{
    QVERIFY(m_runtime.isValid());
    for (const QByteArray &name : variables) {
        if (qEnvironmentVariableIsSet(name.constData()))
            m_saved.insert(name, qgetenv(name.constData()));
        qunsetenv(name.constData());
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void tst_WaylandDecorations::cleanup()
{
    for (const QByteArray &name : variables) {
        // Asks whether the name was saved, not whether its value is empty, so that a variable
        // which was unset is unset again and not left as an empty one.
        if (m_saved.contains(name))
            qputenv(name.constData(), m_saved.value(name));
        else
            qunsetenv(name.constData());
    }
    m_saved.clear();
}

void tst_WaylandDecorations::asksTheCompositor_data()
{
    QTest::addColumn<bool>("offers");
    QTest::addColumn<bool>("decorates");
    QTest::addRow("draws title bars (xdg-decoration, as KDE Plasma)") << true << true;
    QTest::addRow("leaves them to its clients (as weston, GNOME)") << false << false;
}

void tst_WaylandDecorations::asksTheCompositor()
{
    QFETCH(bool, offers);
    QFETCH(bool, decorates);
    std::vector<const wl_interface *> globals = {&shell};
    if (offers)
        globals.push_back(&decorationManager);
    const AnnouncingCompositor compositor("wse-test-0", globals);
    QVERIFY(compositor.listening());
    QCOMPARE(WaylandDecorations::compositorDecorates("wse-test-0"), decorates);
    QCOMPARE(WaylandDecorations::compositorDecorates(QFile::encodeName(m_runtime.filePath(u"wse-test-0"_s))
                                                         .toStdString()),
             decorates);
    QVERIFY2(!WaylandDecorations::compositorDecorates("wse-nobody"), "no compositor is there");
}

void tst_WaylandDecorations::turnsQtsOffOnlyWhereNoneDrawsThem_data()
{
    QTest::addColumn<bool>("offers");             // the compositor offers to draw title bars
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE
    QTest::addColumn<QString>("argument");        // one argument of wse's command line
    QTest::addColumn<bool>("turnedOff");

    const QString display = u"WAYLAND_DISPLAY=wse-test-1"_s;
    QTest::addRow("a compositor that leaves them to its clients")
        << false << QStringList{display} << QString() << true;
    QTest::addRow("one that draws them itself") << true << QStringList{display} << QString() << false;
    QTest::addRow("Wayland asked for, X11 after it")
        << false << QStringList{display, u"QT_QPA_PLATFORM=wayland;xcb"_s} << QString() << true;
    QTest::addRow("X11 asked for") << false << QStringList{display, u"QT_QPA_PLATFORM=xcb"_s} << QString() << false;
    QTest::addRow("X11 asked for on the command line")
        << false << QStringList{display} << u"-platform=xcb"_s << false;
    QTest::addRow("no Wayland display named") << false << QStringList{} << QString() << false;
    QTest::addRow("the user chose Qt's bars on")
        << false << QStringList{display, u"QT_WAYLAND_DISABLE_WINDOWDECORATION=0"_s} << QString() << false;
    QTest::addRow("the user chose a decoration of Qt's")
        << false << QStringList{display, u"QT_WAYLAND_DECORATION=bradient"_s} << QString() << false;
    // Connecting through libwayland would take the descriptor in WAYLAND_SOCKET and unset the
    // variable, so no probe may be made here; the test checks that 63 is still there afterwards.
    QTest::addRow("a socket handed over, Qt's to take")
        << false << QStringList{display, u"WAYLAND_SOCKET=63"_s} << QString() << false;
}

void tst_WaylandDecorations::turnsQtsOffOnlyWhereNoneDrawsThem()
{
    QFETCH(bool, offers);
    QFETCH(QStringList, environment);
    QFETCH(QString, argument);
    QFETCH(bool, turnedOff);
    std::vector<const wl_interface *> globals = {&shell};
    if (offers)
        globals.push_back(&decorationManager);
    const AnnouncingCompositor compositor("wse-test-1", globals);
    QVERIFY(compositor.listening());
    for (const QString &setting : environment) {
        // Splits at the first equals sign: in QT_QPA_PLATFORM=wayland;xcb it is at 15, so the
        // value starts at 16.
        const qsizetype equals = setting.indexOf(u'=');
        qputenv(setting.left(equals).toUtf8().constData(), setting.mid(equals + 1).toUtf8());
    }
    QByteArray program = "wse";
    QByteArray given = argument.toUtf8();
    char *argv[] = {program.data(), given.data(), nullptr};
    const int argc = argument.isEmpty() ? 1 : 2;

    // Read after the row's settings are in place: where the user chose 0, the variable must still
    // be 0 after the call. An unset variable reads as empty, so the comparison does not tell those
    // two apart.
    const QByteArray before = qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    QCOMPARE(WaylandDecorations::chooseBeforeApplication(argc, argv), turnedOff);
    QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), turnedOff ? QByteArray("1") : before);
    if (environment.contains(u"WAYLAND_SOCKET=63"_s))
        QCOMPARE(qgetenv("WAYLAND_SOCKET"), QByteArray("63"));
}

// Makes a QCoreApplication, which loads no platform plugin, so the variables under test do not
// steer this program's own start.
QTEST_GUILESS_MAIN(tst_WaylandDecorations)
#include "tst_waylanddecorations.moc"
