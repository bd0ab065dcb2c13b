// Keeps the names and parameter texts of a document read from a file back to back in a few
// large blocks, so that reading allocates a handful of times per file instead of twice per
// value, and the texts lie in memory in the order the file holds them.
// Each text is handed out as a QString that points into its block and holds a reference to
// it: the block lives as long as any text taken from it, copying such a text costs no
// allocation, and changing one copies it first, as for any shared QString. Like any QString
// made from part of another's data, such a text is not followed by a NUL.
#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

class TextArena
{
public:
    // Blocks after the first hold at least this many characters.
    static constexpr qsizetype minimumBlock = 64 * 1024;

    // Where the arena stands: the texts taken after it, and the characters put, follow it
    // in one run as long as they fit into the same block.
    struct Mark
    {
        qsizetype block = -1;
        qsizetype at = 0;
    };

    explicit TextArena(qsizetype expectedChars);

    // Where the next text of up to `chars` characters is to be written.
    char16_t *room(qsizetype chars)
    {
        if (m_blockSize - m_used < chars)
            startBlock(chars);
        return m_base + m_used;
    }
    // The `chars` characters written at room()'s address, as a text of their own; the empty
    // text when there are none.
    QString take(qsizetype chars);
    // Characters between texts, which belong to none of them.
    void put(QStringView separators)
    {
        std::copy_n(separators.utf16(), separators.size(), room(separators.size()));
        m_used += separators.size();
    }

    Mark mark() const { return {m_blocks, m_used}; }
    // What was taken and put since `from`, as one text; null when it did not fit into the
    // block it began in.
    QString since(Mark from) const;

private:
    void startBlock(qsizetype atLeast);
    QString slice(qsizetype from, qsizetype chars) const;

    QString m_block; // the block being filled; the texts taken from it share it
    char16_t *m_base = nullptr;
    qsizetype m_blockSize = 0;
    qsizetype m_used = 0;
    qsizetype m_blocks = 0; // blocks started
};
