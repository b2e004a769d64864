/*
 * Hands the base style the horizontal bar's images in ImageNames order, with right as forward and
 * left as backward.
 */
#include "ZStyleHScroll.h"

ZStyleHScroll::ZStyleHScroll()
    : ZStyleFixedScroll({":/Design/Sliders/ScrollHHandle", ":/Design/Sliders/ScrollH",
                         ":/Design/Sliders/ScrollHHandleOver", ":/Design/Sliders/ScrollRight",
                         ":/Design/Sliders/ScrollLeft", ":/Design/Sliders/ScrollRightOver",
                         ":/Design/Sliders/ScrollLeftOver"})
{
}
