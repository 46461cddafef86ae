// The catalogues of the windows and messages: each one loads, translates every source text
// (keeping its placeholders), and no translated text is clipped or runs into a neighbour in
// the setup dialog or on the main window's buttons at their designed sizes.
#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "languages.h"
#include "mainwindowfixture.h"
#include "setupdialog.h"
#include "translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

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

// Texts of the setup window against their widgets, measured as the setup dialog's own test
// measures English: every widget inside its parent, every text widget at least as large as
// its text asks, and no text covered by a neighbour.
QStringList clippedTexts(QWidget *window)
{
    Clipping clipping;
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label || label->pixmap().isNull())
            clipping.check(widget->parentWidget()->rect().contains(widget->geometry()), widget,
                           QStringLiteral("outside its parent"));
        const bool isText = (label && label->pixmap().isNull()) || qobject_cast<QCheckBox *>(widget) ||
                            qobject_cast<QPushButton *>(widget);
        if (!isText)
            continue;
        const QSize hint = widget->sizeHint();
        clipping.check(widget->width() >= hint.width() && widget->height() >= hint.height(), widget,
                       QStringLiteral("smaller than its text"));
        if (qobject_cast<QPushButton *>(widget))
            continue;
        const QRect textRect(widget->geometry().topLeft() + QPoint(0, (widget->height() - hint.height()) / 2), hint);
        for (QWidget *sibling : widget->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (sibling != widget && !sibling->objectName().isEmpty() && !sibling->objectName().startsWith(u"qt_"))
                clipping.check(!textRect.intersects(sibling->geometry()), widget,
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
    void setupDialogFits_data();
    void setupDialogFits();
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
