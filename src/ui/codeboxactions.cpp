#include "ui/codeboxactions.h"

#include "app/editor.h"
#include "app/messagetext.h"
#include "app/notifier.h"
#include "codegen/codereader.h"
#include "ini/atomicfile.h"
#include "ini/lineends.h"
#include "ui/transientnote.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Format = CheatFormats::Format;

// The suffix of a filter such as "RetroArch cheat file (*.cht)".
QString suffixOf(const QString &filter)
{
    static const QRegularExpression pattern(u"\\*\\.(\\w+)"_s);
    return pattern.match(filter).captured(1);
}

// The user may type a name without a suffix; the chosen format's own is added.
QString withSuffix(const QString &path, Format format)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    const QString suffix = suffixOf(CheatFormats::fileFilter(format));
    return suffix.isEmpty() ? path : path + u'.' + suffix;
}

// The dialog adds the chosen filter's suffix itself, so its question about replacing an
// existing file is asked for the name that will be written.
std::optional<CodeBoxActions::ExportChoice> askForFile(QWidget *parent, const QString &proposedPath,
                                                       const QString &filters)
{
    const QFileInfo proposed(proposedPath);
    QFileDialog dialog(parent, u"Export"_s, proposed.absolutePath(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked afterwards, knowing what the file holds
    dialog.setDefaultSuffix(suffixOf(filters.section(u";;"_s, 0, 0)));
    dialog.selectFile(proposed.fileName());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return CodeBoxActions::ExportChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

// The set's name as a file name that every system can hold.
QString fileNameOf(const QString &name)
{
    static const QString forbidden = u"/\\:*?\"<>|"_s;
    QString safe;
    for (const QChar c : name)
        safe += forbidden.contains(c) || c.category() == QChar::Other_Control ? u'_' : c;
    // A name ending in a dot or a blank loses it on some systems; one starting with a dot is hidden.
    const auto trimmable = [](QChar c) { return c.isSpace() || c == u'.'; };
    qsizetype first = 0;
    qsizetype last = safe.size();
    while (first < last && trimmable(safe[first]))
        ++first;
    while (last > first && trimmable(safe[last - 1]))
        --last;
    safe = safe.sliced(first, last - first);
    return safe.isEmpty() ? u"Weapon set"_s : safe;
}

QString firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString counted(qsizetype count, const QString &thing)
{
    return count == 1 ? u"1 "_s + thing : u"%1 %2s"_s.arg(count).arg(thing);
}

// Lines as a paste shows them: a final line break ends the last line instead of starting one.
qsizetype lineCountOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return text.count(u'\n') + (text.endsWith(u'\n') ? 0 : 1);
}

// Why the code in the box is not the finished code of the current choices; empty when it is.
QString markOf(const Editor &editor)
{
    if (editor.codeIncomplete())
        return u" (incomplete: Create Code stopped)"_s;
    if (editor.codeStale())
        return u" (out of date: press Create Code)"_s;
    return QString();
}

// What the note says went out: "the code: 16 lines", or "for RetroArch: 2 cheats" since
// an emulator lists cheats, not lines. A code with a mark gets no count, which would make
// it look finished: the mark follows the note instead.
QString whatWent(Format format, const QString &code, const QString &mark)
{
    if (format == Format::Plain) {
        // plain is the code as it stands
        return mark.isEmpty() ? u"the code: "_s + counted(lineCountOf(code), u"line"_s) : u"the code"_s;
    }
    const QString what = u"for "_s + CheatFormats::displayName(format);
    return mark.isEmpty() ? what + u": "_s + counted(CheatFormats::renderedCheatCount(format, code), u"cheat"_s)
                          : what;
}

// Every line of a file ends with a line break, the last one included.
QString fileText(Format format, const QString &code)
{
    QString text = CheatFormats::render(format, code);
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

} // namespace

CodeBoxActions::CodeBoxActions(QPlainTextEdit &code, Editor &editor, QWidget &window,
                               const QList<QWidget *> &statusLine)
    : QObject(&window), m_code(code), m_editor(editor), m_window(window), m_note(new TransientNote(statusLine)),
      m_exportDialog(askForFile), m_folder(firstFolder())
{
    setObjectName(u"codeBoxActions"_s);
    m_note->setObjectName(u"codeNote"_s);

    QAction *plain = addAction(u"Copy code"_s, [this] { copy(Format::Plain); });
    plain->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    plain->setShortcutContext(Qt::WindowShortcut);
    window.addAction(plain); // the shortcut then works whichever control has the focus
    for (const Format format : {Format::RetroArch, Format::Project64, Format::Mupen64Plus}) {
        addAction(u"Copy for %1"_s.arg(CheatFormats::displayName(format)), [this, format] { copy(format); });
    }
    addAction(u"Export..."_s, [this] { exportCode(); });
    QAction *readBack = addAction(u"Read code back"_s, [this] { readBackClipboard(); });
    readBack->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    readBack->setShortcutContext(Qt::WindowShortcut);
    window.addAction(readBack);

    m_code.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_code, &QWidget::customContextMenuRequested, this, &CodeBoxActions::showMenu);
}

QAction *CodeBoxActions::addAction(const QString &text, const std::function<void()> &run)
{
    auto *action = new QAction(text, this);
    connect(action, &QAction::triggered, this, run);
    m_actions.append(action);
    return action;
}

// Qt's own entries first, so undo, cut, copy, paste and select all stay where users look.
void CodeBoxActions::showMenu(const QPoint &pos)
{
    const std::unique_ptr<QMenu> menu(m_code.createStandardContextMenu());
    menu->addSeparator();
    menu->addActions(m_actions);
    menu->exec(m_code.viewport()->mapToGlobal(pos));
}

// The text as the box shows it: plain copies then paste like a copy by hand, the clipboard
// giving each platform its own line breaks.
QString CodeBoxActions::codeText() const
{
    return LineEnds::toLf(m_editor.code());
}

// The set's name with the default format's suffix, where the last export went.
QString CodeBoxActions::proposedPath() const
{
    const QString suffix = suffixOf(CheatFormats::fileFilter(CheatFormats::formats().first()));
    return QDir(m_folder).filePath(fileNameOf(m_editor.name()) + u'.' + suffix);
}

void CodeBoxActions::flash(const QString &text)
{
    m_note->flash(text);
}

void CodeBoxActions::copy(Format format)
{
    const QString code = codeText();
    if (CheatFormats::codeLineCount(code) == 0) {
        m_note->flash(u"Nothing to copy"_s);
        return;
    }
    QGuiApplication::clipboard()->setText(CheatFormats::render(format, code));
    const QString mark = markOf(m_editor);
    m_note->flash(u"Copied "_s + whatWent(format, code, mark) + mark);
}

// The first code on the clipboard goes into the editor as a user's choices would, and its
// code is made; a text that is not wholly a code of this game data changes nothing. What
// the messages quote of the clipboard is cut: a box with a whole long line would hang.
void CodeBoxActions::readBackClipboard()
{
    const CodeReader::Result read = CodeReader::read(m_editor.gameData().rows(), QGuiApplication::clipboard()->text());
    QString why;
    if (read.codes.isEmpty() && read.problems.isEmpty())
        why = u"the clipboard holds no code of this game data"_s;
    else if (!read.problems.isEmpty())
        why = read.problems.first().message;
    else
        why = m_editor.putCode(CodeReader::choices(m_editor.gameData().rows(), read.codes.first()));
    if (!why.isEmpty()) {
        m_editor.notifier()
            .showMessage(MessageText::bounded(u"The code could not be read back: %1. Nothing was changed."_s.arg(why)),
                         Notifier::Error, u"Read code back"_s);
        return;
    }
    const CodeReader::Code &code = read.codes.first();
    m_note->flash(u"Read back set %1 (%2), name \"%3\""_s.arg(QString::number(code.set),
                                                              MessageText::quoted(m_editor.setText()),
                                                              MessageText::quoted(code.name)));
}

void CodeBoxActions::exportCode()
{
    const QString code = codeText();
    if (CheatFormats::codeLineCount(code) == 0) {
        m_note->flash(u"Nothing to export"_s);
        return;
    }
    const std::optional<ExportChoice> choice = m_exportDialog(&m_window, proposedPath(), CheatFormats::fileFilters());
    if (!choice)
        return;
    const Format format = CheatFormats::fromFileFilter(choice->filter).value_or(CheatFormats::formats().first());
    const QString path = withSuffix(choice->path, format);
    if (!mayReplace(path, format)) {
        m_note->flash(u"Nothing was exported"_s);
        return;
    }
    writeFile(path, format, code);
}

// An existing file is replaced after the user's yes; one that holds more than an export
// of ours would (an emulator's cheats of other games) says so, and No is the default.
bool CodeBoxActions::mayReplace(const QString &path, Format format) const
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return true; // nothing to lose; a write that cannot go on says why
    const QString text = QString::fromUtf8(file.readAll());
    const QString shown = QDir::toNativeSeparators(path);
    if (CheatFormats::isOneExport(format, text)) {
        return m_editor.notifier().showMessage(u"\"%1\" already exists. Replace it?"_s.arg(shown), Notifier::Question,
                                               u"Export"_s);
    }
    const QStringList all = text.split(u'\n');
    const qsizetype lines = std::count_if(all.cbegin(), all.cend(),
                                          [](const QString &l) { return !l.trimmed().isEmpty(); });
    return m_editor.notifier()
        .showMessage(u"\"%1\" holds other cheats (%2 lines); replacing it loses them. Replace it?"_s.arg(shown)
                         .arg(lines),
                     Notifier::QuestionNoFirst, u"Export"_s);
}

void CodeBoxActions::writeFile(const QString &path, Format format, const QString &code)
{
    const IoResult written = AtomicFile::write(path, fileText(format, code).toUtf8());
    if (!written.ok) {
        m_editor.notifier().showMessage(u"\"%1\" could not be written: %2. Nothing was exported."_s
                                            .arg(QDir::toNativeSeparators(path), written.reason),
                                        Notifier::Error, u"Export"_s);
        return;
    }
    const QFileInfo file(path);
    m_folder = file.absolutePath();
    const QString mark = markOf(m_editor);
    m_note->flash(u"Exported %1 to %2%3"_s.arg(whatWent(format, code, mark), file.fileName(), mark));
}
