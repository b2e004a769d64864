#ifndef ZSTYLEVSCROLL_H
#define ZSTYLEVSCROLL_H

#include "ZStyleFixedScroll.h"

// The skin's fixed vertical scroll bar.
class ZStyleVScroll : public ZStyleFixedScroll
{
    Q_OBJECT

public:
    ZStyleVScroll();
};

#endif
