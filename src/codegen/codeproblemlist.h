// The problems of one read of a code text, in the order of the text: past 1000 of them,
// one more that counts the rest, since a text of nothing but broken lines would otherwise
// give a message for each of millions.
#pragma once

#include "codegen/codereader.h"

#include <QList>

class CodeProblemList
{
public:
    explicit CodeProblemList(QList<CodeReader::Problem> &problems) : m_problems(problems) {}

    void add(const CodeReader::Problem &problem);
    // Sorts them by line; the problems not listed are counted at the end.
    void finish();

private:
    QList<CodeReader::Problem> &m_problems;
    qint64 m_unlisted = 0;
    int m_firstUnlisted = 0;
};
