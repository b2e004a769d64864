#ifndef ZPSCROLLSKIN_H
#define ZPSCROLLSKIN_H

class ZStyleScroll;

namespace ZPScrollSkin {
// A scroll style fed every scroll-bar image of the skin, horizontal ones first.
ZStyleScroll* newStyle();
} // namespace ZPScrollSkin

#endif
