#ifndef ZPUI_H
#define ZPUI_H

// Marks the ZPUi library; it carries no behaviour of its own.
class ZPUi
{
public:
    ZPUi();
};

#endif
