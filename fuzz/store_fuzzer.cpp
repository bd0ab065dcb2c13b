// Fuzzes the saved-set store against the plain walk of lookups by name: any bytes as
// savedWS.ini (in a folder emptied before each run), then WSExists of the names of the first positions, and a delete at a position
// the first byte picks (refused when the file holds a line a rewrite would drop). Both must give what asking for each position by its number gives.
#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "saved/savedsetstore.h"
#include "savedsetwalk.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

const QString saved = u"Saved"_s;
const QString none = u"\n"_s; // no stored name holds a line end
const QString hole = u"\r"_s; // nor a carriage return: what a hole compares as

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QStringList files{u"savedWS.ini"_s};
    // The lock file is opened read-only, made when missing: found or made, it is the same
    // empty file.
    static const QStringList lockFile{u"savedWS.ini.lock"_s};
    FuzzFolder::hold(files, bytes, lockFile);

    SavedSetStore store(QDir(FuzzFolder::path()).filePath(u"savedWS.ini"_s));
    store.Load();
    const qint16 count = store.count();

    for (qint32 i = 0; i < qMin<qint32>(count, 4); ++i) {
        const QString name = store.SavedINI().INIGet(saved, QString::number(i), 1, none);
        FUZZ_CHECK(store.WSExists(name) == SavedSetWalk::exists(store.SavedINI(), count, name, hole),
                   u"WSExists of \"%1\""_s.arg(name));
    }
    FUZZ_CHECK(store.WSExists(none) == -1, u"WSExists of a name no set has"_s);

    if (count == 0)
        return 0;
    // A delete is refused, changing nothing, only when it could lose sets.
    const IniReadResult &read = store.readResult();
    const bool unreadable = read.status == IniReadResult::Unreadable || read.skippedLines > 0
                            || (read.utf8 && store.SavedINI().FirstUnencodable());
    const bool mayLoseSets = unreadable || !store.gapProblem().isEmpty();
    const auto position = qint16(size > 0 ? data[0] % count : 0);
    clsINI expected = store.SavedINI();
    if (!mayLoseSets)
        SavedSetWalk::remove(expected, position);
    FUZZ_CHECK(store.removeShown(position).stored() == !mayLoseSets, u"delete refused or not as it should be"_s);
    FUZZ_CHECK(store.SavedINI().toBytes() == expected.toBytes(),
               u"delete of %1 of %2 sets"_s.arg(position).arg(count));
    return 0;
}
