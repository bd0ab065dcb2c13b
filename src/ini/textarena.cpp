#include "ini/textarena.h"

#include <algorithm>

TextArena::TextArena(qsizetype expectedChars)
{
    startBlock(std::max<qsizetype>(expectedChars, 1));
}

void TextArena::startBlock(qsizetype atLeast)
{
    // A fresh block belongs to the arena alone, so that its data is its own memory; from
    // then on the arena writes only where no text taken from the block lies.
    m_blockSize = std::max(atLeast, m_blocks == 0 ? atLeast : minimumBlock);
    m_block = QString(m_blockSize, Qt::Uninitialized);
    m_base = m_block.data_ptr().data();
    m_used = 0;
    ++m_blocks;
}

QString TextArena::slice(qsizetype from, qsizetype chars) const
{
    if (chars == 0)
        return QString();
    QString::DataPointer text = m_block.data_ptr(); // a reference to the block
    text.ptr = m_base + from;
    text.size = chars;
    return QString(std::move(text));
}

QString TextArena::take(qsizetype chars)
{
    const qsizetype from = m_used;
    m_used += chars;
    return slice(from, chars);
}

QString TextArena::since(Mark from) const
{
    if (from.block != m_blocks)
        return QString();
    return slice(from.at, m_used - from.at);
}
