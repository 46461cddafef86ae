#pragma once
// Hands a text (an address such as "mailto:…" or "https://…") to the desktop's own opener.
// Windows that open links take a LinkOpener so tests can see what was asked for.

#include <QString>

// What a window needs of the desktop to open a link. Implementations report failure by
// returning false and never throw: opening a link is never an error the operator sees.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool openUrl(const QString &address) = 0;
};

class OpenUrlFunction {
public:
    // Asks the desktop to open address with whatever is registered for it. Returns whether
    // the desktop took it; a text that is not an absolute address is refused here.
    static bool open(const QString &address);
};

// The production opener: OpenUrlFunction behind the interface.
class DesktopLinkOpener : public LinkOpener {
public:
    bool openUrl(const QString &address) override { return OpenUrlFunction::open(address); }
};
