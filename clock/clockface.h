#pragma once
// What every screen of the clock shows at one moment: the main window, the phones and the
// follower displays all draw this one value. ClockFacePublisher makes it from the engine.

#include "shootingclock.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>

// The period colours of the lit segments, as 0xAARRGGBB.
inline constexpr std::uint32_t cFaceRed = 0xFFFF0000;
inline constexpr std::uint32_t cFaceGreen = 0xFF00FF7F;
inline constexpr std::uint32_t cFaceYellow = 0xFFFFFF00;

// How the time area is laid out: one clock, or the two clocks of alternate shooting (finals).
enum class FaceMode : std::uint8_t { Normal, Alternating };

// One side's clock in alternate shooting.
struct AlternatingFaceSide {
    QString name;                    // the archer's or team's name above the clock
    int time = 0;                    // the number its digits show
    std::uint32_t colour = cFaceRed; // green while it shoots, red while it waits
    bool shooting = false;           // its turn (also while a judge holds it)
    qint64 remainingMs = -1;         // as ClockFace::remainingMs, for this side's digits

    bool operator==(const AlternatingFaceSide &) const = default;
};

struct ClockFace {
    ClockState period = ClockState::Stopped; // the engine's state
    int time = 0;                            // the number the digits show
    std::uint32_t colour = cFaceRed;         // the lit segments' colour
    bool digitsVisible = true;
    QString strip;           // the wave strip's text, e.g. " AB cd", "JUDGE" or "STOP"
    QStringList waves;       // the strip's wave names as shown; empty while it shows a word
    int highlightedWave = 0; // 1-based index into waves of the wave shooting; 0: none
    bool stripVisible = true;
    QString startCaption;      // Start, Change Wave or Get Arrows
    bool resetOffered = false; // Reset Round and Reset Wave are offered (after a judge stop)
    bool singleArrows = false; // single arrows are running
    bool judgeStopped = false;
    // An emergency stop holds the period: the digits stand, the strip says STOP in red
    // (stripAlarm), and Resume is offered; Emergency Stop is offered while a period runs.
    bool emergencyStopped = false;
    bool stripAlarm = false;
    bool emergencyOffered = false;
    bool resumeOffered = false;
    int closingAt = 0;            // the shooting period turns to closing at this many seconds
    QString endCount;             // the end counter's text, "End 3 / 12"; empty while ends are not counted
    QStringList disabledCommands; // remote command ids that do nothing now ("music")
    // While the digits count down: milliseconds from the moment this face was made until the
    // shown number would reach 0, so a screen can change its digits at each whole second by
    // itself. -1 while the digits stand still.
    qint64 remainingMs = -1;
    // Alternate shooting: the two clocks replace the digits above (digitsVisible is false,
    // remainingMs follows the clock that runs); strip, captions and the offered commands
    // keep their meaning. In the normal mode left and right stay empty.
    FaceMode mode = FaceMode::Normal;
    AlternatingFaceSide left;
    AlternatingFaceSide right;

    bool operator==(const ClockFace &) const = default;
};

// Whether the face offers the operator's command with this id (the remote protocol's ids:
// "start", "emergency-stop", "reset-round", "next-end", ...) now. A screen shows a command's
// button only while it is offered, and a command not offered does nothing.
bool offers(const ClockFace &face, const QString &command);

Q_DECLARE_METATYPE(ClockFace)
