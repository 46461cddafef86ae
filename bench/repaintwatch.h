#pragma once
// The main window's repaints during a benchmark, and the event loop run as the program runs it.

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

// Asks the window for a repaint 60 times a second and keeps the longest gap between two
// repaints that happened.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget *window) : m_window(window)
    {
        window->installEventFilter(this);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, window, qOverload<>(&QWidget::update));
        m_timer.start(16);
        m_clock.start();
    }
    void reset()
    {
        m_longest = 0;
        m_last = -1;
        m_paints = 0;
    }
    double longest() const { return m_longest; }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_window && event->type() == QEvent::Paint) {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longest = std::max(m_longest, double(now - m_last) / 1e6);
            m_last = now;
            ++m_paints;
        }
        return false;
    }

private:
    QWidget *m_window;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    double m_longest = 0;
    int m_paints = 0;
};

// Runs the event loop as the program does, until done() or ms have passed, sleeping whenever
// there is nothing to do (a loop of processEvents() would keep the user-interface thread busy
// and in the way of the other threads).
inline void runEventsFor(int ms, const std::function<bool()> &done = {})
{
    QElapsedTimer watch;
    watch.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (watch.elapsed() >= ms || (done && done()))
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}
