// Keeps the names and parameter texts of a document read from a file back to back in a few
// large blocks, so that reading allocates a handful of times per file instead of twice per
// value, and the texts lie in memory in the order the file holds them.
// Each text is handed out as a QString that points into its block and holds a reference to
// it: the block lives as long as any text taken from it, copying such a text costs no
// allocation, and changing one copies it first, as for any shared QString. Each text is
// followed by a NUL in the block, as the data of every other QString is.
#pragma once

#include <QString>

class TextArena
{
public:
    // Blocks after the first hold at least this many characters.
    static constexpr qsizetype minimumBlock = 64 * 1024;

    // The first block holds expectedChars characters: a reader passes the size of the
    // file, which every text of it together with its NUL fits into.
    explicit TextArena(qsizetype expectedChars);

    // Where the next text of up to `chars` characters is to be written.
    char16_t *room(qsizetype chars)
    {
        if (m_blockSize - m_used < chars + 1)
            startBlock(chars + 1);
        return m_base + m_used;
    }
    // The `chars` characters written at room()'s address, as a text of their own; the empty
    // text when there are none. Takes nothing of the block for an empty text.
    QString take(qsizetype chars);

private:
    void startBlock(qsizetype atLeast);

    QString m_block; // the block being filled; the texts taken from it share it
    char16_t *m_base = nullptr;
    qsizetype m_blockSize = 0;
    qsizetype m_used = 0;
};
