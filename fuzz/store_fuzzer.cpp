// Fuzzes the saved-set store against the plain walk of lookups by name: any bytes as
// savedWS.ini, then WSExists of the names of the first positions, and a delete at a position
// the first byte picks. Both must give what asking for each position by its number gives.
#include "clsini.h"
#include "codegenerator.h"
#include "editor.h"
#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "quietnotifier.h"
#include "savedsetstore.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString saved = QStringLiteral("Saved");
const QString none = QStringLiteral("\n"); // no stored name holds a line end
const QString hole = QStringLiteral("\r"); // nor a carriage return: what a hole compares as

qint32 existsByLookups(const clsINI &ini, qint16 count, const QString &name)
{
    for (qint32 i = 0; i < count; ++i) {
        const QString k = QString::number(i);
        const bool stored = ini.ValueExists(saved, k) && ini.ParameterExists(saved, k, 1);
        if ((stored ? ini.INIGet(saved, k, 1) : hole) == name)
            return i;
    }
    return -1;
}

void deleteByLookups(clsINI &ini, qint16 count, qint16 position)
{
    for (qint32 i = position; i <= count - 2; ++i) {
        const QString from = QString::number(i + 1);
        IniParameterList parameters{ini.INIGet(saved, from, 1, QString()), ini.INIGet(saved, from, 2, QString())};
        for (qint16 j = 0; j < 8; ++j)
            parameters.append(CodeGenerator::decimalText(ini.INIGetNumber(saved, from, qint16(3 + j), 0.0)));
        ini.INISet(saved, QString::number(i), parameters);
    }
    ini.DelValue(saved, QString::number(count - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzFolder::put(QStringLiteral("savedWS.ini"), bytes);

    QuietNotifier notifier;
    Editor editor(notifier);
    editor.Load(FuzzFolder::path());
    SavedSetStore store(editor);
    const qint16 count = store.count();

    for (qint32 i = 0; i < qMin<qint32>(count, 4); ++i) {
        const QString name = editor.SavedINI().INIGet(saved, QString::number(i), 1, none);
        FUZZ_CHECK(store.WSExists(name) == existsByLookups(editor.SavedINI(), count, name),
                   QStringLiteral("WSExists of \"%1\"").arg(name));
    }
    FUZZ_CHECK(store.WSExists(none) == -1, QStringLiteral("WSExists of a name no set has"));

    if (count == 0)
        return 0;
    // A delete is refused, changing nothing, only when it could lose sets.
    const IniReadResult &read = editor.savedReadResult();
    const bool unreadable = read.status == IniReadResult::Unreadable
        || (read.status == IniReadResult::Read && read.bytes > 0 && editor.SavedINI().GetSectionCount() == 0);
    const bool mayLoseSets = unreadable || !store.gapProblem().isEmpty();
    const auto position = qint16(size > 0 ? data[0] % count : 0);
    clsINI expected = editor.SavedINI();
    if (!mayLoseSets)
        deleteByLookups(expected, count, position);
    FUZZ_CHECK(store.remove(position) == !mayLoseSets, QStringLiteral("delete refused or not as it should be"));
    FUZZ_CHECK(editor.SavedINI().toBytes() == expected.toBytes(),
               QStringLiteral("delete of %1 of %2 sets").arg(position).arg(count));
    return 0;
}
