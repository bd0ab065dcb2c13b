#include "cli/savedcommands.h"

#include "app/workingfolder.h"
#include "cli/clicontext.h"
#include "ini/lineends.h"

#include <QHash>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The codes that a later code of the same name replaces in one import, as a second Save of
// a name replaces the first: one line each, in the order of the text.
QStringList replacedCodes(const QList<CodeReader::Code> &codes)
{
    QStringList notes;
    QHash<QString, int> nextLine; // name -> the line of its next code
    for (auto code = codes.crbegin(); code != codes.crend(); ++code) {
        const auto later = nextLine.constFind(code->name);
        if (later != nextLine.cend()) {
            // One arg() for all: a name may hold "%3" itself.
            notes.append(u"line %1: \"%2\" is replaced by the code of the same name on line %3."_s
                             .arg(QString::number(code->line), code->name, QString::number(*later)));
        }
        nextLine.insert(code->name, code->line);
    }
    std::reverse(notes.begin(), notes.end());
    return notes;
}

} // namespace

SavedCommands::SavedCommands(CliContext &context)
    : m_context(context), m_store(WorkingFolder::savedFile(context.options().folder)),
      m_session(context.editor(), m_store)
{
    // The command ends right after a failed write, so nothing waits for a next save.
    m_store.setUnwrittenNote(u"%1 was not stored."_s);
}

const char *SavedCommands::help()
{
    return "  saved list                    list the saved sets: <position><TAB><name>\n"
           "  saved show K                  the details of saved set K\n"
           "  saved save NAME SET WEAPONS   save a set under NAME, as the Save button does\n"
           "  saved load K                  print the code that loading saved set K creates\n"
           "  saved delete K [--yes]        delete saved set K; asks on a terminal, else needs --yes\n"
           "  saved import FILE             save every code read back from FILE (- for standard input)\n";
}

int SavedCommands::run(const QStringList &args)
{
    if (args.isEmpty())
        return CliContext::usage(u"saved needs one of: list, show, save, load, delete, import."_s);
    const QString what = args.first();
    const QStringList rest = args.mid(1);
    if (what == u"list")
        return list(rest);
    if (what == u"show")
        return show(rest);
    if (what == u"save")
        return save(rest);
    if (what == u"load")
        return load(rest);
    if (what == u"delete")
        return remove(rest);
    if (what == u"import")
        return import(rest);
    return CliContext::usage(u"Unknown saved command \"%1\"."_s.arg(what));
}

// The game data and then the saved sets, as the editor starts; true when the game data is there.
bool SavedCommands::loadFolder()
{
    const bool data = m_context.loadEditor();
    m_session.Load();
    return data;
}

bool SavedCommands::storeRead() const
{
    return m_store.readResult().status != IniReadResult::Unreadable;
}

int SavedCommands::select(const QString &k, qint16 &position) const
{
    bool ok = false;
    const int number = k.toInt(&ok);
    if (!ok)
        return CliContext::usage(u"K must be the position of a saved set (see wse-cli saved list)."_s);
    if (number < 0 || number >= m_store.count())
        return CliContext::fail(u"There is no saved set %1 (see wse-cli saved list)."_s.arg(k));
    position = qint16(number);
    return 0;
}

int SavedCommands::list(const QStringList &args)
{
    if (!args.isEmpty())
        return CliContext::usage(u"saved list takes no arguments."_s);
    loadFolder();
    if (!storeRead())
        return 1;
    return m_context.listItems(m_store.names());
}

int SavedCommands::show(const QStringList &args)
{
    if (args.size() != 1)
        return CliContext::usage(u"saved show takes one argument: K."_s);
    if (!loadFolder() || !storeRead())
        return 1;
    qint16 k = -1;
    if (const int rc = select(args[0], k))
        return rc;
    CliContext::print(LineEnds::toLf(m_session.details(k)));
    return 0;
}

int SavedCommands::save(const QStringList &args)
{
    if (args.size() != 3)
        return CliContext::usage(u"saved save takes three arguments: NAME SET WEAPONS."_s);
    if (!loadFolder())
        return 1;
    if (const int rc = m_context.choose(args[1], args[2], args[0]))
        return rc;
    return m_session.saveClick() ? 0 : 1;
}

int SavedCommands::load(const QStringList &args)
{
    if (args.size() != 1)
        return CliContext::usage(u"saved load takes one argument: K."_s);
    if (!loadFolder() || !storeRead())
        return 1;
    qint16 k = -1;
    if (const int rc = select(args[0], k))
        return rc;
    m_context.editor().setThreeParts(m_context.options().threeParts);
    if (!m_session.load(k))
        return 1;
    // The set is in the editor even when its code stopped: its lines are warned of all the same.
    const int refused = m_context.warnOfChoice(m_context.editor().choices());
    if (refused || !m_session.lastLoadWhole())
        return 1;
    m_context.printCode(m_context.editor().code());
    return 0;
}

int SavedCommands::remove(const QStringList &args)
{
    if (args.size() != 1)
        return CliContext::usage(u"saved delete takes one argument: K."_s);
    loadFolder();
    if (!storeRead())
        return 1;
    qint16 k = -1;
    if (const int rc = select(args[0], k))
        return rc;
    const bool yes = m_context.options().yes;
    m_context.notifier().setAssumeYes(yes);
    if (!m_session.mayDelete())
        return 1;
    const std::optional<SavedSetAction> asked = m_store.deletionOf(k);
    if (!asked)
        return CliContext::fail(u"There is no saved set %1 (see wse-cli saved list)."_s.arg(k));
    const QString question = SavedSetSession::deleteQuestion(asked->name);
    if (!m_context.notifier().showMessage(question, Notifier::Question, u"Delete"_s))
        return CliContext::fail(u"Nothing was deleted."_s);
    std::optional<QString> deleted;
    if (yes) {
        // A script names a position: what stands at K in the file under the lock is deleted.
        deleted = m_session.removeAt(k);
    } else if (m_session.remove(*asked)) {
        // The user answered about this set: it goes, or nothing does.
        deleted = asked->name;
    }
    if (!deleted)
        return 1;
    CliContext::print(u"\"%1\" deleted.\n"_s.arg(*deleted));
    return 0;
}

// Every code of the file, saved as Save saves it, all in one change; nothing when any code
// cannot be read or a name is refused. A code that a later one of the same name replaces is
// named on stderr.
int SavedCommands::import(const QStringList &args)
{
    if (args.size() != 1)
        return CliContext::usage(u"saved import takes one argument: FILE (or - for standard input)."_s);
    if (!loadFolder() || !storeRead())
        return 1;
    const std::optional<QString> text = CliContext::readText(args[0]);
    if (!text)
        return 1;
    const CodeReader::Result read = m_context.readCodes(*text);
    if (!read.problems.isEmpty() || read.codes.isEmpty())
        return CliContext::fail(u"Nothing was saved."_s);
    QList<SavedSetStore::SavedSet> sets;
    for (const CodeReader::Code &code : read.codes)
        sets.append({code.name, code.set, code.weapons});
    const std::optional<QStringList> saved = m_session.saveAll(sets);
    if (!saved)
        return 1;
    CliContext::print(saved->join(u'\n') + u'\n');
    for (const QString &note : replacedCodes(read.codes))
        CliContext::writeError(note);
    return 0;
}
