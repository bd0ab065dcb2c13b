/*
 * Gathers problems into the caller's list up to a cap, counts those past it, and finishes by
 * sorting the list and appending that count.
 */
#include "codegen/codeproblemlist.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype mostProblems = 1000;

} // namespace

void CodeProblemList::add(const CodeReader::Problem &problem)
{
    if (m_problems.size() < mostProblems) {
        m_problems.append(problem);
    } else if (m_unlisted++ == 0) {
        m_firstUnlisted = problem.line;
    }
}

void CodeProblemList::finish()
{
    // Stable, so that problems of one line keep the order in which they were added.
    std::stable_sort(m_problems.begin(), m_problems.end(),
                     [](const CodeReader::Problem &a, const CodeReader::Problem &b) { return a.line < b.line; });
    if (m_unlisted > 0) {
        // Appended after the sort, so that it stays last even when its line comes before a listed
        // one.
        m_problems.append({m_firstUnlisted,
                           u"line %1: %2 more problems from this line on are not listed"_s.arg(m_firstUnlisted)
                               .arg(m_unlisted)});
    }
}
