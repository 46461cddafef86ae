#pragma once
// The maker's addresses shown and opened by the about window, kept in one place.
// Placeholders under the reserved ".example" / example.com names until real ones exist.

#include <QStringView>

namespace MakerLinks {
inline constexpr QStringView EMailAddress = u"info@veldmark.example";
inline constexpr QStringView WebCaption = u"www.veldmark.example";
inline constexpr QStringView WebSite = u"https://www.veldmark.example/";
inline constexpr QStringView PhoneAppStorePage = u"https://apps.example.com/app/pocketnock";

// A mail program reads everything after "mailto:" as the address, so no "//" may follow it.
inline constexpr QStringView MailToScheme = u"mailto:";
} // namespace MakerLinks
