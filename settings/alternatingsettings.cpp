#include "alternatingsettings.h"

#include "inifile.h"

namespace {

const QString kSection = QStringLiteral("Alternating");
const QString kTeam = QStringLiteral("Team");
const QString kIndividual = QStringLiteral("Individual");
const QString kRight = QStringLiteral("Right");
const QString kLeft = QStringLiteral("Left");

// Longer than any end of any format: a value beyond it is a typing error, not a setting.
constexpr int cMaxSeconds = 3600;
constexpr int cMaxArrows = 99;

int readBounded(const IniFile &ini, const QString &key, int defaultValue, int low, int high)
{
    const int value = ini.readInteger(kSection, key, defaultValue);
    return value < low || value > high ? defaultValue : value;
}

} // namespace

int AlternatingSettings::turnsPerSide() const
{
    const int arrows = qMax(1, arrowsPerSide);
    if (timing == Timing::Individual)
        return arrows;
    const int perTurn = qMax(1, arrowsPerTurn);
    return (arrows + perTurn - 1) / perTurn;
}

void AlternatingSettings::load(const IniFile &ini)
{
    const AlternatingSettings defaults;
    enabled = ini.readBool(kSection, QStringLiteral("Enable"), defaults.enabled);
    leftName = ini.readString(kSection, QStringLiteral("LeftName"), defaults.leftName);
    rightName = ini.readString(kSection, QStringLiteral("RightName"), defaults.rightName);
    const QString timingText = ini.readString(kSection, QStringLiteral("Timing"), kIndividual);
    timing = timingText.compare(kTeam, Qt::CaseInsensitive) == 0 ? Timing::Team : Timing::Individual;
    timePerArrow = readBounded(ini, QStringLiteral("TimePerArrow"), defaults.timePerArrow, 1, cMaxSeconds);
    timePerEnd = readBounded(ini, QStringLiteral("TimePerEnd"), defaults.timePerEnd, 1, cMaxSeconds);
    arrowsPerSide = readBounded(ini, QStringLiteral("ArrowsPerSide"), defaults.arrowsPerSide, 1, cMaxArrows);
    arrowsPerTurn = readBounded(ini, QStringLiteral("ArrowsPerTurn"), defaults.arrowsPerTurn, 1, cMaxArrows);
    walkUpTime = readBounded(ini, QStringLiteral("WalkUpTime"), defaults.walkUpTime, 0, cMaxSeconds);
    const QString sideText = ini.readString(kSection, QStringLiteral("StartingSide"), kLeft);
    startingSide = sideText.compare(kRight, Qt::CaseInsensitive) == 0 ? Side::Right : Side::Left;
}

void AlternatingSettings::save(IniFile &ini) const
{
    if (!enabled && ini.readString(kSection, QStringLiteral("Enable"), QString()).isEmpty())
        return;
    ini.writeBool(kSection, QStringLiteral("Enable"), enabled);
    ini.writeString(kSection, QStringLiteral("LeftName"), leftName);
    ini.writeString(kSection, QStringLiteral("RightName"), rightName);
    ini.writeString(kSection, QStringLiteral("Timing"), timing == Timing::Team ? kTeam : kIndividual);
    ini.writeInteger(kSection, QStringLiteral("TimePerArrow"), timePerArrow);
    ini.writeInteger(kSection, QStringLiteral("TimePerEnd"), timePerEnd);
    ini.writeInteger(kSection, QStringLiteral("ArrowsPerSide"), arrowsPerSide);
    ini.writeInteger(kSection, QStringLiteral("ArrowsPerTurn"), arrowsPerTurn);
    ini.writeInteger(kSection, QStringLiteral("WalkUpTime"), walkUpTime);
    ini.writeString(kSection, QStringLiteral("StartingSide"), startingSide == Side::Right ? kRight : kLeft);
}
