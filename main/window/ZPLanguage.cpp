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
    QTranslator* own = load(locale, QStringLiteral("zabu"), OwnFolder);
    if (!own)
        return current = QStringLiteral("en");
    QCoreApplication::installTranslator(own);
    // Qt's dialogs speak the player's language, or stay English if Qt has no such translation.
    if (QTranslator* qt = load(locale, QStringLiteral("qtbase"),
                               QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // The translation names its own language ("fr", "fr_CA"): the language, not the country.
    return current = QLocale(own->language()).name().section(QLatin1Char('_'), 0, 0);
}

QString inUse()
{
    return current;
}

} // namespace ZPLanguage
