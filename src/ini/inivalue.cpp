/*
 * Holds a value's parameters as one counted reference to a string's data and finds each parameter
 * inside that text on demand. setParameters and setJoined pass their text through adopt, which
 * lets go of the old block and takes over the new one; copying adds a reference to the same block.
 * Block, pointer, length and count describe one text and must change together.
 */
#include "ini/inivalue.h"

#include <algorithm>
#include <utility>

IniValue::IniValue(const IniValue &other)
    : Name(other.Name), ParameterCount(other.ParameterCount), m_count(other.m_count), m_joined(other.m_joined),
      m_block(other.m_block), m_data(other.m_data)
{
    if (m_block)
        m_block->ref();
}

IniValue::IniValue(IniValue &&other) noexcept
    : Name(std::move(other.Name)), ParameterCount(other.ParameterCount), m_count(other.m_count),
      m_joined(other.m_joined), m_block(std::exchange(other.m_block, nullptr)),
      m_data(std::exchange(other.m_data, nullptr))
{
    // With its pointer gone the source must report length 0, or joinedParameters would make a
    // longer view over null.
    other.m_count = 0;
    other.m_joined = 0;
    other.ParameterCount = 0;
}

IniValue &IniValue::operator=(const IniValue &other)
{
    // The copy takes its own reference first, so assigning a value to itself keeps the text.
    IniValue copy(other);
    *this = std::move(copy);
    return *this;
}

IniValue &IniValue::operator=(IniValue &&other) noexcept
{
    // What this held goes with other, which is destroyed or assigned anew.
    Name.swap(other.Name);
    swapParameters(other);
    return *this;
}

IniValue::~IniValue()
{
    release();
}

void IniValue::release()
{
    // A QString made of the reference drops it, and frees the block when it was the last.
    const QString dropped(QString::DataPointer(m_block, const_cast<char16_t *>(m_data), 0));
    // Length and counts keep their old numbers here; unless the value is being destroyed, the
    // caller must set them next.
    m_block = nullptr;
    m_data = nullptr;
}

void IniValue::adopt(QString text, qsizetype joined, bool withEnds)
{
    if (!text.data_ptr().d && !text.isEmpty())
        text = QString(text.constData(), text.size()); // data it does not own, such as a literal's
    release();
    QString::DataPointer &data = text.data_ptr();
    // Taking the block out of text moves its reference here: text is then destroyed without giving
    // it back.
    m_block = std::exchange(data.d, nullptr);
    m_data = data.ptr;
    m_joined = static_cast<qint32>(withEnds ? -1 - joined : joined);
}

qsizetype IniValue::endOf(qsizetype position) const
{
    const char16_t *ends = m_data + joinedSize() + 2 * position;
    return static_cast<qsizetype>(ends[0]) | (static_cast<qsizetype>(ends[1]) << 16);
}

QStringView IniValue::parameterView(qsizetype position) const
{
    if (endsKept()) {
        const qsizetype begin = position == 0 ? 0 : endOf(position - 1) + 1; // after the ","
        return QStringView(m_data + begin, endOf(position) - begin);
    }
    // No parameter holds a ",": parameter i lies between the i-th "," and the next.
    const char16_t *begin = m_data;
    const char16_t *end = begin + joinedSize();
    // In "a,b,c" position 2 skips two commas: begin moves to 2, then 4, and the view is "c".
    for (qsizetype i = 0; i < position; ++i)
        begin = std::find(begin, end, u',') + 1;
    return QStringView(begin, std::find(begin, end, u','));
}

QStringList IniValue::Parameters() const
{
    QStringList out;
    out.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        out.append(parameter(i));
    return out;
}

void IniValue::setParameters(const QStringList &parameters)
{
    QString text = parameters.join(u',');
    const qsizetype joined = text.size();
    const bool commaInside = std::any_of(parameters.begin(), parameters.end(),
                                         [](const QString &p) { return p.contains(u','); });
    if (commaInside) {
        text.reserve(text.size() + 2 * parameters.size());
        // Starting at -1 makes up for the first parameter having no comma before it: "a,b" and "c"
        // join to "a,b,c" with ends 3 and 5, so parameterView(1) runs from 4 to 5.
        qsizetype end = -1;
        for (const QString &p : parameters) {
            end += 1 + p.size();
            text.append(QChar(static_cast<char16_t>(end & 0xFFFF)));
            text.append(QChar(static_cast<char16_t>(end >> 16)));
        }
    }
    adopt(std::move(text), joined, commaInside);
    // An empty list and a single empty parameter both join to an empty text; only the count tells
    // them apart.
    m_count = static_cast<qint16>(parameters.size());
    ParameterCount = m_count;
}

void IniValue::setJoined(QString joined, qsizetype count)
{
    const qsizetype size = joined.size();
    adopt(std::move(joined), size, false);
    m_count = static_cast<qint16>(count);
    ParameterCount = m_count;
}

void IniValue::copyParametersFrom(const IniValue &other)
{
    if (this == &other)
        return;
    if (other.m_block)
        other.m_block->ref();
    release();
    m_block = other.m_block;
    m_data = other.m_data;
    m_joined = other.m_joined;
    m_count = other.m_count;
    ParameterCount = m_count;
}

void IniValue::swapParameters(IniValue &other)
{
    std::swap(m_count, other.m_count);
    std::swap(m_joined, other.m_joined);
    std::swap(m_block, other.m_block);
    std::swap(m_data, other.m_data);
    std::swap(ParameterCount, other.ParameterCount);
}
