#pragma once
// The maker's addresses shown and opened by the about window, kept in one place.
// Placeholders under the reserved ".example" / example.com names until real ones exist.

#include <QStringView>

namespace MakerLinks {
inline constexpr QStringView EMailAddress = u"info@veldmark.example";
inline constexpr QStringView webCaption = u"www.veldmark.example";
inline constexpr QStringView webSite = u"https://www.veldmark.example/";
inline constexpr QStringView phoneAppStorePage = u"https://apps.example.com/app/pocketnock";

// A mail program reads everything after "mailto:" as the address, so no "//" may follow it.
inline constexpr QStringView mailToScheme = u"mailto:";
} // namespace MakerLinks
