// The code box's text in the cheat formats emulators read: plain, a RetroArch .cht file,
// a Project64 / RMG block and a mupen64plus block.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class CheatFormats
{
public:
    enum class Format { Plain, RetroArch, Project64, Mupen64Plus };

    // One cheat: a header's name and the code lines under it.
    struct Cheat
    {
        QString name;
        QStringList lines;
        bool operator==(const Cheat &) const = default;
    };

    // Every format, in the order the export dialog lists them (RetroArch first, plain last).
    static QList<Format> formats();

    // "plain", "retroarch", "project64", "mupen64plus"; letter case does not matter.
    static std::optional<Format> fromName(QStringView name);
    // The lower-case name that fromName reads.
    static QString name(Format format);
    // For messages: "RetroArch", "Project64 / RMG", "mupen64plus", "plain".
    static QString displayName(Format format);

    // The file-dialog filter of one format, e.g. "RetroArch cheat file (*.cht)".
    static QString fileFilter(Format format);
    // All filters joined by ";;", in the order of formats().
    static QString fileFilters();
    // The format whose filter is exactly `filter` (as a file dialog hands it back).
    static std::optional<Format> fromFileFilter(QStringView filter);

    // Splits code text (lines end with CR LF, LF or CR) into cheats. A line that, trimmed,
    // starts and ends with a double quote and has at least two characters is a header; the
    // other non-blank lines are code lines of the header above them. Code lines before the
    // first header (or in a text without one) form a first cheat named "Weapon set". A
    // header without code lines gives no cheat, since an empty cheat does not load.
    // Names come out ready for every format: blanks collapsed, a double quote turned into
    // an apostrophe, backslashes dropped, a line break or other control character made a
    // blank, an empty name made "Weapon set". Code lines come
    // out in upper case with single blanks and no blank at either end.
    static QList<Cheat> cheats(const QString &codeText);

    // The number of code lines the text holds (headers and blank lines not counted),
    // the same in every format; none means there is nothing to copy or export.
    static int codeLineCount(const QString &codeText);

    // The text in a format. Plain is `codeText` exactly as it stands. The others are built
    // from cheats(), end every line, the last one included, with "\n", and never hold
    // trailing blanks or blank lines inside a cheat. A Project64 / RMG block has an empty
    // line before every "$" line and after its last code line, so that it can be pasted
    // between any two cheats of a game's section.
    // What the emulators write is what the code means: every cheat's lines go through
    // byteExact. Cheats named "<name> - K/N" that follow each other, K rising, are the
    // parts of one code; a code without a name has parts "- K/N", written
    // "Weapon set - K/N". A RetroArch cheat holds at most 128 code lines (the libretro N64
    // cores read no more): a code with a longer cheat is split inside its parts into more
    // cheats, and all the cheats it became are named "<name> - K/N", K = 1..N, N their
    // number ("Weapon set" for no name). A code that needs no split keeps its names.
    static QString render(Format format, const QString &codeText);
    // The number of cheats render() writes in a format: more than cheats() gives where a
    // RetroArch code is split.
    static qsizetype renderedCheatCount(Format format, const QString &codeText);

    // The code lines with every 16-bit line ("81" type) at an odd address written as two
    // 8-bit lines ("80" type) in its place: the high byte at the address, then the low byte
    // at the next. Emulators store a 16-bit line into memory kept as host-order 32-bit
    // words without an alignment check, so at an odd address its bytes land elsewhere; an
    // 8-bit line lands on its byte. Lines are taken as cheats() gives them ("XXXXXXXX
    // YYYY"); any other line, and every line already exact, stays as it is.
    static QStringList byteExact(const QStringList &codeLines);

    // Whether a file's text holds nothing but what one export of ours in that format
    // could: the format's own lines, with at most three cheats, or, in RetroArch, more
    // when they are the cheats one long code was split into ("<name> - 1/N" to
    // "<name> - N/N", in order). A file that holds anything else (another cheat beside
    // those, other games' sections) would lose it when replaced.
    static bool isOneExport(Format format, const QString &fileText);
};
