#pragma once
// Keyboard and presenter control: with the setting on, keys run the operator's commands, the
// clock's on the clock control and full screen and music on the window, exactly as their
// buttons do: a command not offered now does nothing. Off (the default), keys are left alone.

#include "keycommands.h"

#include <QObject>

#include <functional>
#include <memory>

class ClockControl;
class ClockSettings;
class QKeyEvent;
class StopWatch;

class KeyboardControl {
public:
    // What keys run besides the clock control's commands.
    struct WindowCommands {
        std::function<void()> toggleFullScreen;
        std::function<bool()> isFullScreen; // the mode asked for last
        std::function<void()> music;
        // Runs a command as the operator's (its source in the event log, its error shown).
        std::function<void(const std::function<void()> &)> run;
    };

    // control and settings must outlive the keyboard control; presses are timed on stopWatch.
    KeyboardControl(ClockControl &control, const ClockSettings &settings, WindowCommands window,
                    std::unique_ptr<StopWatch> stopWatch);

    // Takes a key press: true when it is one of the keyboard control's keys (run or, as a
    // repeat or a command not offered now, swallowed); false leaves it to the window.
    bool keyPressed(const QKeyEvent &event);

private:
    bool isOffered(KeyCommand command) const;
    void run(KeyCommand command);

    ClockControl &m_control;
    const ClockSettings &m_settings;
    WindowCommands m_window;
    KeyCommands m_presses;
};
