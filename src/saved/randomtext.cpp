#include "saved/randomtext.h"

#include "ini/wseerror.h"

#include <QStringView>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Each alphabet is one text: capitals, then digits, then the special characters.
// Every character is a single UTF-16 unit (\u00A7 section, \u00B0 degree, \u20AC euro, \u00B5 micro).
constexpr char16_t Alphabet1[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char16_t Alphabet2[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr char16_t Alphabet3[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ!\"\u00A7$%&/()=?+#-.,<\u00B0*'_:;>@\u20AC~\u00B5|";
constexpr char16_t Alphabet4[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"\u00A7$%&/()=?+#-.,<\u00B0*'_:;>@\u20AC~\u00B5|";
constexpr char16_t Alphabet5[] = u"0123456789";
constexpr char16_t Alphabet6[] = u"0123456789!\"\u00A7$%&/()=?+#-.,<\u00B0*'_:;>@\u20AC~\u00B5|";
constexpr char16_t Alphabet7[] = u"!\"\u00A7$%&/()=?+#-.,<\u00B0*'_:;>@\u20AC~\u00B5|";

static_assert(std::size(Alphabet1) - 1 == 26);
static_assert(std::size(Alphabet2) - 1 == 36);
static_assert(std::size(Alphabet3) - 1 == 55);
static_assert(std::size(Alphabet4) - 1 == 65);
static_assert(std::size(Alphabet5) - 1 == 10);
static_assert(std::size(Alphabet6) - 1 == 39);
static_assert(std::size(Alphabet7) - 1 == 29);

QStringView alphabetFor(bool letters, bool digits, bool specials)
{
    if (letters) {
        if (digits)
            return specials ? QStringView(Alphabet4) : QStringView(Alphabet2);
        return specials ? QStringView(Alphabet3) : QStringView(Alphabet1);
    }
    if (digits)
        return specials ? QStringView(Alphabet6) : QStringView(Alphabet5);
    return specials ? QStringView(Alphabet7) : QStringView();
}

// A 64-bit LCG: its reseed costs nothing, which matters because every call reseeds and a
// lookup over the saved sets may draw a text per set. Only its top bits are used.
using Engine = std::linear_congruential_engine<std::uint64_t, 6364136223846793005ULL, 1442695040888963407ULL, 0>;

Engine &engine()
{
    thread_local Engine e;
    return e;
}

// Spreads every bit of the clock value over the whole word before it is mixed in.
std::uint64_t spread(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The new state depends on the old one and the clock, so two calls within one clock tick
// still continue the sequence instead of starting it over.
void mixInClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    Engine &e = engine();
    e.seed(e() ^ spread(ticks));
}

// 24 random bits scaled by 2^-24: exact in a float, so the draw never rounds up to 1.0.
float drawUnit()
{
    return float(engine()() >> 40) * 0x1p-24f;
}

} // namespace

qint32 RandomIntFromDraw(float R, qint32 Low, qint32 High)
{
    const qint64 span = qint64(High) - qint64(Low) + 1;
    if (span < std::numeric_limits<qint32>::min() || span > std::numeric_limits<qint32>::max())
        throw WseError(WseError::Overflow,
                       u"the range %1 to %2 holds more numbers than 32 bits can count"_s.arg(Low).arg(High));
    const double value = std::floor(double(R) * double(span) + double(Low));
    // Near the ends of the 32-bit range the sum can round up to High + 1.
    if (span > 0)
        return qint32(std::min(value, double(High)));
    return qint32(value);
}

qint32 RandomInt(qint32 Low, qint32 High)
{
    mixInClock();
    return RandomIntFromDraw(drawUnit(), Low, High);
}

QString RandomText(qint16 Length, qint16 Letters, qint16 Digits, qint16 Specials)
{
    const QStringView alphabet = alphabetFor(Letters != 0, Digits != 0, Specials != 0);
    QString text;
    if (alphabet.isEmpty() || Length < 1)
        return text;
    text.reserve(Length);
    const auto count = qint32(alphabet.size());
    // One look at the clock per text: the generator's own sequence spreads the characters.
    mixInClock();
    for (qint32 i = 1; i <= Length; ++i)
        text.append(alphabet[RandomIntFromDraw(drawUnit(), 1, count) - 1]);
    return text;
}

bool RandomTextMayBe(QStringView text, qint16 Length, qint16 Letters, qint16 Digits, qint16 Specials)
{
    const QStringView alphabet = alphabetFor(Letters != 0, Digits != 0, Specials != 0);
    if (text.size() != (alphabet.isEmpty() ? 0 : std::max<qint16>(Length, 0)))
        return false;
    return std::all_of(text.begin(), text.end(), [alphabet](QChar c) { return alphabet.contains(c); });
}

QString HoleText()
{
    return RandomText(8, 1, 1, 0);
}

bool HoleTextMayBe(QStringView text)
{
    return RandomTextMayBe(text, 8, 1, 1, 0);
}
