#include "ZPLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QString current = QStringLiteral("en");

// Where the build puts the player's compiled translations.
const QString OwnFolder = QStringLiteral(":/translations");

QTranslator* load(const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        return translator;
    delete translator;
    return nullptr;
}
} // namespace

namespace ZPLanguage {

QString install(const QString& choice)
{
    if (choice == QLatin1String("en"))
        return current = choice;
    const QLocale locale = choice.isEmpty() ? QLocale::system() : QLocale(choice);
    // The user's languages in order of preference (LANGUAGE=en_GB:fr): the first the player
    // speaks wins, and English, the source text, has no file of its own.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::English)
            break;
        QTranslator* own = load(wanted, QStringLiteral("zabu"), OwnFolder);
        if (!own)
            continue;
        QCoreApplication::installTranslator(own);
        // Qt's dialogs speak the same language, or stay English where Qt has no translation.
        if (QTranslator* qt = load(wanted, QStringLiteral("qtbase"),
                                   QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        // The translation names its own language ("fr", "fr_CA"): the language, not the country.
        return current = QLocale(own->language()).name().section(QLatin1Char('_'), 0, 0);
    }
    return current = QStringLiteral("en");
}

QString inUse()
{
    return current;
}

} // namespace ZPLanguage
