/*
 * Finds the first rule a name breaks and where: the leading blank, then the characters from left
 * to right, then the length.
 */
#include "codegen/namerules.h"

#include "ini/windows1252.h"

NameRules::Problem NameRules::problem(const QString &name, Rules rules, qint32 limit)
{
    const bool saved = rules == SavedFile;
    if (saved && name.startsWith(u' '))
        return {Problem::LeadingBlank, 0};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (saved && c == u',')
            return {Problem::Comma, i};
        if (saved && c == u';')
            return {Problem::Semicolon, i};
        // A line break, a tab or another control: the name box could never hold one.
        if (c.category() == QChar::Other_Control)
            return {Problem::Control, i};
        if (saved && !Windows1252::canEncode(c))
            return {Problem::NotWindows1252, i};
    }
    // Comes last, so a forbidden character is reported even when the name is also too long. The
    // size counts UTF-16 units.
    if (limit > 0 && name.size() > limit)
        return {Problem::TooLong, -1};
    return {};
}
