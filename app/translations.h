#pragma once
// The languages of the windows and messages: the program's catalogues (built into it) and Qt's
// own (OK, Cancel, file dialogs), installed into the application for one language at a time.

#include <QString>

class Translations {
public:
    // Switches the application to language: a code of availableLanguages(), or empty for the system's
    // language (English where the program does not speak it). Replaces the catalogues installed
    // before, so every window gets a LanguageChange event. Returns the code now in use.
    static QString apply(const QString &language);
    // The code apply() last returned; "en" before the first call.
    static QString current();

    // Where the program's catalogues are: ":/translations/nockline_<code>.qm".
    static QString catalogueFolder() { return QStringLiteral(":/translations"); }
};
