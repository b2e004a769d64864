#ifndef ZCTRLFILE_H
#define ZCTRLFILE_H

#include "ZObjFile.h"

// The file object the player works with.
class ZCtrlFile : public ZObjFile
{
    Q_OBJECT
public:
    ZCtrlFile();
    ~ZCtrlFile() override;
};

#endif
