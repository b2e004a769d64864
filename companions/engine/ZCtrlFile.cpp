#include "ZCtrlFile.h"

ZCtrlFile::ZCtrlFile() = default;
ZCtrlFile::~ZCtrlFile() = default;
