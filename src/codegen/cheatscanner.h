// Finds the codes in a text: the cheats of every form the program writes (the code box's
// plain text, RetroArch .cht entries, Project64 / RMG and mupen64plus blocks), in the
// order of the text, with the parts of one code joined. It works on views into the text
// and copies none of it: the text must outlive what it hands out.
#pragma once

#include "codegen/codeline.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class CheatScanner
{
public:
    // How the lines of a cheat are written.
    enum class Body {
        Plain,  // lines under a quoted header; blank lines and lines that are no code are passed over
        Listed, // lines under a "$" or "cn" header up to a blank line; each one is a line of the cheat
        Pieces, // a RetroArch code value, its lines joined by "+"
        Made,   // Create Code's text: headers are passed over, every other line is a line of the code
    };
    struct Part
    {
        QStringView body;
        int line = 0; // of the body's first line, from 1
        Body kind = Body::Plain;
    };
    struct Code
    {
        // The lines of all its parts in the order of the text, parsed once, as the scan
        // meets them.
        QList<CodeLine> lines;
        QStringView name; // the header's, without the part's " - K/N"
        int line = 0;     // where the code starts
        bool threeParts = false;
    };
    struct Problem
    {
        int line = 0;
        QString message;
    };

    explicit CheatScanner(QStringView text);

    // Whether the text holds no line of an emulator's file; then each of its lines must be a
    // header or a code line, and a code must be of this game data.
    bool plainText() const { return m_plain; }

    // Calls `found` for each code in the order of the text (a RetroArch file's cheats by
    // their number), and `problem` for each line no code can be read from.
    void scan(const std::function<void(const Code &)> &found,
              const std::function<void(const Problem &)> &problem) const;

    // A user's line for a message: without blanks at either end, and cut with "…" after
    // about 100 characters.
    static QString quoted(QStringView line);

    // The lines of a body in order, as CodeLine::parse reads them. The part must outlive this.
    class Lines
    {
    public:
        explicit Lines(const Part &part) : m_part(part), m_number(part.line) {}
        bool next(CodeLine &line) { return next(line, nullptr); }
        // The same; a line that reads exactly as `expected` (a code line) is handed out as
        // `expected` itself, its place in the other text included, without a parse: for a
        // walk that compares the lines by their fields alone.
        bool next(CodeLine &line, const CodeLine *expected);

    private:
        const Part &m_part;
        qsizetype m_at = 0; // where the rest of the body starts
        int m_number;       // the next line's
    };

private:
    QStringView m_text;
    bool m_plain = true;
};
