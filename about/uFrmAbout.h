#pragma once
// The about window: product name, version and the maker's three links. One window per run,
// created hidden at start-up and shown again and again by the class-level ShowAboutBox.

#include "uOpenStuff.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class TLinkButton;

class TfrmAbout : public QWidget {
    Q_OBJECT
public:
    // aMainWindow: the window the about window stays in front of and is first centred over;
    // without one it is centred on the screen. aOpener: how links are opened (the desktop's by default).
    // The first about window created becomes the one ShowAboutBox acts on.
    explicit TfrmAbout(QWidget *aMainWindow = nullptr, std::unique_ptr<IUrlOpener> aOpener = nullptr);
    ~TfrmAbout() override;

    TfrmAbout(const TfrmAbout &) = delete;
    TfrmAbout &operator=(const TfrmAbout &) = delete;

    // Visible: move to 50, 50 and nothing more. Hidden: show it on top, non-modal and focused;
    // centred over the main window the first time, where it was closed later on.
    static void ShowAboutBox();
    // The one about window, or null before it is created.
    static TfrmAbout *Instance() { return sfrmAbout; }

    void btnMailToClick();
    void btnWebSiteClick();
    void btnPhoneAppClick();

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    void createControls();
    void createLinks();
    void loadLogo();
    void centreOverMainWindow();
    void attachToMainWindow();
    static void placeLink(TLinkButton *aLink, const QRect &aPlace);

    static TfrmAbout *sfrmAbout;

    QPointer<QWidget> fMainWindow;
    std::unique_ptr<IUrlOpener> fOpener;
    bool fShownBefore = false;

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblVersion = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    TLinkButton *btnMailTo = nullptr;
    TLinkButton *btnWebSite = nullptr;
    TLinkButton *btnPhoneApp = nullptr;
};
