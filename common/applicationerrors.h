#pragma once
// The program's one way of showing an error to the operator, set by the application object
// while it exists, so that code below it (a command's guard, the music's failures) shows an
// error the way every error is shown without knowing the application.

#include <QString>

#include <functional>

class ApplicationErrors {
public:
    using Shower = std::function<void(const QString &text)>;

    // The application sets its shower when it starts and clears it when it ends.
    static void setShower(Shower shower) { shower_() = std::move(shower); }
    // Shows text through the application's shower; false when there is none.
    static bool show(const QString &text)
    {
        if (!shower_())
            return false;
        shower_()(text);
        return true;
    }

private:
    static Shower &shower_()
    {
        static Shower shower;
        return shower;
    }
};
