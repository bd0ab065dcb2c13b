#include "store.h"

#include <QList>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

Store readStore(const QByteArray &bytes, const QHash<QString, QByteArray> &known)
{
    Store store;
    const QByteArray header = "[Saved]\r\n";
    if (!bytes.startsWith(header)) {
        store.problem = u"it does not begin with [Saved] and CR LF"_s;
        return store;
    }
    QList<QByteArray> lines = bytes.mid(header.size()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // ended by a line end
    // No leading zeros in the position; the name runs to the first comma, and nine numbers follow:
    // the set and eight weapons.
    static const QRegularExpression lineForm(u"^(0|[1-9][0-9]*)=([^,]+),(-?[0-9]+(,-?[0-9]+){8})$"_s);
    QStringList byPosition(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (i + 1 < lines.size() || bytes.endsWith('\n')) {
            if (!line.endsWith('\r')) {
                store.problem = u"line %1 does not end with CR LF"_s.arg(i + 2);
                return store;
            }
            line.chop(1);
        }
        const QRegularExpressionMatch m = lineForm.match(QString::fromLatin1(line));
        if (!m.hasMatch()) {
            store.problem = u"line %1 is no set of ten parameters: %2"_s.arg(i + 2).arg(QString::fromLatin1(line));
            return store;
        }
        const qsizetype k = m.captured(1).toLongLong();
        const QString name = m.captured(2);
        // A null string marks a free position, as a matched name has at least one character. With
        // n lines, each below n and none twice, every position is filled at the end.
        if (k >= lines.size() || !byPosition.at(k).isNull()) {
            store.problem = u"value %1 is outside 0..%2 or there twice"_s.arg(k).arg(lines.size() - 1);
            return store;
        }
        if (!known.contains(name) || known.value(name) != m.captured(3).toLatin1()) {
            store.problem = u"\"%1\" holds other parameters than were saved: %2"_s.arg(name, m.captured(3));
            return store;
        }
        byPosition[k] = name;
    }
    store.names = byPosition;
    return store;
}
