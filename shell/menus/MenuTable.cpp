#include "shell/menus/MenuTable.h"

#include "shell/A_QXR_MAIN.h"

namespace dovra {

void OpenMenuWorkFrame(const char* tab, const char* id, QWidget* menu) {
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame(tab, id, menu);
}

}  // namespace dovra
