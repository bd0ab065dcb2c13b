// Takes the choices of a harness from the end of its input, one byte at a time, and leaves
// the front as it was: text there keeps its place while the fuzzer changes the choices.
// Past the input's start every byte reads as 0.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class FuzzBytes
{
public:
    explicit FuzzBytes(QByteArrayView input) : m_rest(input) {}

    quint8 byte();
    // A number from 0 to n - 1; n must be at least 1.
    int below(int n) { return byte() % n; }
    bool flag() { return byte() & 1; }
    // What no choice has taken.
    QByteArrayView rest() const { return m_rest; }

private:
    QByteArrayView m_rest;
};
