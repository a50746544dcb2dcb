// Pages rendered with the real fonts to PNG files for looking at them
// (DOVRA_SHOT_DIR, default /tmp/dovra-print-shots).
#pragma once

#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"

#include <QDir>
#include <QString>

namespace dovra::test {

inline QString PrintShotDir() {
    const QString dir = qEnvironmentVariable("DOVRA_SHOT_DIR", QStringLiteral("/tmp/dovra-print-shots"));
    QDir().mkpath(dir);
    return dir;
}

// Saves each page of `prev` as `name`_pN.png at 10 pixels per millimetre.
inline void SavePages(const PrintCanvas& prev, const QString& name) {
    for (int p = 0; p < prev.pageCount(); ++p)
        RenderPageImage(prev.document().pages[p], 10)
            .save(PrintShotDir() + QStringLiteral("/%1_p%2.png").arg(name).arg(p + 1));
}

}  // namespace dovra::test
