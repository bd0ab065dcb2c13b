// The rules a change of savedWS.ini keeps, as values: each answers with the reason or the
// refusal to tell, empty when the change may go ahead. Nothing here shows anything.
#pragma once

#include <QString>
#include <QtGlobal>

class SavedSetFile;
class SavedSetSlots;

class SavedSetRules
{
public:
    // Why savedWS.ini would read the name back changed, or empty when it would not.
    static QString nameProblem(const QString &name);
    // The refusal of a Save of that name, or empty.
    static QString nameRefusal(const QString &name);

    // Why the file may not be written over: it could not be read whole, holds lines a
    // rewrite would drop, or text Windows-1252 cannot hold. Empty when it may.
    static QString unwritableReason(const SavedSetFile &file);
    // The refusal of any change for that reason, or empty.
    static QString unwritableRefusal(const SavedSetFile &file);
    // The refusal of a delete: the file may not be written over, or its value names are
    // not gap-free (`sets` is the file's table of positions). Empty when it may go ahead.
    static QString deleteRefusal(const SavedSetFile &file, const SavedSetSlots &sets);
    // The refusal of a new set, which becomes value "n": the section is full, or `gap` (the
    // file's gap problem) would lose it. addedHere sets this change added before it, to a
    // file that held countBefore.
    static QString newSetRefusal(const QString &name, const SavedSetFile &file, const QString &gap, qint32 addedHere,
                                 qint16 countBefore);

    // A character named so that the user sees which one it is, blanks and controls included.
    static QString describeCharacter(const QString &text, qsizetype at);

private:
    static QString unwritableText(const SavedSetFile &file);
    static QString fullRefusal(const QString &name, const SavedSetFile &file, qint32 addedHere, qint16 countBefore);
};
