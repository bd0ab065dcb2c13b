// The saved-set files a saving loop writes, one per generation, each predictable from
// its number alone: a "Generation" section naming it, and section "Saved" whose sets
// grow by one save per generation up to a dozen, then shrink by one delete per generation.
#pragma once

#include <QByteArray>

class clsINI;

class SavedGenerations
{
public:
    // The document as it stands after generation g was saved.
    static void build(clsINI &ini, qint64 g);
    // Turns the document of generation g - 1 into that of generation g: one save or one delete.
    static void step(clsINI &ini, qint64 g);
    // The exact bytes of the file written for generation g (from the document of g - 1, read back).
    static QByteArray bytes(qint64 g);
    // The generation a file names; -1 when it names none.
    static qint64 generationOf(const QByteArray &file);

    static int setsAt(qint64 g);
};
