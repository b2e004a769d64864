#ifndef ZPNAMECOLLATOR_H
#define ZPNAMECOLLATOR_H

#include <QCollator>

// How names and titles are put in order for the user: by the locale's collation ("Ça commence"
// before "Zèbre"), numbers by value ("2 x" before "10 x"), case ignored.
namespace ZPNameCollator {
QCollator make();
} // namespace ZPNameCollator

#endif
