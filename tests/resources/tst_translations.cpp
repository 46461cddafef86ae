// The catalogues of the windows and messages: each one loads, translates every source text
// (keeping its placeholders), and no translated text is clipped or runs into a neighbour in
// the setup dialog or on the main window's buttons at their designed sizes.
#include "aboutdialog.h"
#include "alternatingdialog.h"
#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "languages.h"
#include "loopbackserver.h"
#include "mainwindowfixture.h"
#include "remotedescriptiondialog.h"
#include "setupdialog.h"
#include "translations.h"
#include "wrappingcombobox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

QList<Message> readCatalogue(const QString &language)
{
    QFile file(QStringLiteral(NOCKLINE_TS_DIR "/nockline_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, false});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.last().finished = !xml.attributes().hasAttribute(QStringLiteral("type"));
            messages.last().translation = xml.readElementText();
        }
    }
    return xml.hasError() ? QList<Message>() : messages;
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

QStringList translatedLanguages()
{
    QStringList codes;
    for (const LanguageChoice &language : availableLanguages())
        if (language.code != QLatin1String("en"))
            codes.append(language.code);
    return codes;
}

// Where a text does not fit, in words a failure can print.
class Clipping {
public:
    void check(bool fits, QWidget *widget, const QString &text)
    {
        if (!fits)
            m_faults.append(QStringLiteral("%1 '%2'").arg(widget->objectName(), text));
    }
    QStringList faults() const { return m_faults; }

private:
    QStringList m_faults;
};

// Where a text label draws its text: a wrapped text as high as it needs at the label's width,
// placed as the label aligns it; a single line as its size hint, centred.
QRect textArea(QWidget *widget, const QSize &hint)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label || !label->wordWrap())
        return QRect(widget->geometry().topLeft() + QPoint(0, (widget->height() - hint.height()) / 2), hint);
    const int needed =
        label->heightForWidth(label->contentsRect().width()) - label->contentsRect().height() + label->height();
    QRect area = label->geometry();
    if (label->alignment() & Qt::AlignBottom)
        area.setTop(area.bottom() - needed + 1);
    else if (label->alignment() & Qt::AlignVCenter)
        area.setTop(area.top() + (area.height() - needed) / 2);
    area.setHeight(needed);
    return area;
}

