/*
 * Copies a settings record's values into a map that tests compare with ordinary map equality. The
 * alternating settings are first flattened into one string, so they take a single entry beside the
 * plain ones. The file name is added last, and only on request.
 */
#pragma once
// Every setting of a settings record by property name, so whole records compare in one go
// and a failing comparison names the setting that differs.

#include "clocksettings.h"

#include <QVariantMap>

// The alternating settings as one text, so a difference shows which of them differs.
inline QString alternatingSnapshot(const AlternatingSettings &a)
{
    // Each arg call fills the lowest-numbered marker left, so the calls must keep the order of the
    // markers. The comparisons print as 1 or 0: Team timing gives team=1, any other timing team=0.
    return QStringLiteral("enabled=%1 names=%2|%3 team=%4 arrow=%5 end=%6 arrows=%7 perTurn=%8 walkUp=%9 right=%10")
        .arg(a.enabled)
        .arg(a.leftName, a.rightName)
        .arg(a.timing == AlternatingSettings::Timing::Team)
        .arg(a.timePerArrow)
        .arg(a.timePerEnd)
        .arg(a.arrowsPerSide)
        .arg(a.arrowsPerTurn)
        .arg(a.walkUpTime)
        .arg(a.startingSide == AlternatingSettings::Side::Right);
}

enum class SnapshotFileName { Excluded, Included };

// By default, two records with equal settings match even if their current file names differ.
inline QVariantMap setupSnapshot(const ClockSettings &setup,
                                 SnapshotFileName fileName = SnapshotFileName::Excluded)
{
    // A setting without an entry here is never compared, so a new one needs its own line.
    QVariantMap settings{
        {QStringLiteral("TournamentName"), setup.tournamentName()},
        {QStringLiteral("EnableWaves"), setup.enableWaves()},
        {QStringLiteral("NumberOfWaves"), setup.numberOfWaves()},
        {QStringLiteral("Waves"), setup.waves()},
        {QStringLiteral("ReorderWavesAfterEnd"), setup.reorderWavesAfterEnd()},
        {QStringLiteral("TotalShootingTime"), setup.totalShootingTime()},
        {QStringLiteral("YellowShootingTime"), setup.yellowShootingTime()},
        {QStringLiteral("RedPrepareTime"), setup.redPrepareTime()},
        {QStringLiteral("OneArrowShootingTime"), setup.oneArrowShootingTime()},
        {QStringLiteral("EnableRemoteControl"), setup.enableRemoteControl()},
        {QStringLiteral("Password"), setup.password()},
        {QStringLiteral("EnableAdds"), setup.enableAdds()},
        {QStringLiteral("CommercialPath"), setup.commercialPath()},
        {QStringLiteral("EnableMusic"), setup.enableMusic()},
        {QStringLiteral("MusicDirectories"), setup.musicDirectories()},
        {QStringLiteral("Alternating"), alternatingSnapshot(setup.alternating())},
        {QStringLiteral("KeyboardControl"), setup.keyboardControl()},
        {QStringLiteral("EnableDisplays"), setup.enableDisplays()},
    };
    // When excluded, the key is absent rather than empty, so both sides of a comparison need the
    // same choice.
    if (fileName == SnapshotFileName::Included)
        settings.insert(QStringLiteral("CurrentFileName"), setup.currentFileName());
    return settings;
}
