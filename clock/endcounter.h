#pragma once
// The count of ends a tournament's round has shot: first the practice ends, then the
// scoring ends, e.g. "Practice 2" or "End 3 / 12". Moves on when a round ends; the operator
// steps it back or forward when a round was restarted or shot outside the clock.

#include <QString>

class EndCounter {
public:
    // Practice ends are kept to 0..maxPracticeEnds, scoring ends to 1..maxScoringEnds.
    static constexpr int maxPracticeEnds = 6;
    static constexpr int maxScoringEnds = 99;

    int practiceEnds() const { return m_practiceEnds; }
    int scoringEnds() const { return m_scoringEnds; }
    // New counts keep the position, within the new total.
    void setCounts(int practiceEnds, int scoringEnds);

    // 0-based position over practice and scoring ends together; the last end is as far as
    // it goes (it stays up after the last round until the operator resets the count).
    int position() const { return m_position; }
    bool isPractice() const { return m_position < m_practiceEnds; }

    // "Practice 1", "End 1 / 12".
    QString text() const;

    void stepForward();
    void stepBack();
    void reset() { m_position = 0; }

private:
    int m_practiceEnds = 0;
    int m_scoringEnds = 12;
    int m_position = 0;
};
