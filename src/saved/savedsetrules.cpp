/*
 * Turns the result of reading the file, its document and its table of positions into sentences for
 * the user. The reason functions give a clause and the refusal functions wrap it into a full
 * message: unwritableRefusal() builds on unwritableReason(), which asks unwritableText(), and
 * deleteRefusal() asks unwritableRefusal() before it looks at gaps. No state is kept, so an answer
 * holds only for the file as it was passed in. newSetRefusal() looks at fullness and gaps alone;
 * whether the file may be written over is a separate question to unwritableRefusal().
 */
#include "saved/savedsetrules.h"

#include "codegen/namerules.h"
#include "ini/ininame.h"
#include "saved/savedsetfile.h"
#include "saved/savedsetslots.h"

using namespace Qt::StringLiterals;

namespace {

QString codePoint(char32_t code)
{
    // Pads to four hex digits at least: a tab gives U+0009, while 0x1F600 keeps its five as
    // U+1F600.
    return u"U+"_s + QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

} // namespace

// `at` must be a valid index into text, and for a surrogate pair the index of its high half; the
// index of the low half would describe that half alone.
QString SavedSetRules::describeCharacter(const QString &text, qsizetype at)
{
    char32_t code = text.at(at).unicode();
    QString shown = text.mid(at, 1);
    // A pair is one character in two units, so both are shown and joined into one code: D83D and
    // DE00 give U+1F600. A lone half falls through and is told by its own unit value.
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
        shown = text.mid(at, 2);
    }
    return u"the character \"%1\" (%2)"_s.arg(shown, codePoint(code));
}

QString SavedSetRules::nameProblem(const QString &name)
{
    const NameRules::Problem problem = NameRules::problem(name, NameRules::SavedFile);
    switch (problem.kind) {
    case NameRules::Problem::None:
    case NameRules::Problem::TooLong: // the file has no limit
        return QString();
    case NameRules::Problem::LeadingBlank:
        return u"it begins with a blank, which is lost when savedWS.ini is read back"_s;
    case NameRules::Problem::Comma:
        return u"it holds a comma (\",\"), which savedWS.ini reads as the end of the name"_s;
    case NameRules::Problem::Semicolon:
        return u"it holds a semicolon (\";\"), which savedWS.ini reads as the start of a remark"_s;
    case NameRules::Problem::NotWindows1252:
        return u"it holds %1, which savedWS.ini cannot hold"_s.arg(describeCharacter(name, problem.at));
    // Leaves the switch so that the character itself picks the sentence below; the other kinds
    // have returned by then.
    case NameRules::Problem::Control:
        break;
    }
    switch (name.at(problem.at).unicode()) {
    case u'\t':
        return u"it holds a tab, which savedWS.ini reads as the start of a remark"_s;
    case u'\r':
        return u"it holds a carriage return, which savedWS.ini reads as the end of a line"_s;
    case u'\n':
        return u"it holds a line feed, which savedWS.ini reads as the end of a line"_s;
    default:
        return u"it holds the control character %1, which the name box cannot hold and a "
               "terminal would act on"_s.arg(codePoint(name.at(problem.at).unicode()));
    }
}

QString SavedSetRules::nameRefusal(const QString &name)
{
    const QString why = nameProblem(name);
    if (why.isEmpty())
        return QString();
    // Both texts go into one arg() call, so a "%2" typed in the name stays as it is instead of
    // taking the reason.
    return u"The name \"%1\" cannot be saved: %2. Nothing was changed."_s.arg(name, why);
}

// A store that could not be read whole is never overwritten: the file may hold sets we do
// not know, or lines that a rewrite would drop without a word.
QString SavedSetRules::unwritableReason(const SavedSetFile &file)
{
    const IniReadResult &read = file.readResult();
    // Asked before the document is looked at, since after a failed read it may lack part of the
    // file.
    if (read.status == IniReadResult::Unreadable)
        return u"it could not be read (%1)"_s.arg(read.reason);
    if (const QString text = unwritableText(file); !text.isEmpty())
        return text;
    if (read.skippedLines == 0)
        return QString();
    // Lines were skipped and no section came out, so naming one bad line would not help the user.
    if (file.document().GetSectionCount() == 0)
        return u"it is not empty, but nothing in it could be read (is it in another encoding?)"_s;
    // skippedLines counts the quoted line too: 1 adds nothing, 2 adds "and 1 more such line", 5
    // adds "and 4 more such lines". The line's text and this ending share one arg() call, so a
    // "%3" in the line is not filled in.
    return u"its line %1 (\"%2\") is not one the editor understands, and writing the file would "
           "drop it%3. Mend or remove that line first"_s.arg(read.firstSkipped.number)
               .arg(read.firstSkipped.text, read.skippedLines == 2 ? u" and 1 more such line"_s
                                            : read.skippedLines > 2
                                                ? u" and %1 more such lines"_s.arg(read.skippedLines - 1)
                                                : QString());
}

