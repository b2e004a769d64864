#include "ZFileFlush.h"

#include <QFileDevice>

bool ZFileFlush::flushAll(QFileDevice& file)
{
    return file.flush() || file.flush();
}
