#pragma once
// The languages the program speaks, as the settings file's [Language] section names them.

#include <QList>
#include <QString>

struct LanguageChoice {
    QString code;       // "de", "fr", ...: the key's value and the catalogue's suffix
    QString nativeName; // as its speakers write it: "Deutsch", "Français", ...
};

// English, the source language, first; then every language the program has a catalogue for.
QList<LanguageChoice> availableLanguages();
