#ifndef ZPLANGUAGE_H
#define ZPLANGUAGE_H

#include <QString>

// The language of the interface, chosen once at start before any window is built: the player's
// own translation (built into the library) and Qt's, for its dialogs and buttons. GUI thread.
namespace ZPLanguage {
// Installs the translators for a stored choice: "" follows the system's locale, "en" keeps the
// source texts, "fr" is French. A language the player has no translation for stays English
// throughout, Qt's dialogs too. Returns the language now in use ("en", "fr").
QString install(const QString& choice);
// The language install() left in use; "en" before it ran.
QString inUse();
} // namespace ZPLanguage

#endif
