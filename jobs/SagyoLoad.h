// Reading a work slip for the slip form, without widgets: the slip with its
// job and customer names, its workers (names, classes, the taken marks that
// still hold) and its items.
#pragma once

#include "jobs/SagyoSave.h"

#include <vector>

namespace dovra {

struct TSagyoLoaded {
    TSagyo slip;
    // Taken into a sales slip: the slip's mark is 1 and a sales line still
    // refers to it. Every item line then shows "済".
    bool uriageTaken = false;
    std::vector<TSagyoWorkerRow> workers;  // in the slip's order
    std::vector<QString> workerClasses;    // class name of each worker row
    std::vector<TSagyoItemRow> items;      // in the slip's order
};

// The class name of a worker (SM_KEITAI_IKBN): 1 "社員", 2 "専属作業員",
// 3 "協力会社", 4 "仕入先", 5 "その他"; empty for any other value.
QString SagyoWorkerClassName(int keitai);

// False when the slip (or its job or customer) is not there. A database
// error reaches the caller and stops the load: a mark that could not be
// checked is never shown as "not taken".
bool SagyoLoad(int SGY_ID, TSagyoLoaded& out);

// A loaded slip turned into a new one (the form's copy): no ID, no code and
// no taken marks.
void SagyoCopyPrepare(TSagyoLoaded& loaded);

}  // namespace dovra