// Texts of a window against their widgets, measured as the setup dialog's own test measures
// English: every widget inside its parent, every text widget at least as large as its text
// asks (a wrapped text as high as its lines), no text covered by a neighbour, every title,
// prompt, list entry and column heading whole.
QStringList clippedTexts(QWidget *window)
{
    Clipping clipping;
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_") || widget->isHidden())
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->pixmap().isNull())
            clipping.check(widget->parentWidget()->rect().contains(widget->geometry()), widget,
                           QStringLiteral("outside its parent"));
        const bool isText =
            (label && label->pixmap().isNull() && !label->text().isEmpty()) || qobject_cast<QCheckBox *>(widget) ||
            qobject_cast<QPushButton *>(widget) ||
            (qobject_cast<QToolButton *>(widget) && !qobject_cast<QToolButton *>(widget)->text().isEmpty() &&
             qobject_cast<QToolButton *>(widget)->toolButtonStyle() != Qt::ToolButtonIconOnly);
        if (!isText)
            continue;
        const QSize hint = widget->sizeHint();
        const QRect area = textArea(widget, hint);
        if (label && label->wordWrap())
            clipping.check(area.height() <= widget->height(), widget,
                           QStringLiteral("higher than its box: ") + label->text());
        else
            clipping.check(widget->width() >= hint.width() && widget->height() >= hint.height(), widget,
                           QStringLiteral("smaller than its text"));
        if (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QCheckBox *>(widget))
            continue;
        for (QWidget *sibling : widget->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (sibling != widget && !sibling->isHidden() && !sibling->objectName().isEmpty() &&
                !sibling->objectName().startsWith(u"qt_") &&
                !(qobject_cast<QLabel *>(sibling) && !qobject_cast<QLabel *>(sibling)->pixmap().isNull() &&
                  sibling->geometry().contains(area)))
                // A text that reaches its neighbour reads as part of it: at least 2 px between.
                clipping.check(!area.adjusted(0, 0, 2, 0).intersects(sibling->geometry()), widget,
                               QStringLiteral("covered by ") + sibling->objectName());
    }
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        clipping.check(box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width(), box, box->title());
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (!edit->placeholderText().isEmpty())
            clipping.check(edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + 8 <= edit->width(), edit,
                           edit->placeholderText());
    if (auto *languages = window->findChild<QComboBox *>(QStringLiteral("languageComboBox")))
        for (int i = 0; i < languages->count(); ++i)
            clipping.check(languages->fontMetrics().horizontalAdvance(languages->itemText(i)) + 26 <=
                               languages->width(),
                           languages, languages->itemText(i));
    for (WrappingComboBox *list : window->findChildren<WrappingComboBox *>())
        for (int i = 0; i < list->count(); ++i)
            clipping.check(list->fitsWhole(list->itemText(i)), list, list->itemText(i));
    for (QTreeWidget *tree : window->findChildren<QTreeWidget *>()) {
        QHeaderView *header = tree->header();
        for (int i = 0; i < header->count(); ++i)
            clipping.check(header->sectionSize(i) >= header->sectionSizeHint(i), tree, tree->headerItem()->text(i));
    }
    return clipping.faults();
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everySourceTextTranslated_data();
    void everySourceTextTranslated();
    void termsKeepOneWordEach_data();
    void termsKeepOneWordEach();
    void setupDialogFits_data();
    void setupDialogFits();
    void everyWindowFits_data();
    void everyWindowFits();
    void phonePicturesSpeakTheWindowsLanguage_data();
    void phonePicturesSpeakTheWindowsLanguage();
    void mainWindowButtonsFit_data();
    void mainWindowButtonsFit();
    void applyFollowsTheChoice_data();
    void applyFollowsTheChoice();
    void windowSwitchedByASettingsFileSpeaksTheLanguage_data();
    void windowSwitchedByASettingsFileSpeaksTheLanguage();
};

void TestTranslations::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Translations::apply(QStringLiteral("en"));
    FakeSetupPlatform platform;
    ClockSettings setup;
    SetupDialog dialog(setup, platform.platform());
    // The measure itself must pass on the designed English texts.
    QVERIFY2(clippedTexts(&dialog).isEmpty(), qPrintable(clippedTexts(&dialog).join(u'\n')));
}

void TestTranslations::cleanup()
{
    Translations::apply(QStringLiteral("en"));
}

void TestTranslations::everySourceTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &code : translatedLanguages())
        QTest::newRow(qPrintable(code)) << code;
}

void TestTranslations::everySourceTextTranslated()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/nockline_%1.qm").arg(language)));
    QCOMPARE(translator.language().left(2), language);

    const QList<Message> messages = readCatalogue(language);
    QVERIFY(messages.size() > 100);
    QStringList faults;
    for (const Message &message : messages) {
        if (!message.finished || message.translation.trimmed().isEmpty())
            faults << QStringLiteral("untranslated: ") + message.source;
        else if (placeholders(message.translation) != placeholders(message.source))
            faults << QStringLiteral("placeholders differ: ") + message.source;
        else if (translator.translate(message.context.toUtf8(), message.source.toUtf8()) != message.translation)
            faults << QStringLiteral("not in the compiled catalogue: ") + message.source;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::termsKeepOneWordEach_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("remoteControl"); // the one word for the phone remote control
    QTest::newRow("de") << u"de"_s << u"fernbedienung"_s;
    QTest::newRow("fr") << u"fr"_s << u"télécommande"_s;
    QTest::newRow("nl") << u"nl"_s << u"afstandsbediening"_s;
    QTest::newRow("es") << u"es"_s << u"control remoto"_s;
    QTest::newRow("it") << u"it"_s << u"telecomando"_s;
}

