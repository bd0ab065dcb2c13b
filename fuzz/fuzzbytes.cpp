/*
 * Only the view shrinks; the bytes behind it stay unchanged.
 */
#include "fuzzbytes.h"

quint8 FuzzBytes::byte()
{
    if (m_rest.isEmpty())
        return 0;
    const auto b = quint8(m_rest.back());
    m_rest.chop(1);
    return b;
}
