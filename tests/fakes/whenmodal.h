#pragma once
// Drives a modal window from inside its own event loop: step runs on the modal window of
// type T as soon as it is open.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T> void whenModal(std::function<void(T *)> step, int triesLeft = 500)
{
    QTimer::singleShot(2, [step, triesLeft] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()))
            step(window);
        else if (triesLeft > 0)
            whenModal<T>(step, triesLeft - 1);
        else
            qFatal("no modal window came up");
    });
}
