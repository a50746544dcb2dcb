#include "core/ui/TWorkFrame.h"

namespace dovra {

TWorkFrame::TWorkFrame(QWidget* owner) : QFrame(owner) {}
TWorkFrame::~TWorkFrame() = default;

}  // namespace dovra
