#include "textarena.h"

#include <algorithm>

TextArena::TextArena(qsizetype expectedChars)
{
    startBlock(std::max<qsizetype>(expectedChars, 1));
}

void TextArena::startBlock(qsizetype atLeast)
{
    // A fresh block belongs to the arena alone, so data() gives its own memory, and from
    // then on the arena writes only where no text taken from the block lies.
    m_blockSize = std::max(atLeast, m_blockSize == 0 ? atLeast : minimumBlock);
    m_block = QString(m_blockSize, Qt::Uninitialized);
    m_base = m_block.data_ptr().data();
    m_used = 0;
}

QString TextArena::take(qsizetype chars)
{
    if (chars == 0)
        return QString();
    char16_t *text = m_base + m_used;
    text[chars] = u'\0';
    m_used += chars + 1;
    QString::DataPointer slice = m_block.data_ptr(); // a reference to the block
    slice.ptr = text;
    slice.size = chars;
    return QString(std::move(slice));
}
