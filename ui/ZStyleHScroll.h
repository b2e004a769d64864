#ifndef ZSTYLEHSCROLL_H
#define ZSTYLEHSCROLL_H

#include "ZStyleFixedScroll.h"

// The skin's fixed horizontal scroll bar.
class ZStyleHScroll : public ZStyleFixedScroll
{
    Q_OBJECT

public:
    ZStyleHScroll();
};

#endif
