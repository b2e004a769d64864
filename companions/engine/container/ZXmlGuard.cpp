#include "ZXmlGuard.h"

#include <QObject>
#include <QXmlStreamReader>

QString ZXmlGuard::check(const QByteArray& bytes, const QString& what, Limits limits)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return QObject::tr("%1 holds a document type declaration").arg(what);
        case QXmlStreamReader::StartElement:
            if (++depth > limits.depth)
                return QObject::tr("%1 is nested too deeply (more than %2 levels)")
                    .arg(what)
                    .arg(limits.depth);
            if (++elements > limits.elements)
                return QObject::tr("%1 has too many elements (more than %2)")
                    .arg(what)
                    .arg(limits.elements);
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