void TestTranslations::termsKeepOneWordEach()
{
    // The phone remote control has one name in each language, and keyboard and presenter
    // control (another thing) never borrows it: an operator told to switch on one must not
    // switch on the other.
    QFETCH(QString, language);
    QFETCH(QString, remoteControl);
    QStringList faults;
    int named = 0;
    for (const Message &message : readCatalogue(language)) {
        const QString translation = message.translation.toLower();
        if (message.source.contains(u"remote control"_s, Qt::CaseInsensitive)) {
            ++named;
            if (!translation.contains(remoteControl))
                faults << u"remote control named otherwise: "_s + message.translation;
        }
        if (message.source.contains(u"keyboard"_s, Qt::CaseInsensitive) && translation.contains(remoteControl))
            faults << u"keyboard control called the remote control: "_s + message.translation;
    }
    QVERIFY(named >= 5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::setupDialogFits_data()
{
    everySourceTextTranslated_data();
}

void TestTranslations::setupDialogFits()
{
    QFETCH(QString, language);
    QCOMPARE(Translations::apply(language), language);
    FakeSetupPlatform platform;
    ClockSettings setup;
    SetupDialog dialog(setup, platform.platform());
    QCOMPARE(dialog.size(), QSize(SetupDialog::clientWidth, SetupDialog::clientHeight));
    // The dialog speaks the language: not a test that passes on English texts.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text() != QLatin1String("Cancel"));

    QVERIFY2(clippedTexts(&dialog).isEmpty(), qPrintable(clippedTexts(&dialog).join(u'\n')));
}

void TestTranslations::everyWindowFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QStringList languages = translatedLanguages();
    languages.prepend(u"en"_s); // the measure passes on the designed English texts
    for (const QString &language : std::as_const(languages))
        for (const char *window : {"alternating", "remote off", "remote on", "remote with displays", "about"})
            QTest::addRow("%s %s", qPrintable(language), window) << language << QString::fromLatin1(window);
}

void TestTranslations::everyWindowFits()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    QCOMPARE(Translations::apply(language), language);
    std::unique_ptr<QWidget> shown;
    FakeStopWatch *stopWatch = nullptr;
    FakePeriodicTimer *timer = nullptr;
    std::unique_ptr<RemoteServer> server;
    if (window == u"alternating") {
        shown = std::make_unique<AlternatingDialog>(AlternatingSettings());
    } else if (window.startsWith(u"remote")) {
        if (window != u"remote off") {
            server = loopbackServer(stopWatch, timer);
            server->setPassword(u"a-password-1"_s);
            server->setDisplaysEnabled(window == u"remote with displays");
            QVERIFY(server->isListening());
        }
        shown = std::make_unique<RemoteDescriptionDialog>(server.get());
    } else {
        shown = std::make_unique<AboutDialog>();
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QStringList faults = clippedTexts(shown.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::phonePicturesSpeakTheWindowsLanguage_data()
{
    mainWindowButtonsFit_data();
}

void TestTranslations::phonePicturesSpeakTheWindowsLanguage()
{
    // The remote description window shows the phone page as a phone in its own language
    // shows it, not the English page beside translated texts.
    QFETCH(QString, language);
    QCOMPARE(Translations::apply(language), language);
    QCOMPARE(RemoteDescriptionDialog::phonePictureFolder(), u":/describe/"_s + language);
    for (const char *picture : {"/PhoneConnect.png", "/PhoneControl.png"}) {
        const QImage image(RemoteDescriptionDialog::phonePictureFolder() + QLatin1String(picture));
        QVERIFY(!image.isNull());
        if (language != u"en")
            QVERIFY2(image != QImage(u":/describe/en"_s + QLatin1String(picture)), picture);
    }
}

void TestTranslations::mainWindowButtonsFit_data()
{
    everySourceTextTranslated_data();
    // The measure passes on the designed English captions.
    QTest::newRow("en") << QStringLiteral("en");
}

void TestTranslations::mainWindowButtonsFit()
{
    QFETCH(QString, language);
    QCOMPARE(Translations::apply(language), language);
    MainWindowFixture f;
    // Every caption a button of the control band can show, in the narrowest of them.
    const char *const captions[] = {"Start",      "Change Wave",    "Get Arrows", "Stop",      "Reset Round",
                                    "Reset Wave", "Emergency Stop", "Resume",     "Next Turn", "Continue"};
    QPushButton *narrowest = f.button("stopButton");
    for (const char *name :
         {"startButton", "resetRoundButton", "resetWaveButton", "emergencyStopButton", "resumeButton"})
        if (f.button(name)->width() < narrowest->width())
            narrowest = f.button(name);
    // The text is drawn in the style's contents rectangle of the button: it must fit there.
    QStyleOptionButton option;
    option.initFrom(narrowest);
    option.rect = narrowest->rect();
    const int room = narrowest->style()->subElementRect(QStyle::SE_PushButtonContents, &option, narrowest).width();
    QVERIFY(room > 0);
    QStringList faults;
    for (const char *caption : captions) {
        const QString text = QCoreApplication::translate("MainWindow", caption);
        QVERIFY(!text.isEmpty());
        const int needed = narrowest->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            faults << QStringLiteral("%1 (%2 px of %3)").arg(text).arg(needed).arg(room);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(f.button("stopButton")->text(), QCoreApplication::translate("MainWindow", "Stop"));
    QCOMPARE(f.button("stopButton")->size(), QSize(104, 22));
}

void TestTranslations::applyFollowsTheChoice_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("inUse");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("en");
    QTest::newRow("a code this version does not know: the system's language") << QStringLiteral("tlh") << QString();
}

void TestTranslations::applyFollowsTheChoice()
{
    QFETCH(QString, choice);
    QFETCH(QString, inUse);
    if (inUse.isEmpty())
        inUse = Translations::apply(QString());
    QCOMPARE(Translations::apply(choice), inUse);
    QCOMPARE(Translations::current(), inUse);
    QCOMPARE(QCoreApplication::translate("SetupDialog", "Cancel") == QLatin1String("Abbrechen"), inUse == u"de");
}

namespace {

// Every caption of the window: its actions, the single-arrows menu, the control band's buttons.
QStringList captions(MainWindowFixture &f)
{
    QStringList texts;
    for (QAction *action : f.window().findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        texts << action->objectName() + u'=' + action->text();
    if (auto *menu = f.window().findChild<QMenu *>(QStringLiteral("singleArrowsMenu")))
        texts << menu->title();
    for (const char *name :
         {"stopButton", "startButton", "resetRoundButton", "resetWaveButton", "emergencyStopButton", "resumeButton"})
        texts << f.button(name)->text();
    return texts;
}

} // namespace

void TestTranslations::windowSwitchedByASettingsFileSpeaksTheLanguage_data()
{
    everySourceTextTranslated_data();
}

void TestTranslations::windowSwitchedByASettingsFileSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    ClockSettings saved;
    saved.setLanguage(language);
    saved.saveToFile(file);

    MainWindowFixture english;
    const QStringList inEnglish = captions(english);
    english.program().openSettingsFile(file);
    QVERIFY(english.m_box->m_errors.isEmpty());
    // The application posts the windows their LanguageChange; the event loop delivers it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(Translations::current(), language);
    const QStringList switched = captions(english);

    MainWindowFixture madeInTheLanguage;
    QCOMPARE(switched, captions(madeInTheLanguage));
    QVERIFY(switched != inEnglish);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
