#include "clsini.h"

#include <QTest>

class tst_IniLookups : public QObject
{
    Q_OBJECT
private slots:
    void newDocument();
};

void tst_IniLookups::newDocument()
{
    clsINI ini;
    QCOMPARE(ini.GetSectionCount(), qint16(0));
    QVERIFY(!ini.SectionExists(QStringLiteral("Saved")));
    QCOMPARE(ini.GetValueCount(QStringLiteral("Saved")), qint16(1));
}

QTEST_GUILESS_MAIN(tst_IniLookups)
#include "tst_inilookups.moc"
