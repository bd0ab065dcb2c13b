// The saved-set store reading and saving: the exact file after saves, exact names, other
// sections and remarks, a file written in UTF-8.
#include "savedfixture.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_SavedSetStore : public QObject
{
    Q_OBJECT
private slots:
    void saveWithoutSectionKeepsOtherSections();
    void otherSectionsSurviveCommentsDoNot();
    void updateKeepsNamesAndCounts();
    void namesCompareExactly();
    void emptyNameSavesAndUpdates();
    void holesAndNumbersUsedTwice();
    void saveAllIsSavesOneAfterAnother_data();
    void saveAllIsSavesOneAfterAnother();
    void remarksOnlyIsAnEmptyStore();
    void droppedRemarksAreToldOnce_data();
    void droppedRemarksAreToldOnce();
    void utf8FileIsReadAsUtf8_data();
    void utf8FileIsReadAsUtf8();
};

// A missing section means no saved sets, not one empty one; the first save creates it.
void tst_SavedSetStore::saveWithoutSectionKeepsOtherSections()
{
    SavedFixture f(QByteArray("[Other]\r\nx=1"));
    QCOMPARE(f.store.count(), qint16(0));
    QCOMPARE(f.store.WSExists(QString()), -1);

    QVERIFY(f.save(u"Alpha"_s, 1, {1, 2, 3, 0, 0, 0, 0, 0}));
    QCOMPARE(f.savedBytes(), QByteArray("[Other]\r\nx=1\r\n\r\n[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0"));
}

void tst_SavedSetStore::otherSectionsSurviveCommentsDoNot()
{
    SavedFixture f(QByteArray("; my saved sets\r\n"
                              "[Other]\r\n"
                              "a=1, 2 ;remark\r\n"
                              "[Saved]\r\n"
                              "; the first one\r\n"
                              "0=Alpha,1,0,1,2,3,0,0,0,0\t after a tab\r\n"
                              "\r\n"
                              "[Tail]\r\n"
                              "z=9\r\n"));
    QVERIFY(f.save(u"Beta"_s));
    QCOMPARE(f.savedBytes(), QByteArray("[Other]\r\n"
                                        "a=1, 2\r\n"
                                        "\r\n"
                                        "[Saved]\r\n"
                                        "0=Alpha,1,0,1,2,3,0,0,0,0\r\n"
                                        "1=Beta,0,0,0,0,0,0,0,0,0\r\n"
                                        "\r\n"
                                        "[Tail]\r\n"
                                        "z=9"));
}

void tst_SavedSetStore::updateKeepsNamesAndCounts()
{
    SavedFixture f;
    QVERIFY(f.save(u"Alpha"_s, 0, {1, 1, 1, 1, 1, 1, 1, 1}));
    QVERIFY(f.save(u"Beta"_s, 1, {2, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"Alpha"_s, 1, {3, 2, 1, 0, -1, 0, 0, 3}));

    QCOMPARE(f.lastMessage().text, u"\"Alpha\" updated!"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
    QCOMPARE(f.store.count(), qint16(2));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n"
                                        "0=Alpha,1,3,2,1,0,-1,0,0,3\r\n"
                                        "1=Beta,1,2,0,0,0,0,0,0,0"));
}

void tst_SavedSetStore::namesCompareExactly()
{
    SavedFixture f;
    const QStringList names{u"Alpha"_s, u"alpha"_s, u"Alpha "_s};
    for (const QString &name : names) {
        QVERIFY(f.save(name));
        QCOMPARE(f.lastMessage().text, u'"' + name + u"\" saved!"_s);
    }
    QCOMPARE(f.store.count(), qint16(3));
    for (int k = 0; k < names.size(); ++k)
        QCOMPARE(f.store.WSExists(names[k]), k);
    QCOMPARE(f.store.WSExists(u"ALPHA"_s), -1);
    QCOMPARE(f.store.WSExists(u"Alpha  "_s), -1);
}

void tst_SavedSetStore::emptyNameSavesAndUpdates()
{
    SavedFixture f;
    QVERIFY(f.save(u"Alpha"_s));
    QVERIFY(f.save(QString()));
    QCOMPARE(f.lastMessage().text, u"\"\" saved!"_s);
    QVERIFY(f.save(QString(), 1));
    QCOMPARE(f.lastMessage().text, u"\"\" updated!"_s);
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,0,0,0,0,0,0,0,0,0\r\n1=,1,0,0,0,0,0,0,0,0"));
}

