#include "ZXmlGuard.h"

#include <QObject>
#include <QXmlStreamReader>

QString ZXmlGuard::check(const QByteArray& bytes, const QString& what)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return QObject::tr("%1 holds a document type declaration").arg(what);
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return QObject::tr("%1 is nested too deeply (more than %2 levels)")
                    .arg(what)
                    .arg(MaxDepth);
            if (++elements > MaxElements)
                return QObject::tr("%1 has too many elements (more than %2)")
                    .arg(what)
                    .arg(MaxElements);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return QObject::tr("%1 is not XML (line %2: %3)")
            .arg(what)
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    return QString();
}
