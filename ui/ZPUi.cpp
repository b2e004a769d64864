/*
 * Holds the class's one out-of-line definition, a defaulted constructor.
 */
#include "ZPUi.h"

ZPUi::ZPUi() = default;
