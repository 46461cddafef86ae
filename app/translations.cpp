#include "translations.h"

#include "languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString code = QStringLiteral("en");
};

Installed &installed()
{
    static Installed state;
    return state;
}

void remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

QString Translations::apply(const QString &language)
{
    Installed &state = installed();
    remove(state.program);
    remove(state.qt);
    state.code = QStringLiteral("en");

    // An unknown code in a settings file (written by a newer version, or by hand) means the
    // system's language, not an error at the line.
    bool known = false;
    for (const LanguageChoice &candidate : availableLanguages())
        known = known || candidate.code == language;
    const QLocale locale = language.isEmpty() || !known ? QLocale::system() : QLocale(language);
    if (known && language == QLatin1String("en"))
        return state.code;

    auto program = std::make_unique<QTranslator>();
    if (!program->load(locale, QStringLiteral("nockline"), QStringLiteral("_"), catalogueFolder()))
        return state.code;
    state.code = QLocale(program->language()).name().section(u'_', 0, 0);
    QCoreApplication::installTranslator(program.get());
    state.program = std::move(program);

    // Qt's own texts in the same language, where Qt's translations are installed.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(state.code), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        state.qt = std::move(qt);
    }
    return state.code;
}

QString Translations::current()
{
    return installed().code;
}
