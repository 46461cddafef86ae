#pragma once
// The about window: product name, version, the maker's three links and the keys of keyboard
// control. One window per run,
// created hidden at start-up and shown again and again by the class-level showAboutBox.

#include "linkopener.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class LinkButton;

class AboutDialog : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the window the about window stays in front of and is first centred over;
    // without one it is centred on the screen. opener: how links are opened (the desktop's by default).
    // The first about window created becomes the one showAboutBox acts on.
    explicit AboutDialog(QWidget *mainWindow = nullptr, std::unique_ptr<LinkOpener> opener = nullptr);
    ~AboutDialog() override;

    AboutDialog(const AboutDialog &) = delete;
    AboutDialog &operator=(const AboutDialog &) = delete;

    // Visible: move to 50, 50 and nothing more. Hidden: show it on top, non-modal and focused;
    // centred over the main window the first time, where it was closed later on.
    static void showAboutBox();
    // The one about window, or null before it is created.
    static AboutDialog *instance() { return s_instance; }

    void writeMail();
    void openWebSite();
    void openPhoneAppPage();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void createLinks();
    void createKeyList();
    void translateKeyList();
    void loadLogo();
    void centreOverMainWindow();
    void attachToMainWindow();
    static void placeLink(LinkButton *link, const QRect &place);

    static AboutDialog *s_instance;

    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<LinkOpener> m_opener;
    bool m_shownBefore = false;

    QLabel *m_logoLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QGroupBox *m_makerGroupBox = nullptr;
    LinkButton *m_mailLink = nullptr;
    LinkButton *m_webSiteLink = nullptr;
    QGroupBox *m_keysGroupBox = nullptr;
    QLabel *m_keysLabel = nullptr;
    LinkButton *m_phoneAppLink = nullptr;
};
