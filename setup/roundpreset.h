#pragma once
// The common World Archery round formats as the setup dialog's timing boxes hold them.
// A preset only fills the boxes: the settings file keeps the values, never the preset.

#include <QList>
#include <QString>

struct RoundPreset {
    QString name;
    int totalShootingTime = 0;
    int yellowShootingTime = 0;
    int redPrepareTime = 0;
    int numberOfWaves = 0;
    int oneArrowShootingTime = 0;

    bool operator==(const RoundPreset &) const = default;
};

// The presets in the order the dialog lists them (names translated).
QList<RoundPreset> roundPresets();
