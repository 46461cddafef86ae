#include "roundpreset.h"

#include <QCoreApplication>

namespace {

// Every end starts with the 10 s walk-up to the line and turns yellow 30 s before the end.
// One-arrow times are a shoot-off arrow's share: 40 s for an individual arrow, and for
// teams the shoot-off time over its arrows (three in 60 s, two in 40 s).
constexpr int cWalkUp = 10;
constexpr int cWarning = 30;

QString name(const char *text)
{
    return QCoreApplication::translate("RoundPreset", text);
}

} // namespace

QList<RoundPreset> roundPresets()
{
    return {
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Individual, 3 arrows (2 min)")), 120, cWarning, cWalkUp, 2, 40},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Individual, 6 arrows (4 min)")), 240, cWarning, cWalkUp, 2, 40},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Team, 6 arrows (2 min)")), 120, cWarning, cWalkUp, 1, 20},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Mixed team, 4 arrows (80 s)")), 80, cWarning, cWalkUp, 1, 20},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Individual shoot-off, 1 arrow (40 s)")), 40, cWarning, cWalkUp, 1, 40},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Team shoot-off, 3 arrows (1 min)")), 60, cWarning, cWalkUp, 1, 20},
        {name(QT_TRANSLATE_NOOP("RoundPreset", "Mixed team shoot-off, 2 arrows (40 s)")), 40, cWarning, cWalkUp, 1, 20},
    };
}
