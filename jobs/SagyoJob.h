// What the work slip form takes over from a job: the job picked for a slip
// (name, class label, customer line, site notes).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace dovra {

struct TSagyoJob {
    int KM_ID = 0;
    int KM_CMID = 0;
    QString KM_NAME;
    QString label;      // "＜" + KM_KANMIN_SKBN + "/" + KM_JUCHU_SKBN + "＞"
    QString sekousya;   // CM_NAME + "/" + KM_SEKOUSYA_NAME ("" when the customer is gone)
    QString attention;  // KM_ATTENTION as stored
};

// The job `kmId` with its customer's name; nullopt when the job is gone. A
// database error is thrown.
std::optional<TSagyoJob> SagyoJobRead(int kmId);

}  // namespace dovra
