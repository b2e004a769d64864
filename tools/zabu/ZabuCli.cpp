#include "ZabuCli.h"

#include "ZLevel.h"

#include <cmath>
#include <cstdio>

int ZabuCli::fail(const QString& command, const QString& message, int code)
{
    std::fprintf(stderr, "zabu %s: %s\n", qPrintable(command), qPrintable(message));
    return code;
}

void ZabuCli::print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

int ZabuCli::parse(QCommandLineParser& parser, const QString& command, const QStringList& args,
                   const QString& usage)
{
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    parser.addOption(help);
    // Makes -bits 16 mean the same as --bits 16, instead of a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser takes the first entry as the program name and skips it, hence the extra
    // one.
    if (!parser.parse(QStringList{"zabu " + command} + args))
        return fail(command, parser.errorText() + "\n" + usage);
    if (parser.isSet(help)) {
        print(usage);
        return Ok;
    }
    return -1;
}

bool ZabuCli::splitPair(const QString& text, QPair<QString, QString>* pair)
{
    const int eq = text.indexOf('=');
    // Covers both no "=" (-1) and an empty key (0). Only the first "=" splits: "a=b=c" gives "a"
    // and "b=c".
    if (eq <= 0)
        return false;
    *pair = {text.left(eq), text.mid(eq + 1)};
    return true;
}

bool ZabuCli::parseLevel(const QString& text, int* level)
{
    bool ok = false;
    *level = text.trimmed().toInt(&ok);
    return ok && *level >= ZLevel::Min && *level <= ZLevel::Max;
}

bool ZabuCli::parseTime(const QString& text, double* seconds)
{
    const QStringList parts = text.trimmed().split(':');
    if (parts.size() > 2)
        return false;
    bool ok = false;
    const double last = parts.last().toDouble(&ok);
    if (!ok || !std::isfinite(last) || last < 0.0 || (parts.size() == 2 && last >= 60.0))
        return false;
    int minutes = 0;
    if (parts.size() == 2) {
        minutes = parts.first().toInt(&ok);
        if (!ok || minutes < 0)
            return false;
    }
    *seconds = 60.0 * minutes + last;
    return true;
}