// Read as UTF-8, the file may hold what it is written back without (it is written in
// Windows-1252, as every program that reads it expects): a "?" would stand for it.
QString SavedSetRules::unwritableText(const SavedSetFile &file)
{
    if (!file.readResult().utf8)
        return QString();
    const std::optional<IniUnencodable> found = file.document().FirstUnencodable();
    if (!found)
        return QString();
    const QString character = describeCharacter(found->text, found->at);
    // An empty value means the character was not tied to a value, so there is no saved set to name
    // and the general sentence below serves.
    if (IniName::lower(found->section) == SavedSetFile::sectionKey() && !found->value.isEmpty()) {
        return u"its saved set %1 (\"%2\") holds %3, which savedWS.ini, written in Windows-1252, "
               "cannot hold; rename that set in the file first"_s
                   .arg(found->value,
                        file.document().INIGet(SavedSetFile::sectionKey(), found->value, SavedSetFile::NameParameter),
                        character);
    }
    // The optional part brings its own commas: with value "3" in section X it reads: section [X],
    // value "3", holds; without a value: section [X] holds.
    return u"section [%1]%2 holds %3, which savedWS.ini, written in Windows-1252, cannot hold"_s
        .arg(found->section, found->value.isEmpty() ? QString() : u", value \"%1\","_s.arg(found->value), character);
}

QString SavedSetRules::unwritableRefusal(const SavedSetFile &file)
{
    const QString why = unwritableReason(file);
    if (why.isEmpty())
        return QString();
    const IniReadResult &read = file.readResult();
    // The case is recognised by its text, so the reason must equal unsteadyReason() exactly.
    // mid(3) cuts the leading "it ", whose place the quoted path takes; rewording that text means
    // checking this cut.
    if (read.status == IniReadResult::Unreadable && read.reason == SavedSetFile::unsteadyReason()) {
        // "it kept changing ...": the file did.
        return u"Nothing was changed: \"%1\" %2; try again when that program is done."_s.arg(file.shownPath(),
                                                                                             read.reason.mid(3));
    }
    return u"\"%1\" is left as it is: %2. Move it away to start a new store of saved sets."_s.arg(file.shownPath(),
                                                                                                  why);
}

// `sets` must be built from this file's present document, as it is taken as given and not compared
// with it.
QString SavedSetRules::deleteRefusal(const SavedSetFile &file, const SavedSetSlots &sets)
{
    if (const QString refusal = unwritableRefusal(file); !refusal.isEmpty())
        return refusal;
    const QString gap = SavedSetFile::gapProblem(sets.firstMissing(), sets.count());
    if (gap.isEmpty())
        return QString();
    return u"Nothing was deleted: in \"%1\", %2. Deleting would move the wrong sets; "
           "number its sets from 0 without gaps first."_s.arg(file.shownPath(), gap);
}

QString SavedSetRules::newSetRefusal(const QString &name, const SavedSetFile &file, const QString &gap,
                                     qint32 addedHere, qint16 countBefore)
{
    // Fullness is told before a gap, so a full file that also has a gap gets the advice to delete.
    if (file.count() >= SavedSetFile::MaxSets)
        return fullRefusal(name, file, addedHere, countBefore);
    if (gap.isEmpty())
        return QString();
    return u"\"%1\" cannot be saved into \"%2\": %3. Nothing was changed; "
           "number its sets from 0 without gaps to save again."_s.arg(name, file.shownPath(), gap);
}

// What the file holds, counted without the sets this change added before this one.
QString SavedSetRules::fullRefusal(const QString &name, const SavedSetFile &file, qint32 addedHere, qint16 countBefore)
{
    // One arg() for all: a name may hold "%3" itself.
    if (addedHere == 0) {
        return u"\"%1\" cannot be saved: \"%2\" already holds %3 saved sets, the most it can keep. "
               "Delete a set first."_s.arg(name, file.shownPath(), QString::number(file.count()));
    }
    // count() already includes the sets added by this change: with countBefore 98, addedHere 2 and
    // count() 100, the message says the file holds 98 and would hold 100 with "the 2 new sets".
    const QString before = addedHere == 1 ? u"the new set"_s : u"the %1 new sets"_s.arg(addedHere);
    return u"\"%1\" cannot be saved: \"%2\" holds %3 saved sets, and with %4 this change saves before it, "
           "it would hold %5, the most it can keep. Nothing was saved; delete sets first."_s
               .arg(name, file.shownPath(), QString::number(countBefore), before, QString::number(file.count()));
}
