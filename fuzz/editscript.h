// Turns the tail of a fuzz input into a few edits of a document (add, delete and set
// sections and values, save and delete a saved set as the program does), checking the
// counts each edit must leave and the name index after each one.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <array>
#include <cstdint>

class clsINI;

class EditScript
{
public:
    // The input is the file's bytes, then 4 bytes per edit, then the number of edits (0 to 7).
    explicit EditScript(QByteArrayView input);

    QByteArrayView file() const { return m_file; }
    void apply(clsINI &ini) const;

private:
    using Edit = std::array<std::uint8_t, 4>;
    void applyOne(clsINI &ini, const Edit &edit) const;

    QByteArrayView m_file;
    QList<Edit> m_edits;
};
