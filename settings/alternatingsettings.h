#pragma once
// The settings of alternate shooting in finals, kept in their own [Alternating] section of the
// settings file. Off by default: a file without the section runs the normal clock.

#include <QString>

class IniFile;

struct AlternatingSettings {
    enum class Timing { Individual, Team };
    enum class Side { Left, Right };

    bool enabled = false;
    QString leftName = QStringLiteral("A");
    QString rightName = QStringLiteral("B");
    Timing timing = Timing::Individual;
    int timePerArrow = 20; // individual: seconds for each arrow
    int timePerEnd = 120;  // team: seconds for the side's arrows of one end
    int arrowsPerSide = 3;
    int arrowsPerTurn = 1; // team: arrows a side shoots before the turn passes
    int walkUpTime = 10;
    Side startingSide = Side::Left;

    // How many turns each side has in an end: one arrow per turn for an individual.
    int turnsPerSide() const;
    // The clock's time per turn (individual) or per end (team).
    int sideTime() const { return timing == Timing::Team ? timePerEnd : timePerArrow; }

    // Missing keys and values that are no number (or out of range) read as the defaults.
    void load(const IniFile &ini);
    // Writes the section only when the mode is on or the file has it already, so a file of
    // the normal clock stays as it was.
    void save(IniFile &ini) const;

    bool operator==(const AlternatingSettings &) const = default;
};