// Value "0" is missing: with a fixed default of "" the empty name would find it.
void tst_SavedSetStore::holesAndNumbersUsedTwice()
{
    SavedFixture f(QByteArray("[Saved]\r\n1=,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.store.count(), qint16(1));
    QCOMPARE(f.store.WSExists(QString()), -1);

    // Of two values of one number the first is the set there, as a lookup by name finds it.
    SavedFixture twice(QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0\r\n"
                                  "1=C,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(twice.store.WSExists(u"A"_s), 0);
    QCOMPARE(twice.store.WSExists(u"B"_s), -1);
    QCOMPARE(twice.store.WSExists(u"C"_s), 1);
}

void tst_SavedSetStore::saveAllIsSavesOneAfterAnother_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QStringList>("names");
    QTest::addRow("an empty name, letter case, a name twice")
        << QByteArray("[Saved]\r\n0=,0,0,0,0,0,0,0,0,0\r\n1=Beta,0,0,0,0,0,0,0,0,0")
        << QStringList{QString(), u"beta"_s, u"Beta"_s, u"beta"_s, u"New"_s};
    QTest::addRow("two values of one number: the first is the set")
        << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0\r\n1=C,0,0,0,0,0,0,0,0,0")
        << QStringList{u"C"_s, u"A"_s, u"C"_s};
    QTest::addRow("no savedWS.ini") << QByteArray() << QStringList{u"A"_s, u"B"_s, u"A"_s};
}

// Many saves in one change find and add the sets as that many Saves do, one after another.
void tst_SavedSetStore::saveAllIsSavesOneAfterAnother()
{
    QFETCH(QByteArray, saved);
    QFETCH(QStringList, names);
    const std::optional<QByteArray> file = saved.isEmpty() ? std::nullopt : std::optional(saved);
    const auto one = std::make_unique<SavedFixture>(file);
    const auto all = std::make_unique<SavedFixture>(file);
    QStringList notes;
    QList<SavedSetStore::SavedSet> sets;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::array<qint16, 8> weapons{qint16(i % 4), 1, 0, 0, 0, 0, 0, 0};
        QVERIFY(one->save(names[i], qint16(i % 2), weapons));
        notes.append(one->lastMessage().text);
        sets.append({names[i], qint16(i % 2), weapons});
    }
    QCOMPARE(all->saveAll(sets), std::optional<QStringList>(notes));
    QCOMPARE(all->savedBytes(), one->savedBytes());
}

void tst_SavedSetStore::utf8FileIsReadAsUtf8_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("after"); // empty: refused, the file stays
    QTest::addColumn<QString>("told");
    const QByteArray cafe = "\xEF\xBB\xBF[Saved]\r\n0=Caf\xC3\xA9,0,0,0,0,0,0,0,0,0";
    QTest::addRow("written back in Windows-1252")
        << cafe << QByteArray("[Saved]\r\n0=Caf\xE9,0,0,0,0,0,0,0,0,0\r\n1=New,0,0,0,0,0,0,0,0,0")
        << u"\"New\" saved!"_s;
    QTest::addRow("a name Windows-1252 cannot hold")
        << cafe + "\r\n1=Zh\xE4\xB8\xAD,0,0,0,0,0,0,0,0,0" << QByteArray()
        << u"its saved set 1 (\"Zh\u4E2D\") holds the character \"\u4E2D\" (U+4E2D)"_s;
    QTest::addRow("a byte that is not UTF-8")
        << cafe + "\r\n1=Bad\xE9,0,0,0,0,0,0,0,0,0" << QByteArray() << u"(U+FFFD)"_s;
}

// A file that begins with the UTF-8 mark is read as UTF-8 and written as every savedWS.ini
// is, in Windows-1252: a text that it cannot hold refuses the change instead of becoming "?".
void tst_SavedSetStore::utf8FileIsReadAsUtf8()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    SavedFixture f(saved);
    QCOMPARE(f.store.name(0), u"Caf\u00E9"_s);
    QCOMPARE(f.save(u"New"_s), !after.isEmpty());
    QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    QCOMPARE(f.savedBytes(), after.isEmpty() ? saved : after);
}

// A file of remarks and blank lines holds no sets: the first save starts the store.
void tst_SavedSetStore::remarksOnlyIsAnEmptyStore()
{
    SavedFixture f(QByteArray("; nothing here yet\r\n\r\n   \r\n\t; indented\r\n"));
    QVERIFY(f.save(u"Alpha"_s));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,0,0,0,0,0,0,0,0,0"));
}

void tst_SavedSetStore::droppedRemarksAreToldOnce_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("told");
    const QByteArray set = "[Saved]\r\n0=Keep Me,0,0,0,0,0,0,0,0,0\r\n";
    QTest::addRow("a remark line") << "; my sets\r\n" + set << true;
    QTest::addRow("a remark after blanks") << set + "  ; the end\r\n" << true;
    QTest::addRow("a remark after a value")
        << QByteArray("[Saved]\r\n0=Keep Me,0,0,0,0,0,0,0,0,0 ; mine\r\n") << true;
    QTest::addRow("no remark") << set << false;
}

// The writer keeps no remarks: the first Save over a file that held some says so in its
// note, once in a run; the sets themselves are all kept.
void tst_SavedSetStore::droppedRemarksAreToldOnce()
{
    QFETCH(QByteArray, saved);
    QFETCH(bool, told);
    SavedFixture f(saved);
    QVERIFY(f.save(u"Alpha"_s));
    const QString note = u"The remarks in \"%1\" (lines starting with ;) are not kept: the file is written "
                         "without them."_s.arg(QDir::toNativeSeparators(f.savedPath()));
    QCOMPARE(f.lastMessage().text, told ? u"\"Alpha\" saved!\n\n"_s + note : u"\"Alpha\" saved!"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
    QVERIFY(!f.savedBytes().contains(';'));
    QVERIFY(f.savedBytes().contains("0=Keep Me,"));
    f.write(u"savedWS.ini"_s, "; again\r\n" + f.savedBytes()); // the file holds remarks once more
    QVERIFY(f.save(u"Beta"_s));
    QCOMPARE(f.lastMessage().text, told ? u"\"Beta\" saved!"_s : u"\"Beta\" saved!\n\n"_s + note);
}

QTEST_GUILESS_MAIN(tst_SavedSetStore)
#include "tst_savedsetstore.moc"
