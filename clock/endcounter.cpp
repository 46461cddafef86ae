#include "endcounter.h"

#include <QCoreApplication>

#include <algorithm>

void EndCounter::setCounts(int practiceEnds, int scoringEnds)
{
    m_practiceEnds = std::clamp(practiceEnds, 0, maxPracticeEnds);
    m_scoringEnds = std::clamp(scoringEnds, 1, maxScoringEnds);
    m_position = std::min(m_position, m_practiceEnds + m_scoringEnds - 1);
}

QString EndCounter::text() const
{
    if (isPractice())
        return QCoreApplication::translate("EndCounter", "Practice %1").arg(m_position + 1);
    return QCoreApplication::translate("EndCounter", "End %1 / %2").arg(m_position - m_practiceEnds + 1).arg(m_scoringEnds);
}

void EndCounter::stepForward()
{
    m_position = std::min(m_position + 1, m_practiceEnds + m_scoringEnds - 1);
}

void EndCounter::stepBack()
{
    m_position = std::max(m_position - 1, 0);
}
