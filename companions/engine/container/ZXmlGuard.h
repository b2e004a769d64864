#ifndef ZXMLGUARD_H
#define ZXMLGUARD_H

#include <QByteArray>
#include <QString>

// A streaming pass over a document before any tree of it is built: a recursive parser
// overflows the stack on deep nesting long before a document reaches its size limit, and a
// declaration is found by the reader in any encoding, where a byte search sees only UTF-8.
namespace ZXmlGuard {
constexpr int MaxDepth = 64;
constexpr int MaxElements = 65536;

struct Limits
{
    int depth = MaxDepth;
    int elements = MaxElements;
};

// Empty when the document is well-formed (nothing but comments, processing instructions and
// white space after the root), holds no document type declaration, nests at most limits.depth
// elements and holds at most limits.elements; otherwise the reason. what names the document,
// e.g. "the manifest".
QString check(const QByteArray& xml, const QString& what, Limits limits = Limits());
} // namespace ZXmlGuard

#endif
