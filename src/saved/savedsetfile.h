// savedWS.ini as the store holds it: the path, the document read from it, the read's result
// and the version last read or written, with the lookups of saved sets in it. Value "k" of
// section "Saved" is the set at position k; its ten parameters are the name, the replaced set
// and the eight weapons, the numbers as decimal text. Reading takes no lock; the transaction
// that changes the file holds it.
#pragma once

#include "codegen/gamedatalayout.h"
#include "ini/clsini.h"
#include "ini/inilimits.h"
#include "ini/ioresult.h"
#include "saved/fileversion.h"
#include "saved/savedsetaction.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class IniValue;
class SavedSetSlots;
struct stat;

class SavedSetFile
{
public:
    explicit SavedSetFile(const QString &path);

    static QString section(); // "Saved"
    // The section's name as lookups ask for it, lower-cased once.
    static const QString &sectionKey();
    static QString key(qint32 position) { return QString::number(position); }
    static constexpr qint16 NameParameter = 1;
    static constexpr qint16 SetParameter = 2;
    static constexpr qint16 FirstWeaponParameter = 3;      // slot index i is parameter 3 + i
    static constexpr qint32 MaxSets = IniLimits::MaxSlots; // the most values a section holds

    // How the names by position changed with a change: the one row that went, came or got
    // another name, none, or more than that (wholesale).
    struct NamesChange
    {
        enum Kind { Wholesale, None, Removed, Inserted, Renamed };
        Kind kind = Wholesale;
        qint16 row = -1;
    };

    // A seam for tests of races: called at these moments of a change or a read, so that a
    // test can act there as another program would.
    enum class Moment {
        Locked,  // the lock is held; the file is not yet read
        Read,    // a read of the file is done; its version not yet checked again
        Written, // the new file is in place, its version not yet recorded; the lock is still held
    };
    void setTestPause(std::function<void(Moment)> pause) { m_testPause = std::move(pause); }
    void pause(Moment moment) const;

    const QString &path() const { return m_path; }
    QString shownPath() const; // as a message names it
    const clsINI &document() const { return m_saved; }
    clsINI &document() { return m_saved; }
    const IniReadResult &readResult() const { return m_read; }

    // Reads the file into a fresh document. A read during which the file's version changed
    // is read again, up to five times, and then counts as unreadable (unsteadyReason).
    void read();
    // Reads the file again when it may not be the version held; true when it did.
    bool readIfChanged();
    bool mayHaveChanged() const { return m_version.mayHaveChanged(m_path); }
    // Why the file could not be read, empty when it was read or is simply not there yet.
    QString readProblem() const;
    static QString unsteadyReason();

    // The file a change writes: the path with its links followed. Empty, with the problem
    // ("is a link to ..."), when a link leads nowhere.
    QString writtenPath(QString *problem) const;
    // writtenPath, or the path itself when a link leads nowhere.
    QString writtenFile() const;
    // Writes the whole document over `written` and records the new file's version.
    IoResult write(const QString &written);
    // Whether a write has replaced a file that held remarks (the writer keeps none).
    bool remarksDropped() const { return m_remarksDropped; }

    // Number of saved sets; 0 when there is no section "Saved".
    qint16 count() const { return count(m_saved); }
    static qint16 count(const clsINI &document);
    // Parameter 1 of the set at position, "" when missing.
    QString name(qint16 position) const;
    QStringList names() const;
    // The one row in which the names of two documents differ, when that is all.
    static NamesChange namesChange(const clsINI &before, const clsINI &after);
    // The position of the first set whose name equals name exactly, or -1.
    qint32 WSExists(const QString &name) const;
    SavedSetSlots currentSlots() const;
    // Empty when the value names run "0" to count()-1, each once; otherwise what is wrong.
    QString gapProblem() const;
    static QString gapProblem(qint32 missing, qint16 count);

    // The set as it is stored at position.
    std::optional<SavedSetAction::Identity> identityAt(qint16 position) const;
    // Where a delete's set stands now: the position chosen when it still holds the set shown
    // there, else the one position that holds exactly that set; none when it is gone or
    // stands in several places. Without a set shown, the position itself when there is one.
    std::optional<qint16> placeOf(const SavedSetAction &action, const SavedSetSlots &sets) const;
    // The whole number a parameter holds, as a list position; nullopt when it is too large
    // for one. Text that is no number reads as -1, as the number lookups give it.
    std::optional<qint16> listPosition(qint16 position, qint16 parameter) const;
    // That number as text, or the stored text when it is no list position.
    QString numberText(qint16 position, qint16 parameter) const;

    // Per position, whether a delete that moves the set keeps its text as it is: learned by
    // the deletes since the file was last read, and cleared by every read.
    enum class KeptText : quint8 { Unknown, Keeps, Rewritten };
    std::vector<KeptText> &keptText() { return m_keptText; }

private:
    // `status`: the path's, taken before the read (as clsINI::ReadFile gives it).
    void readOnce(struct stat *status);
    static std::vector<QStringView> nameViews(const clsINI &document);

    QString m_path;
    clsINI m_saved;
    IniReadResult m_read;
    FileVersion m_version;
    bool m_remarksDropped = false;
    std::vector<KeptText> m_keptText;
    std::function<void(Moment)> m_testPause;
};
