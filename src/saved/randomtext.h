// Random whole numbers from a range and random texts from seven fixed alphabets;
// the saved-set lookup uses RandomText for its sentinel.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// A whole number from Low to High, both included. Every call mixes the time of day into
// the generator's running state first. Raises WseError::Overflow when High - Low + 1
// leaves the 32-bit range.
qint32 RandomInt(qint32 Low, qint32 High);

// The mapping step of RandomInt for a given draw R in [0, 1): floor(R * span + Low).
// Kept apart so the top of the range can be checked without waiting for a lucky draw.
qint32 RandomIntFromDraw(float R, qint32 Low, qint32 High);

// Length characters drawn from the alphabet the flags choose (each flag set when non-zero:
// capitals, digits, special characters, in that order within the alphabet). No flag set,
// or a Length below 1, gives the empty text. The time of day is mixed in once per text.
QString RandomText(qint16 Length, qint16 Letters, qint16 Digits, qint16 Specials);

// Whether RandomText with these arguments can give `text` at all: a caller that compares
// a draw with a text that it cannot be spares the draw.
bool RandomTextMayBe(QStringView text, qint16 Length, qint16 Letters, qint16 Digits, qint16 Specials);

// What a saved-set position without a set or a name compares as: eight capitals and digits
// drawn afresh, so that it practically never matches a name; and whether a name could be one.
QString HoleText();
bool HoleTextMayBe(QStringView text);
