/*
 * Passes seven image paths by position to the ZStyleFixedScroll constructor, so their order
 * matters; all drawing is inherited.
 */
#include "ZStyleVScroll.h"

ZStyleVScroll::ZStyleVScroll()
    : ZStyleFixedScroll({":/Design/Sliders/ScrollVHandle", ":/Design/Sliders/ScrollV",
                         ":/Design/Sliders/ScrollVHandleOver", ":/Design/Sliders/ScrollBottom",
                         ":/Design/Sliders/ScrollTop", ":/Design/Sliders/ScrollBottomOver",
                         ":/Design/Sliders/ScrollTopOver"})
{
}
